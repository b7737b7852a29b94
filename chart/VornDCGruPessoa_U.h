// Lookup of the customer/supplier groups of the standard chart (GRUPESSOA): the groups whose
// code intervals hold the companies' customer and supplier accounts.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCGruPessoa : public TnDMClientDataSet
{
public:
    TVornDCGruPessoa();
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
