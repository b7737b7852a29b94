// Consultation companion of the referential plans.
// Class: TVornDCPlanoReferencial.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoReferencial : public TnDMClientDataSet
{
public:
    TVornDCPlanoReferencial();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
