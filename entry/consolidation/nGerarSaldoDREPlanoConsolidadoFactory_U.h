// Consolidated statement balances: makes each step of the pipeline anew.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class TnGerarSaldoDREPlanoConsolidadoFactory : public saldodre::ISaldoDREFactory
{
public:
    static std::shared_ptr<saldodre::ISaldoDREFactory> New();
    std::shared_ptr<saldodre::IGerarSaldoDRE> GerarSaldoDRE(const saldodre::TConfigSaldoDRE& c) override;
    std::shared_ptr<saldodre::ICarregarEmpresas> CarregarEmpresas(const saldodre::TConfigSaldoDRE& c) override;
    std::shared_ptr<saldodre::IProcessarPlano> CarregarPlanoDRE(const saldodre::TConfigSaldoDRE& c) override;
    std::shared_ptr<saldodre::ISaldoPlanoConsolidado> SaldoPlanoConsolidado() override;
    std::shared_ptr<saldodre::IProcessarPlano> TotalizarContasTipoNormal(const saldodre::TConfigSaldoDRE& c) override;
    std::shared_ptr<saldodre::IProcessarPlano> TotalizarContasTipoFormula(const saldodre::TConfigSaldoDRE& c) override;
    std::shared_ptr<saldodre::IProcessarPlano> TotalizarContasTipoResultado(const saldodre::TConfigSaldoDRE& c) override;
    std::shared_ptr<saldodre::IProcessarPlano> TotalizarContasNivelSintetica(const saldodre::TConfigSaldoDRE& c) override;
};
