// TnDMPowerParamCompilar: the host's process compiler, run by the main menu on every
// activation ("pQuais" which processes, "pForcarCompilar" compile again when "1").
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TnDMPowerParamCompilar : public TnDMPowerParam
{
public:
    TnDMPowerParamCompilar();
    // Stand-in: user process files are read as they are here; nothing is compiled ahead.
    void Executar() override;
};
