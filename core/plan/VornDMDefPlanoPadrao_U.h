// Register of the account definitions of a standard plan (DEFPLANOPADRAO): the standard account
// that plays each role of the automatic processes; the propagation copies them to the companies
// that follow the plan.
#pragma once

#include "core/plan/VornDMDefPlano_U.h"

class TVornDMDefPlanoPadrao : public TVornDMDefPlano
{
public:
    TVornDMDefPlanoPadrao();
};
