// Consolidated plan balances: lays down the empty rows of the group chart, one per account and
// period date, in the group's dataset and (on request) in each company's.
#pragma once

#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoInterfaces_U.h"

class TnGerarSaldoPlanoConsolidadoCriarPlanoPorPeriodo : public IProcessarPlano
{
public:
    explicit TnGerarSaldoPlanoConsolidadoCriarPlanoPorPeriodo(const TPlanoConsolidadoConfig& config) : FConfig(config) {}
    static std::shared_ptr<IProcessarPlano> New(const TPlanoConsolidadoConfig& config);
    void Executar(TListaEmpresas& lista) override;

private:
    TPlanoConsolidadoConfig FConfig;
};
