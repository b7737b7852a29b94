// Refresh of the open instances of a register that hold rows of a condition.
#include "host/framework/NAtualizarDMRecord_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDM_U.h"

#include <vector>

namespace Nutilform {

namespace {
bool TemLinhaDaCondicao(TnClientDataSet& ds, const QString& condicao)
{
    std::unique_ptr<TnClientDataSet> cursor = ds.CloneCursor(false);
    try {
        cursor->SetFilter(condicao);
        cursor->SetFiltered(true);
    } catch (const Exception&) {
        return true;   // a field of the condition is not among its rows: it cannot tell
    }
    return !cursor->IsEmpty();
}
} // namespace

void AtualizarDMRecord(const QString& classe, TnDM*, const QString& condicao)
{
    std::vector<TnDM*> atualizar;
    for (TnDM* dm : TnDM::Instancias()) {
        if (dm->ClassName().compare(classe, Qt::CaseInsensitive) != 0)
            continue;
        TnClientDataSet* ds = dm->DataSetForm();
        // a row being typed is not dropped by a reload
        if (ds && ds->Active() && ds->State() == dsBrowse && TemLinhaDaCondicao(*ds, condicao))
            atualizar.push_back(dm);
    }
    for (TnDM* dm : atualizar)
        dm->Refresh();
}

} // namespace Nutilform
