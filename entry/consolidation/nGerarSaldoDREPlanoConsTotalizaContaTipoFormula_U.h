// Consolidated statement balances: formula lines take the value of their formula, evaluated on
// the company's consolidated balances by the statement formula evaluator.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class nGerarSaldoDREPlanoConsTotalizaContaTipoFormula : public saldodre::IProcessarPlano
{
public:
    explicit nGerarSaldoDREPlanoConsTotalizaContaTipoFormula(const saldodre::TConfigSaldoDRE& config) : FConfig(config) {}
    static std::shared_ptr<saldodre::IProcessarPlano> New(const saldodre::TConfigSaldoDRE& config);
    void Executar(saldodre::TListaEmpresas& lista) override;

private:
    saldodre::TConfigSaldoDRE FConfig;
};
