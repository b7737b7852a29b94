// Consultation of the history groups linked to the accounts of a standard plan (PLPADGRHISTCTB), by account
// or by group.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlPadGrHistCtb : public TVornDCConsultaPlano
{
public:
    TVornDCPlPadGrHistCtb();
};
