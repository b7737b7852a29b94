// Consultation of the revenues of a standard plan (PLPADRECEITA): plan, code and description, the
// lookup of the standard revenue.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlPadReceita : public TVornDCConsultaPlano
{
public:
    TVornDCPlPadReceita();
};
