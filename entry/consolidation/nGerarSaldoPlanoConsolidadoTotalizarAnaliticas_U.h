// Consolidated plan balances: carries each company's analytic balances to the group accounts
// they are related to (with the sign of the two natures), into the group's rows and, on
// request, the company's own.
#pragma once

#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoInterfaces_U.h"

class TnGerarSaldoPlanoConsolidadoTotalizarAnaliticas : public IProcessarPlano
{
public:
    explicit TnGerarSaldoPlanoConsolidadoTotalizarAnaliticas(const TPlanoConsolidadoConfig& config) : FConfig(config) {}
    static std::shared_ptr<IProcessarPlano> New(const TPlanoConsolidadoConfig& config);
    void Executar(TListaEmpresas& lista) override;

private:
    void ProcessarSaldo(int _AEmpresa, const TSaldoPlanoEspec& _ADataSetSaldo);
    // Adds the company's balances into the group's rows and, when given, the company's own.
    void Somar(std::vector<TValoresSaldo>* const (&destinos)[2], const TSaldoPlanoEspec& saldos, int empresa);

    TPlanoConsolidadoConfig FConfig;
    TListaEmpresas* FLstEmpresas = nullptr;
    std::shared_ptr<const TPlanoConsolidadoLinhas> FPlano;
};
