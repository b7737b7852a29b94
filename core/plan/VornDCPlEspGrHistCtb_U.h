// Consultation of the history groups linked to the accounts of a company (PLESPGRHISTCTB), by account
// or by group.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlEspGrHistCtb : public TVornDCConsultaPlano
{
public:
    TVornDCPlEspGrHistCtb();
};
