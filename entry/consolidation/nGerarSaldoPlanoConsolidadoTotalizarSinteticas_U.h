// Consolidated plan balances: totals the synthetic group accounts from the analytic rows
// below them, by classification and row date.
#pragma once

#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoInterfaces_U.h"

class TnGerarSaldoPlanoConsolidadoTotalizarSinteticas : public IProcessarPlano
{
public:
    explicit TnGerarSaldoPlanoConsolidadoTotalizarSinteticas(const TPlanoConsolidadoConfig& config) : FConfig(config) {}
    static std::shared_ptr<IProcessarPlano> New(const TPlanoConsolidadoConfig& config);
    void Executar(TListaEmpresas& lista) override;

private:
    TPlanoConsolidadoConfig FConfig;
};
