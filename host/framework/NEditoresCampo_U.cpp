// Field editors beyond their type: linked edit, editor button, text from the row.
#include "host/framework/NEditoresCampo_U.h"

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/NLookup_U.h"
#include "host/framework/Nutilform_U.h"

namespace Nutilform {

// Holds control kinds, button handlers and text callbacks in hash tables keyed by upper-case field
// name, so callers may write a field in any case. The setters change a table and then notify the
// form. Pressing a button and composing a text also consult the register dataset behind the form,
// which Cadastro finds by a cast and which may be absent.
TnTipoControleCampo TnEditoresCampo::TipoControle(const QString& campo) const
{
    return m_tipos.value(campo.toUpper(), TnTipoControleCampo::Padrao);
}

void TnEditoresCampo::SetTipoControle(const QString& campo, TnTipoControleCampo tipo)
{
    m_tipos.insert(campo.toUpper(), tipo);
    m_form->Notificar(nullptr);
}

QStringList TnEditoresCampo::CamposLinkados() const
{
    QStringList r;
    // Hash order is arbitrary, so callers cannot rely on the sequence of the names.
    for (auto it = m_tipos.cbegin(); it != m_tipos.cend(); ++it)
        if (it.value() == TnTipoControleCampo::EditLinkado)
            r << it.key();
    return r;
}

void TnEditoresCampo::SetBotao(const QString& campo, const QString& hint, std::function<void()> fn)
{
    // An empty function removes the button, hint included.
    if (fn)
        m_botoes.insert(campo.toUpper(), {hint, std::move(fn)});
    else
        m_botoes.remove(campo.toUpper());
    m_form->Notificar(nullptr);
}

bool TnEditoresCampo::ClicarBotao(const QString& campo)
{
    const auto it = m_botoes.constFind(campo.toUpper());
    if (it == m_botoes.cend())
        return false;
    const TnEstadoCampo estado = m_form->EstadoCampo(campo);
    TnDMClientDataSet* cad = Cadastro();
    TField* f = cad ? cad->nClientDataSet->FindField(campo) : nullptr;
    // The form's state and the field's own ReadOnly flag can each block the press; a name that is
    // no dataset field is judged by the form's state alone.
    if (!estado.habilitado || !estado.visivel || (f && f->ReadOnly))
        return false;
    // Setting or removing a button changes the hash, which could destroy the function while it
    // runs; the copy outlives that.
    const std::function<void()> fn = it->fn;   // the handler may set the button again
    fn();
    return true;
}

void TnEditoresCampo::SetOnTexto(const QString& campo, TnTextoCampo fn)
{
    if (fn)
        m_textos.insert(campo.toUpper(), std::move(fn));
    else
        m_textos.remove(campo.toUpper());
    m_form->Notificar(nullptr);
}

TnDMClientDataSet* TnEditoresCampo::Cadastro() const
{
    // Null when the form has no data module or one of another type; callers test for it.
    return dynamic_cast<TnDMClientDataSet*>(m_form->DM());
}

QString TnEditoresCampo::Texto(const QString& campo) const
{
    TnDMClientDataSet* cad = Cadastro();
    TnClientDataSet* ds = cad ? cad->nClientDataSet.get() : nullptr;
    // A dataset being inserted into may still count as empty, yet its new row has values to
    // describe.
    if (!ds || !ds->Active() || (ds->IsEmpty() && ds->State() != dsInsert))
        return QString();
    // Looked up before the field, so a callback can serve a name the dataset does not have.
    if (const auto it = m_textos.constFind(campo.toUpper()); it != m_textos.cend())
        return (*it)(*ds);
    TField* f = ds->FindField(campo);
    return f ? TextoLookup(cad, f, f->Value()) : QString();
}

QString TnEditoresCampo::TextoDoValor(const QString& campo, const QVariant& valor) const
{
    TnDMClientDataSet* cad = Cadastro();
    TField* f = cad ? cad->nClientDataSet->FindField(campo) : nullptr;
    // Needs only the field, not a current row, and does not use the callback.
    return f ? TextoLookup(cad, f, valor) : QString();
}

QString TextoLookup(TnDMClientDataSet* cad, TField* campo, const QVariant& valor)
{
    // the lookup's own text of this value (none for an empty one); keys of several fields
    // resolved from the row
    if (!valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty())
        return QString();
    return TnLookup::Texto(cad, campo, valor);
}

} // namespace Nutilform
