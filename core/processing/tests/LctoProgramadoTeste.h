// Shared steps of the programmed-entry register tests.
#pragma once

#include "BancoProdutoTeste.h"

#include "host/framework/NDMClientDataSet_U.h"

namespace LctoProgTeste {

// Posts and applies the row being edited; the refusal (the row is then cancelled) and its field.
inline QString Gravar(TnDMClientDataSet& dm, QString* campo = nullptr)
{
    TnClientDataSet* ds = dm.nClientDataSet.get();
    const QString erro = ProdutoTeste::ErroDe([&] { ds->Post(); dm.ApplyUpdates(0); }, campo);
    if (!erro.isEmpty() && ds->State() != dsBrowse)
        ds->Cancel();
    return erro;
}

} // namespace LctoProgTeste
