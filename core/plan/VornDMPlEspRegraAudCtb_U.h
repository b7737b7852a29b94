// Register of the accounting audit rules of a company (PLESPREGRAAUDCTB): a check between account balances of a company, copied from its standard plan or its
// own; a deleted copy is deactivated instead; the form proposes the code and the origin.
#pragma once

#include "core/plan/VornDMPlEspGemeo_U.h"

class TVornDMPlEspRegraAudCtb : public TVornDMPlEspGemeo
{
public:
    TVornDMPlEspRegraAudCtb();
    // The company's standard plan has a audit rule with the current row's code.
    bool RegraExistente() { return PadraoExistente(); }
};
