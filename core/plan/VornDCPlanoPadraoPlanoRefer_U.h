// Consultation of the links of standard accounts to referential-plan accounts
// (PLANOPADRAOPLANOREFER), beside its register.
// Class: TVornDCPlanoPadraoPlanoRefer.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoPadraoPlanoRefer : public TnDMClientDataSet
{
public:
    TVornDCPlanoPadraoPlanoRefer();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
