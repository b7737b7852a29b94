// Consultation of the lines of the revenues of a company (PLESPRECEITASEQ): every column,
// ordered by account or by position.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlEspReceitaSeq : public TVornDCConsultaPlano
{
public:
    TVornDCPlEspReceitaSeq();
};
