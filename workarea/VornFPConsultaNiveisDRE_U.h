// Grid form of "Estrutura DRE": the levels of a statement plan's lines in one view; whoever
// opens the process runs it, and the grid-configuration action sets the view up again.
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"

class TVornFPConsultaNiveisDRE : public TnFrmPowerParamCxGrid
{
public:
    void Configurar() override;
};
