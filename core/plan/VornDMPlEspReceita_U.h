// Register of the revenues of a company (PLESPRECEITA): a sum of account balances of a company, copied from its standard plan or its own;
// a deleted copy is deactivated instead; codes go up to 9999.
#pragma once

#include "core/plan/VornDMPlEspGemeo_U.h"

class TVornDMPlEspReceita : public TVornDMPlEspGemeo
{
public:
    TVornDMPlEspReceita();
    // The company's standard plan has a revenue with the current row's code.
    bool ReceitaExistente() { return PadraoExistente(); }
};
