// Group trial balance: makes each step of the pipeline anew.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalanceteInterfaces_U.h"

// Declares the factory that both starts the trial balance and supplies the processing step with
// its parts; it holds no state, so instances can be made freely.
class TnGrupoEmpresaConsultaBalanceteFactory : public grupobalancete::IConsultaBalanceteFactory
{
public:
    static std::shared_ptr<grupobalancete::IConsultaBalanceteFactory> New();
    std::shared_ptr<grupobalancete::IGerarSaldoBalancete> GerarSaldoBalancete() override;
    std::shared_ptr<grupobalancete::IDataSetSaldo> DataSetSaldo() override;
    std::shared_ptr<grupobalancete::ISaldoPlanoConsolidado> GerarSaldoPlanoConsolidado() override;
};
