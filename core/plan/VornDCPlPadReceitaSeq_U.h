// Consultation of the lines of the revenues of a standard plan (PLPADRECEITASEQ): every column,
// ordered by account or by position.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlPadReceitaSeq : public TVornDCConsultaPlano
{
public:
    TVornDCPlPadReceitaSeq();
};
