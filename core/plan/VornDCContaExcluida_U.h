// Consultation of the deactivated accounts: the same rows and order as their register, for the
// lookups and the processes that list a company's deactivated accounts.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCContaExcluida : public TnDMClientDataSet
{
public:
    TVornDCContaExcluida();
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
