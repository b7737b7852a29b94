// Consultation of the lines of the accounting audit rules of a standard plan (PLPADREGRAAUDCTBSEQ): every column,
// ordered by account or by position.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCPlPadRegraAudCtbSeq : public TVornDCConsultaPlano
{
public:
    TVornDCPlPadRegraAudCtbSeq();
};
