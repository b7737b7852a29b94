// Consultation of the formula lines of the financial-ratio indices of a standard plan (PLPADINDICESEQ): every column,
// ordered by account or by position.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlPadIndiceSeq : public TVornDCConsultaPlano
{
public:
    TVornDCPlPadIndiceSeq();
};
