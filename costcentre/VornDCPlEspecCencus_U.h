// Consultation of the group accounts with managerial distribution.
#pragma once

#include "costcentre/VornCadastroCentroCusto_U.h"

class TVornDCPlEspecCencus : public TVornCadastroCentroCusto
{
public:
    TVornDCPlEspecCencus();
};
