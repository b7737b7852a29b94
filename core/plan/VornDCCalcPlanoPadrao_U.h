// Consultation of the terms of the calculated standard accounts (CALCPLANOPADRAO), beside its
// register and for the processes that read a plan's formulas by name.
// Class: TVornDCCalcPlanoPadrao.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCCalcPlanoPadrao : public TnDMClientDataSet
{
public:
    TVornDCCalcPlanoPadrao();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
