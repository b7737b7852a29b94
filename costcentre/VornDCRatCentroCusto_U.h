// Consultation of the automatic apportionment rules.
#pragma once

#include "costcentre/VornCadastroCentroCusto_U.h"

class TVornDCRatCentroCusto : public TVornCadastroCentroCusto
{
public:
    TVornDCRatCentroCusto();
};
