// Result frame of the accounting budget query: budget, realised, balance and share realised per
// month in the query's bands, synthetic accounts in bold. No month is highlighted.
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"

class TVornFMConsultaOrcamentoContabil : public TnFrmPowerParamCxGrid
{
protected:
    bool PrincipalComBandas() const override { return true; }
};
