// Looks of whole columns of a dataset.
#include "host/framework/NEstiloColuna_U.h"

#include "host/data/NClientDataSet_U.h"

#include <QHash>

#include <any>
#include <typeindex>

namespace Nutilestilo {

namespace {
// Kept with the dataset (freed with it), by upper-case field name.
struct TnEstilosColuna
{
    // Stores column styles inside the dataset, in an object slot identified by this struct's type,
    // so they last as long as the dataset. Names are upper-cased on writing and reading, which
    // makes lookups ignore case.
    QHash<QString, TnEstilo> colunas;
};

// Readers pass `criar` false, so asking for a style does not leave an empty table behind; null
// then means no table.
TnEstilosColuna* Colunas(TnClientDataSet& ds, bool criar)
{
    const std::type_index tipo(typeid(TnEstilosColuna));
    if (!ds.TemObjeto(tipo)) {
        if (!criar)
            return nullptr;
        ds.Objeto(tipo) = TnEstilosColuna();
    }
    return std::any_cast<TnEstilosColuna>(&ds.Objeto(tipo));
}
} // namespace

void SetEstiloColuna(TnClientDataSet& ds, const QString& campo, const TnEstilo& estilo)
{
    Colunas(ds, true)->colunas.insert(campo.toUpper(), estilo);
}

TnEstilo EstiloColuna(TnClientDataSet& ds, const QString& campo)
{
    const TnEstilosColuna* c = Colunas(ds, false);
    return c ? c->colunas.value(campo.toUpper()) : TnEstilo();
}

bool TemEstilosColuna(TnClientDataSet& ds)
{
    const TnEstilosColuna* c = Colunas(ds, false);
    return c && !c->colunas.isEmpty();
}

TnEstilo EstiloNaCelula(TnClientDataSet& ds, int linha, const QString& campo)
{
    TnEstilo e = EstiloNaLinha(ds, linha);
    // Order matters: the column's style is applied last, over the row's.
    e.Aplicar(EstiloColuna(ds, campo));
    return e;
}

void CopiarEstilosColuna(TnClientDataSet& origem, TnClientDataSet& destino)
{
    // Replaces rather than merges: a source without a table removes the destination's.
    if (const TnEstilosColuna* c = Colunas(origem, false))
        *Colunas(destino, true) = *c;
    else
        destino.RemoverObjeto(std::type_index(typeid(TnEstilosColuna)));
}

} // namespace Nutilestilo
