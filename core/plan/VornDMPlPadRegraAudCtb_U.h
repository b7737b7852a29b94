// Register of the accounting audit rules of a standard plan (PLPADREGRAAUDCTB): a check between account balances of a standard plan, in a rule group, its code inside
// the plan's standard range; deleting one removes the copies of the companies that follow the plan.
#pragma once

#include "core/plan/VornDMPlPadGemeo_U.h"

class TVornDMPlPadRegraAudCtb : public TVornDMPlPadGemeo
{
public:
    TVornDMPlPadRegraAudCtb();
};
