// Consultation of the accounts reserved for the persons of the client/supplier groups.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCGruPessoaContaCtb : public TnDMClientDataSet
{
public:
    TVornDCGruPessoaContaCtb();
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
