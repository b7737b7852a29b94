// Register of the lines of the revenues of a standard plan (PLPADRECEITASEQ): the standard accounts whose balance figure, added or subtracted, makes the revenue,
// in SEQ order.
#pragma once

#include "core/plan/VornDMGemeoSeq_U.h"

class TVornDMPlPadReceitaSeq : public TVornDMGemeoSeq
{
public:
    TVornDMPlPadReceitaSeq();
};
