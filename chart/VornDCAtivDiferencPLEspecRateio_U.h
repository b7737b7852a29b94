// Consultation companion of the activity apportionment per account; a post through it drops
// the activity service's rule cache as the register does.
// Class: TVornDCAtivDiferencPLEspecRateio.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCAtivDiferencPLEspecRateio : public TnDMClientDataSet
{
public:
    TVornDCAtivDiferencPLEspecRateio();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
};
