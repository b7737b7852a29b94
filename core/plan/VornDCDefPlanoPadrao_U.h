// Consultation of the account definitions of a standard plan (DEFPLANOPADRAO): owner, account and role, ordered by
// account or by role.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCDefPlanoPadrao : public TVornDCConsultaPlano
{
public:
    TVornDCDefPlanoPadrao();
};
