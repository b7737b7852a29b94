// Field editor hooks, focus, close query and closing by code.
#include "host/framework/NEventosForm_U.h"

#include <algorithm>

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NInsercaoForm_U.h"

namespace Nutilform {

// Runs a form's editor hooks and decides where the focus goes. The current field is shared state:
// entering another field or focusing a parameter or grid first leaves it, which writes the pending
// editor, runs the exit hook and then clears the name. Focus asked by code is stored as a numbered
// request and announced through the form's notification, while focus reported by a widget only
// updates the current field. Closing works alike: a flag is set and announced. Close queries can
// be chained, an earlier refusal stopping the later handler.
void TnEventosForm::EncadearCloseQuery(TnCloseQuery fn)
{
    TnCloseQuery anterior = m_closeQuery;
    m_closeQuery = [anterior, fn](bool& podeFechar) {
        if (anterior)
            anterior(podeFechar);
        if (podeFechar && fn)
            fn(podeFechar);
    };
}

// Handing the returned handler back restores the earlier state, since an empty one removes the
// entry. Names are upper-cased, so lookups ignore case.
TnFiltroLookup TnEventosForm::SetOnFiltroLookup(const QString& nome, TnFiltroLookup fn)
{
    TnFiltroLookup anterior = m_filtros.value(nome.toUpper());
    if (fn)
        m_filtros.insert(nome.toUpper(), std::move(fn));
    else
        m_filtros.remove(nome.toUpper());
    return anterior;
}

void TnEventosForm::FiltrarLookup(const QString& nome, QString& filtro) const
{
    if (const TnFiltroLookup todos = m_filtros.value(QString()))
        todos(nome, filtro);
    // The empty name is the key of the general handler, which has just run; going on would run it
    // twice. Otherwise the field's own handler receives the filter as the general one left it.
    if (nome.isEmpty())
        return;
    if (const TnFiltroLookup proprio = m_filtros.value(nome.toUpper()))
        proprio(nome, filtro);
}

TField* TnEventosForm::Campo(const QString& nome) const
{
    // Only a form whose data module is a TnDMClientDataSet with a dataset has fields here; any
    // other gives null, and the focus is refused.
    auto* cad = dynamic_cast<TnDMClientDataSet*>(m_form->DM());
    return cad && cad->nClientDataSet ? cad->nClientDataSet->FindField(nome) : nullptr;
}

namespace {
// Visible up the chain of parents (pages, panels, page controls).
bool ParentesVisiveis(const TnControleForm* c)
{
    // The walk starts at the control itself, so its own visibility counts too.
    for (; c; c = c->Parent())
        if (!c->Visible())
            return false;
    return true;
}
} // namespace

bool TnEventosForm::CampoPodeFocar(const QString& campo) const
{
    TField* f = Campo(campo);
    if (!f || !f->Visible || !f->Enabled || f->ReadOnly)
        return false;
    const TnEstadoCampo st = m_form->EstadoCampo(campo);
    if (!st.visivel || !st.habilitado)
        return false;
    // under the edit lock a browsed row takes no typing
    if (m_form->EditLock() && f->DataSet() && f->DataSet()->State() != dsEdit && f->DataSet()->State() != dsInsert)
        return false;
    // Pages are matched by caption, so one hidden tab with that caption is enough to refuse. A
    // field without a page skips the test.
    if (!st.pagina.isEmpty())
        for (auto* tab : m_form->ControlesDe<TnTabSheet>())
            if (tab->Caption() == st.pagina && !ParentesVisiveis(tab))
                return false;
    const TnPainel* painel = PainelDoCampo(m_form, f->FieldName());
    return !painel || ParentesVisiveis(painel);
}

// Three cases: another field is left, then this one becomes current and its enter hook runs; the
// same field requested by code gets a new request but no second enter hook; the same field
// reported by its widget changes nothing.
bool TnEventosForm::Entrar(const QString& campo, bool pedido)
{
    if (!CampoPodeFocar(campo))
        return false;
    const bool atual = m_atual.compare(campo, Qt::CaseInsensitive) == 0;
    // An exception from the exit stops here, before the current field or the request changes.
    if (!atual && !m_atual.isEmpty())
        SairCampo();
    m_atual = Campo(campo)->FieldName();
    // the desktop follows a request of code, not the editor that reported its own focus
    if (pedido)
        m_pedido = {TnAlvoFoco::Campo, m_atual, m_pedido.numero + 1};
    if (atual && !pedido)
        return true;
    m_form->Notificar(nullptr);
    if (atual)
        return true;
    if (TnEventoCampo fn = OnEnterCampo(m_atual))
        fn();
    return true;
}

void TnEventosForm::SairCampo()
{
    if (m_atual.isEmpty())
        return;
    // An exception while writing also keeps the field current, and its exit hook does not run.
    if (GravarEditorPendente)
        GravarEditorPendente(m_atual);
    if (TnEventoCampo fn = OnExitCampo(m_atual))
        fn();
    m_atual.clear();
    m_form->Notificar(nullptr);
}

bool TnEventosForm::ParametroPodeFocar(const QString& alias) const
{
    auto* proc = dynamic_cast<TnDMPowerParam*>(m_form->DM());
    const TnParam* p = proc ? proc->npqPowerParam.VerificaParametro(alias) : nullptr;
    if (!p || !p->Visivel() || !p->Habilitado() || p->Tipo() == TnTipoParam::SomenteLeitura)
        return false;
    // A form without this scroll box counts as having a visible area.
    const TnControleForm* area = m_form->FindControle(QStringLiteral("nScrollBoxParam"));
    return !area || ParentesVisiveis(area);
}

bool TnEventosForm::FocarParametro(const QString& alias)
{
    if (!ParametroPodeFocar(alias))
        return false;
    return Pedir(TnAlvoFoco::Parametro, alias);
}

bool TnEventosForm::GradePodeFocar(const QString& nome) const
{
    // A control of another type under this name casts to null and is refused like a missing one.
    const auto* grade = dynamic_cast<const TnGrade*>(m_form->FindControle(nome));
    return grade && grade->Enabled() && ParentesVisiveis(grade);
}

bool TnEventosForm::FocarGrade(const QString& nome)
{
    if (!GradePodeFocar(nome))
        return false;
    return Pedir(TnAlvoFoco::Grade, nome);
}

bool TnEventosForm::Pedir(TnAlvoFoco alvo, const QString& nome)
{
    // the field being typed is left first, as when the user clicks elsewhere
    if (!m_atual.isEmpty())
        SairCampo();
    // Recorded only after the exit succeeded. The number comes from the old request, so asking
    // twice for the same target still gives two distinct requests.
    m_pedido = {alvo, nome, m_pedido.numero + 1};
    m_form->Notificar(nullptr);
    return true;
}

bool TnEventosForm::Exibido()
{
    // Each show goes through the normal focus calls, so a target that cannot take the focus now
    // answers false and leaves no request.
    switch (m_aoExibir.alvo) {
    case TnAlvoFoco::Campo: return FocarCampo(m_aoExibir.nome);
    case TnAlvoFoco::Parametro: return FocarParametro(m_aoExibir.nome);
    case TnAlvoFoco::Grade: return FocarGrade(m_aoExibir.nome);
    case TnAlvoFoco::Nenhum: break;
    }
    return false;
}

int TnEventosForm::TeclarCampo(const QString& campo, TnEditorCampo& editor, int tecla, int shift)
{
    // The hook changes the local copy of the key, which becomes the answer; without a hook the key
    // comes back as it was.
    if (TnTeclaPressionada fn = OnKeyPressCampo(campo))
        fn(editor, tecla, shift);
    return tecla;
}

void TnEventosForm::SoltarTecla(const QString& campo, TnEditorCampo& editor, int tecla, int shift)
{
    if (TnTeclaCampo fn = m_form->OnKeyUpCampo(campo))
        fn(editor, tecla, shift);
}

// Typing "12" over "7": the first accepted key drops the "7" and gives "1" with the cursor at 1,
// the second is inserted there and gives "12". If the hook consumes every key and leaves the
// editor alone, the old text stays and nothing is written.
bool TnEventosForm::DigitarCampo(const QString& campo, const QString& texto)
{
    if (!FocarCampo(campo))
        return false;
    TField* f = Campo(campo);
    TnEditorCampo editor{f->Text(), int(f->Text().size())};
    const QString antes = editor.texto;
    bool substituido = false;
    for (const QChar c : texto) {
        const int tecla = TeclarCampo(campo, editor, c.unicode());
        if (tecla != 0) {
            if (!substituido) {
                // a focused editor holds its old text selected: the first key replaces it
                editor = {QString(), 0};
                substituido = true;
            }
            editor.texto.insert(std::clamp(editor.cursor, 0, int(editor.texto.size())), QChar(tecla));
            // A hook may leave the cursor outside the text, so it is clamped to the length before
            // this insertion and then moved past the new character.
            editor.cursor = std::clamp(editor.cursor, 0, int(editor.texto.size()) - 1) + 1;
        }
        SoltarTecla(campo, editor, c.unicode());
    }
    const bool mudou = editor.texto != antes;
    if (mudou) {
        TnClientDataSet* ds = f->DataSet();
        // Only a browsing dataset needs a state change; one already editing or inserting keeps its
        // row. An empty one has no row to edit, so one is appended.
        if (ds->State() == dsBrowse) {
            if (ds->IsEmpty())
                ds->Append();
            else
                ds->Edit();
        }
        // A text of blanks alone clears the field instead of storing the blanks.
        if (editor.texto.trimmed().isEmpty())
            f->Clear();
        else
            f->SetText(editor.texto);
    }
    // The exit comes after the field has its new text, so the exit hook reads it; it runs even
    // when nothing changed.
    SairCampo();
    return mudou;
}

bool TnEventosForm::PodeFechar()
{
    bool pode = true;
    if (m_closeQuery)
        m_closeQuery(pode);
    // A refused close leaves a running insertion untouched.
    if (pode)
        FecharInsercao(m_form);
    return pode;
}

void TnEventosForm::Fechar(bool confirmado)
{
    // The close query is not asked here. Both flags are set before the notification, so whoever
    // reacts to it reads them complete.
    m_fechar = true;
    m_confirmado = confirmado;
    FecharInsercao(m_form);
    m_form->Notificar(nullptr);
}

void TnEventosForm::Fechado()
{
    m_fechar = false;
    // The name is dropped directly, so no exit hook runs for a closed window. The confirmed flag
    // stays readable until Reabrir.
    m_atual.clear();
    FecharInsercao(m_form);
}

void TnEventosForm::TamanhoModal(int principalLargura, int principalAltura, int& largura, int& altura) const
{
    if (m_relativo.menosLargura > 0)
        largura = std::max(200, principalLargura - m_relativo.menosLargura);
    if (m_relativo.menosAltura > 0)
        altura = std::max(150, principalAltura - m_relativo.menosAltura);
}

void TnEventosForm::FormResize(int largura, int altura)
{
    if (largura == m_largura && altura == m_altura)
        return;
    // The size is kept before the hook runs, so a hook that causes the same size to be reported
    // again ends at the test above.
    m_largura = largura;
    m_altura = altura;
    if (m_resize)
        m_resize(largura, altura);
}

void TnEventosForm::SplitterMovido(const QString& splitter, int posicao)
{
    if (m_splitter)
        m_splitter(splitter, posicao);
}

} // namespace Nutilform
