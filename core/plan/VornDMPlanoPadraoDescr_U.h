// Register of the orientation text of a standard account (PLANOPADRAODESCR): one long free text
// per account that explains it or shows an example, shown on the standard account's
// "Orientações" page and copied to the companies' plans by the propagation.
// Class: TVornDMPlanoPadraoDescr.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoPadraoDescr : public TnDMClientDataSet
{
public:
    TVornDMPlanoPadraoDescr();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // The page keeps none of the standard form actions.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
};
