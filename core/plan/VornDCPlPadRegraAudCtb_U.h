// Consultation of the accounting audit rules of a standard plan (PLPADREGRAAUDCTB): plan, code and description, the
// lookup of the standard audit rule.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlPadRegraAudCtb : public TVornDCConsultaPlano
{
public:
    TVornDCPlPadRegraAudCtb();
};
