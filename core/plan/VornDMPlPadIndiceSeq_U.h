// Register of the formula lines of the financial-ratio indices of a standard plan (PLPADINDICESEQ): which balance of which standard account goes above (dividend) or below (divisor)
// the fraction bar, added or subtracted, in SEQ order.
#pragma once

#include "core/plan/VornDMGemeoSeq_U.h"

class TVornDMPlPadIndiceSeq : public TVornDMGemeoSeq
{
public:
    TVornDMPlPadIndiceSeq();
};
