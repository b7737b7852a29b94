// Nature (1 debit, -1 credit) of the group a cost-centre classification belongs to in a
// company's cost-centre configuration (CFGCENTROCUSTO.NATURGRUPO1..9), by the chart's rule.
#pragma once

#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"

#include <QHash>

class TnUtilNaturezaGrupoCentroCusto
{
public:
    // The company's natures; a company without the configuration gets the defaults of the
    // chart's rule (odd groups 1, even -1, 1 when the classification names no group).
    const TnCfgPlanoNatureza& CfgCentroCusto(int codigoEmpresa);
    void LimparCfg() { m_cfgs.clear(); }

private:
    QHash<int, TnCfgPlanoNatureza> m_cfgs;
};
