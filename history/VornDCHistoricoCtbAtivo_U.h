// Consultation of active standard entry descriptions (STATUS 0): the lookup that entries,
// configurations and other registers use so that inactive descriptions cannot be chosen.
#pragma once

#include "history/VornDCHistoricoCtb_U.h"

class TVornDCHistoricoCtbAtivo : public TVornDCHistoricoCtb
{
public:
    TVornDCHistoricoCtbAtivo();
};
