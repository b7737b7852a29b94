// Register of the accounting audit rules of a standard plan.
#include "core/plan/VornDMPlPadRegraAudCtb_U.h"

TVornDMPlPadRegraAudCtb::TVornDMPlPadRegraAudCtb() : TVornDMPlPadGemeo(VornMembroGemeo::Regras()) {}
