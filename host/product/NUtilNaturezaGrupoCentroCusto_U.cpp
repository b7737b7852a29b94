// Group natures of a company's cost centres.
#include "host/product/NUtilNaturezaGrupoCentroCusto_U.h"

const TnCfgPlanoNatureza& TnUtilNaturezaGrupoCentroCusto::CfgCentroCusto(int codigoEmpresa)
{
    auto it = m_cfgs.find(codigoEmpresa);
    if (it != m_cfgs.end())
        return it.value();
    return m_cfgs.insert(codigoEmpresa, TnCfgPlanoNatureza::Ler(QStringLiteral("CFGCENTROCUSTO"), codigoEmpresa)).value();
}
