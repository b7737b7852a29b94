// Copier of a dataset into an existing one.
#include "host/data/NUtilCopiaEstruturaCds_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NutildbDataSet_U.h"

void TnUtilCopiaEstruturaCds::Copiar(TnClientDataSet& origem, TnClientDataSet& destino, bool comDados)
{
    // the copy goes through an independent clone, so that a copy onto itself stays whole
    std::unique_ptr<TnClientDataSet> clone = Nutildb::ClonarCDS(origem, comDados);
    destino.CopyStructure(*clone);
    destino.CreateDataSet();
    Nutilgrid::CopiarConfigGrid(*clone, destino);
    if (comDados) {
        destino.CopyData(*clone);
        destino.MergeChangeLog();
    }
    destino.First();
}
