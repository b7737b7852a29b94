// Register of the account definitions of a standard plan.
#include "core/plan/VornDMDefPlanoPadrao_U.h"

TVornDMDefPlanoPadrao::TVornDMDefPlanoPadrao() : TVornDMDefPlano(true) {}
