// Consultation of the accounting audit rules of a company (PLESPREGRAAUDCTB): company, code, description and origin,
// the lookup of the company's audit rule.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlEspRegraAudCtb : public TVornDCConsultaPlano
{
public:
    TVornDCPlEspRegraAudCtb();
};
