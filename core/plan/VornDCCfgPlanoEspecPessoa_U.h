// Consultation of the person-account classifications by person type, for lookups: the company
// column hidden and named through the host's company register.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCCfgPlanoEspecPessoa : public TnDMClientDataSet
{
public:
    TVornDCCfgPlanoEspecPessoa();
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
