// Consultation of the lines of the accounting audit rules of a company (PLESPREGRAAUDCTBSEQ): every column,
// ordered by account or by position.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlEspRegraAudCtbSeq : public TVornDCConsultaPlano
{
public:
    TVornDCPlEspRegraAudCtbSeq();
};
