// Consultation of the formula lines of the financial-ratio indices of a company (PLESPINDICESEQ): every column,
// ordered by account or by position.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlEspIndiceSeq : public TVornDCConsultaPlano
{
public:
    TVornDCPlEspIndiceSeq();
};
