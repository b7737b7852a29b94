// Register of the financial-ratio indices of a standard plan (PLPADINDICE): a named ratio of account balances of a standard plan, its code inside the plan's
// standard range; deleting one removes the copies the companies that follow the plan took from it.
#pragma once

#include "core/plan/VornDMPlPadGemeo_U.h"

class TVornDMPlPadIndice : public TVornDMPlPadGemeo
{
public:
    TVornDMPlPadIndice();
};
