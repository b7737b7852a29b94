// Lookup of the activities of a company (ATIVDIFERENC) with their validity periods, the
// companion of the activity register; it also refuses deleting an activity that apportionment
// rules or entries' activity details use.
// Class: TVornDCAtivDiferenc.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCAtivDiferenc : public TnDMClientDataSet
{
public:
    TVornDCAtivDiferenc();

    // The deletion guard of activity `atividade` of `empresa`: an EnField on DATAINICIAL when in use.
    static void ChecarExclusao(int empresa, qint64 atividade);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
};
