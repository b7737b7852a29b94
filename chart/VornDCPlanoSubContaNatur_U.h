// Lookup of the natures of a correlated subaccount (PLANOSUBCONTANATUR), the table of the digital
// bookkeeping layout that comes with the database.
// Class: TVornDCPlanoSubContaNatur.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoSubContaNatur : public TnDMClientDataSet
{
public:
    TVornDCPlanoSubContaNatur();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
