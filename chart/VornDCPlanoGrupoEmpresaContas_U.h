// Lookup of the accounts of a group chart of accounts (PLANOGRUPOEMPRESACONTAS); the register
// belongs to the company groups.
// Class: TVornDCPlanoGrupoEmpresaContas.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoGrupoEmpresaContas : public TnDMClientDataSet
{
public:
    TVornDCPlanoGrupoEmpresaContas();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
