// Register of the accounting audit rules of a company.
#include "core/plan/VornDMPlEspRegraAudCtb_U.h"

TVornDMPlEspRegraAudCtb::TVornDMPlEspRegraAudCtb() : TVornDMPlEspGemeo(VornMembroGemeo::Regras()) {}
