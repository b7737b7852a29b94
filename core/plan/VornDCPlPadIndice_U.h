// Consultation of the financial-ratio indices of a standard plan (PLPADINDICE): plan, code and description, the
// lookup of the standard financial-ratio index.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlPadIndice : public TVornDCConsultaPlano
{
public:
    TVornDCPlPadIndice();
};
