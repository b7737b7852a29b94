// Transport of one company's deactivated accounts to other companies of the same standard plan
// ("Transporte" adds them; "Sincronismo" first enables everything the destination had
// deactivated). Each destination is one transaction: all its accounts are disabled or none.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TVornDPTransportarContaExcluida : public TnDMPowerParam
{
public:
    TVornDPTransportarContaExcluida();
    void Executar() override;
};
