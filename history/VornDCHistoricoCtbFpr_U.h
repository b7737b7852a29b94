// Consultation of the financial module's descriptions (FPRHISTORICO), the companion of
// the financial description register.
#pragma once

#include "history/VornDCHistoricoCtb_U.h"

class TVornDCHistoricoCtbFpr : public TVornDCHistoricoCtb
{
public:
    TVornDCHistoricoCtbFpr();
};
