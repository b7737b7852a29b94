// Lookup of the terms of the calculated accounts (CALCPLANOESPEC), created by name by the
// standard plan's processes and shown beside the register.
// Class: TVornDCCalcPlanoEspec.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCCalcPlanoEspec : public TnDMClientDataSet
{
public:
    TVornDCCalcPlanoEspec();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
