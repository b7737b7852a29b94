// Consultation of the revenues of a company (PLESPRECEITA): company, code, description and origin,
// the lookup of the company's revenue.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlEspReceita : public TVornDCConsultaPlano
{
public:
    TVornDCPlEspReceita();
};
