// Group queries: the published result of a run.
#include "entry/consolidation/VornGrupoEmpresaResultado_U.h"

#include "entry/consolidation/nGrupoEmpresaConsultaBalancoDataSetModPadrao_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NEstilo_U.h"

namespace VornGrupoEmpresaResultado {

// Sets the grid options on each result dataset, then rebuilds the published dataset from the one
// stored under key 0.
void PublicarGrupo(TnDicionarioDataSet& lista, TnClientDataSet& destino)
{
    for (const auto& [codigo, ds] : lista.Itens())
        TnGrupoEmpresaConsultaBalancoDataSetModPadrao::OpcoesGrade(*ds);
    TnClientDataSet* grupo = lista.Find(QStringLiteral("0"));
    if (!grupo)
        return;
    // The order matters: the fields are needed before the dataset can be created, and logging goes
    // off before the rows arrive, so they don't count as changes.
    destino.CopyStructure(*grupo);
    destino.CreateDataSet();
    destino.SetLogChanges(false);
    Nutilgrid::CopiarConfigGrid(*grupo, destino);
    Nutilestilo::CopiarEstilos(*grupo, destino);
    destino.CopyData(*grupo);
    destino.First();
    grupo->First();
}

} // namespace VornGrupoEmpresaResultado
