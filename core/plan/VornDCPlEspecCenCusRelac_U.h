// Consultation of the accounts related to cost centres: the same rows and order as their
// register, for the lookups and the accounting audit.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlEspecCenCusRelac : public TnDMClientDataSet
{
public:
    TVornDCPlEspecCenCusRelac();
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
