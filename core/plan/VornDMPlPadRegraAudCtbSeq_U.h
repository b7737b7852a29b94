// Register of the lines of the accounting audit rules of a standard plan (PLPADREGRAAUDCTBSEQ): the standard accounts on the origin side of the rule and those they are confronted
// with, each with its balance figure, added or subtracted, in SEQ order.
#pragma once

#include "core/plan/VornDMGemeoSeq_U.h"

class TVornDMPlPadRegraAudCtbSeq : public TVornDMGemeoSeq
{
public:
    TVornDMPlPadRegraAudCtbSeq();
};
