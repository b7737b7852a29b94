// Result form of the relation of a company's standard or specific plan to its group's plan:
// the plan's accounts, a row the process marks with PodeAlterar 0 neither focused nor typed.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFMGrupoEmpresaRelacionarPlano : public TnFrmPowerParamcxGridCloseTab
{
public:
    void ConfigurarGerente() override;
};
