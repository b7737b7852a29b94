// Consultation companion of the participants linked to an account.
// Class: TVornDCPlanoEspecParticipante.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoEspecParticipante : public TnDMClientDataSet
{
public:
    TVornDCPlanoEspecParticipante();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
