// Consolidated plan balances: lays down the empty rows of the group chart, one per account and
// period date, for the group's dataset and (on request) each company's; they are written to the
// datasets once the sums are done.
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
