// Register of the formula lines of the financial-ratio indices of a company (PLESPINDICESEQ): which balance of which company account goes above (dividend) or below (divisor)
// the fraction bar, added or subtracted, in SEQ order.
#pragma once

#include "core/plan/VornDMGemeoSeq_U.h"

class TVornDMPlEspIndiceSeq : public TVornDMGemeoSeq
{
public:
    TVornDMPlEspIndiceSeq();
};
