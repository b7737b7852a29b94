// Result form of the configuration of a company group's statements: the host's default grid
// over the configuration rows, as it is.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFMCfgDemonstracoesPlanoGrupoEmp : public TnFrmPowerParamcxGridCloseTab
{
};
