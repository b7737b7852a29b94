// Consultation companion of the links of company accounts to referential accounts.
// Class: TVornDCPlanoEspecPlanoRefer.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoEspecPlanoRefer : public TnDMClientDataSet
{
public:
    TVornDCPlanoEspecPlanoRefer();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
