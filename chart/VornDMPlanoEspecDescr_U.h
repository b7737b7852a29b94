// Register of an account's complete description or example of use (PLANOESPECDESCR), shown on
// the chart register's "Orientações" page and by the lookups' complete-description button.
// Class: TVornDMPlanoEspecDescr.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoEspecDescr : public TnDMClientDataSet
{
public:
    TVornDMPlanoEspecDescr();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // The page keeps none of the standard form actions.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
};
