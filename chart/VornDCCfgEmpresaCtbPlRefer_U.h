// Consultation companion of the referential plans per company.
// Class: TVornDCCfgEmpresaCtbPlRefer.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCCfgEmpresaCtbPlRefer : public TnDMClientDataSet
{
public:
    TVornDCCfgEmpresaCtbPlRefer();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
