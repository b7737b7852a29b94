// Register of the lines of the revenues of a company (PLESPRECEITASEQ): the company accounts whose balance figure, added or subtracted, makes the revenue,
// in SEQ order.
#pragma once

#include "core/plan/VornDMGemeoSeq_U.h"

class TVornDMPlEspReceitaSeq : public TVornDMGemeoSeq
{
public:
    TVornDMPlEspReceitaSeq();
};
