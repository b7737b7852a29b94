// Lookup of the group charts of accounts (PLANOGRUPOEMPRESACFG), the holding's plans that the
// companies of a group relate their accounts to; the register belongs to the company groups.
// Class: TVornDCPlanoGrupoEmpresaCfg.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoGrupoEmpresaCfg : public TnDMClientDataSet
{
public:
    TVornDCPlanoGrupoEmpresaCfg();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
