// Style hints and the dataset's style field.
#include "host/framework/NEstilo_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"

#include <any>
#include <typeindex>

// Merges style hints and keeps, for each dataset, a table from the values of one field to row
// styles. The table hangs on the dataset as an object found by its type: setters create it when
// absent, while readers ask without creating it and treat a missing one as no styles. Values pass
// through the same key function when stored and when looked up. A row's style is found by reading
// its style field's text and looking that up in the table.
bool TnEstilo::Vazio() const
{
    return !negrito && !Nutilestilo::TemCor(cor) && !Nutilestilo::TemCor(corFundo) && tamanho <= 0 && fonte.isEmpty();
}

void TnEstilo::Aplicar(const TnEstilo& outro)
{
    // A layer can turn bold on but not off, because false is also the unset state.
    negrito = negrito || outro.negrito;
    if (Nutilestilo::TemCor(outro.cor))
        cor = outro.cor;
    if (Nutilestilo::TemCor(outro.corFundo))
        corFundo = outro.corFundo;
    if (outro.tamanho > 0)
        tamanho = outro.tamanho;
    if (!outro.fonte.isEmpty())
        fonte = outro.fonte;
}

namespace Nutilestilo {

namespace {

// Kept with the dataset (freed with it).
struct TnEstilosDataSet
{
    QString campo = QStringLiteral("CAMPOSTYLE");
    QHash<QString, TnEstilo> valores;
};

TnEstilosDataSet* Estilos(TnClientDataSet& ds, bool criar)
{
    const std::type_index tipo(typeid(TnEstilosDataSet));
    if (!ds.TemObjeto(tipo)) {
        if (!criar)
            return nullptr;
        ds.Objeto(tipo) = TnEstilosDataSet();
    }
    // The cast gives null unless the slot holds this type, and the setters use the result
    // unchecked, so the slot is filled above first.
    return std::any_cast<TnEstilosDataSet>(&ds.Objeto(tipo));
}

// Numbers by value, other texts as they are.
QString ChaveValor(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    // 17 digits keep different doubles apart, so "1", " 1.0" and "01" share the key "1". A text
    // that is not a number in C notation, such as "1,5", is only trimmed.
    return ok ? QString::number(d, 'g', 17) : t;
}

} // namespace

TnEstilo Estilo(bool negrito, int cor, int corFundo)
{
    TnEstilo e;
    e.negrito = negrito;
    e.cor = cor;
    e.corFundo = corFundo;
    return e;
}

TnEstilo EstiloFonte(const QString& fonte, int tamanho, bool negrito, int cor, int corFundo)
{
    TnEstilo e = Estilo(negrito, cor, corFundo);
    e.fonte = fonte;
    e.tamanho = tamanho;
    return e;
}

QString CampoStyle(TnClientDataSet& ds)
{
    const TnEstilosDataSet* e = Estilos(ds, false);
    return e ? e->campo : QStringLiteral("CAMPOSTYLE");
}

void SetCampoStyle(TnClientDataSet& ds, const QString& campo) { Estilos(ds, true)->campo = campo; }

void AddEstiloValor(TnClientDataSet& ds, const QString& valor, const TnEstilo& estilo)
{
    Estilos(ds, true)->valores.insert(ChaveValor(valor), estilo);
}

void LimparEstilos(TnClientDataSet& ds) { ds.RemoverObjeto(std::type_index(typeid(TnEstilosDataSet))); }

void CopiarEstilos(TnClientDataSet& origem, TnClientDataSet& destino)
{
    // The destination's table is replaced whole, not merged; a source without one removes it.
    if (const TnEstilosDataSet* e = Estilos(origem, false))
        *Estilos(destino, true) = *e;
    else
        LimparEstilos(destino);
}

bool TemEstilos(TnClientDataSet& ds)
{
    const TnEstilosDataSet* e = Estilos(ds, false);
    return e && !e->valores.isEmpty();
}

TnEstilo EstiloDoValor(TnClientDataSet& ds, const QVariant& valor)
{
    const TnEstilosDataSet* e = Estilos(ds, false);
    if (!e || !valor.isValid() || valor.isNull())
        return {};
    const QString texto = valor.toString();
    if (texto.trimmed().isEmpty())
        return {};
    // A value not in the table yields a default style, the same answer as the early returns.
    return e->valores.value(ChaveValor(texto));
}

TnEstilo EstiloLinha(TnClientDataSet& ds)
{
    const TnEstilosDataSet* e = Estilos(ds, false);
    if (!e || e->valores.isEmpty() || !ds.Active())
        return {};
    TField* f = ds.FindField(e->campo);
    return f && !f->IsNull() ? EstiloDoValor(ds, f->AsString()) : TnEstilo();
}

TnEstilo EstiloNaLinha(TnClientDataSet& ds, int linha)
{
    if (!TemEstilos(ds) || !ds.Active() || linha < 1 || linha > ds.RecordCount())
        return {};
    TnEstilo r;
    // Rows count from 1 here and from 0 in NaLinha, so row 1 asks for index 0.
    ds.NaLinha(linha - 1, [&] { r = EstiloLinha(ds); });
    return r;
}

} // namespace Nutilestilo
