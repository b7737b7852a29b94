// Consultation of the financial-ratio indices of a company (PLESPINDICE): company, code, description and origin,
// the lookup of the company's financial-ratio index.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlEspIndice : public TVornDCConsultaPlano
{
public:
    TVornDCPlEspIndice();
};
