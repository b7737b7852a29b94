// Consultation of the standard accounts' descriptions in other languages (PLANOPADRAOIDIOMA),
// beside its register.
// Class: TVornDCPlanoPadraoIdioma.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoPadraoIdioma : public TnDMClientDataSet
{
public:
    TVornDCPlanoPadraoIdioma();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
