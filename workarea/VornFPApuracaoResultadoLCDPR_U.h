// Form of the rural producer's result calculation: the host's process form as it is; the
// process places its own panels on it.
#pragma once

#include "host/framework/NDM_U.h"

class TVornFPApuracaoResultadoLCDPR : public TnDM
{
};
