// Lookup of the per-user work rows of the digital-bookkeeping nickname adjustment
// (AJUSTARAPELIDOPLANOESPECTMP): the plan lines of one company, branch and user, in their order.
// Class: TVornDCAJUSTARAPELIDOPLANOESPECTMP.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCAJUSTARAPELIDOPLANOESPECTMP : public TnDMClientDataSet
{
public:
    TVornDCAJUSTARAPELIDOPLANOESPECTMP();
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
