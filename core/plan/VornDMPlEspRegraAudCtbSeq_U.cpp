// Register of the lines of the accounting audit rules of a company.
#include "core/plan/VornDMPlEspRegraAudCtbSeq_U.h"

TVornDMPlEspRegraAudCtbSeq::TVornDMPlEspRegraAudCtbSeq() : TVornDMGemeoSeq(VornMembroGemeo::Regras(), false) {}
