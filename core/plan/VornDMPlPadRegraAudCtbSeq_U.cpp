// Register of the lines of the accounting audit rules of a standard plan.
#include "core/plan/VornDMPlPadRegraAudCtbSeq_U.h"

TVornDMPlPadRegraAudCtbSeq::TVornDMPlPadRegraAudCtbSeq() : TVornDMGemeoSeq(VornMembroGemeo::Regras(), true) {}
