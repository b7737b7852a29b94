// Register of the financial-ratio indices of a company (PLESPINDICE): a named ratio of account balances of a company, either copied from its standard
// plan (inside the plan's range) or its own (outside it); a deleted copy is deactivated instead.
#pragma once

#include "core/plan/VornDMPlEspGemeo_U.h"

class TVornDMPlEspIndice : public TVornDMPlEspGemeo
{
public:
    TVornDMPlEspIndice();
    // The company's standard plan has a financial-ratio index with the current row's code.
    bool IndiceExistente() { return PadraoExistente(); }
};
