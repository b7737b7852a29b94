// Register of the revenues of a standard plan (PLPADRECEITA): a sum of account balances of a standard plan, in a revenue group, its code inside the
// plan's standard range; its lines show on a page of its form; deleting one reaches the companies.
#pragma once

#include "core/plan/VornDMPlPadGemeo_U.h"

class TVornDMPlPadReceita : public TVornDMPlPadGemeo
{
public:
    TVornDMPlPadReceita();
};
