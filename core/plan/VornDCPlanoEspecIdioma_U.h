// Lookup of the descriptions of a company's accounts in other languages (PLANOESPECIDIOMA),
// the consultation companion of the company plan's language register.
// Class: TVornDCPlanoEspecIdioma.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoEspecIdioma : public TnDMClientDataSet
{
public:
    TVornDCPlanoEspecIdioma();
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
