// Consolidated statement balances: the companies of the group in the period (as the
// consolidated plan balances select them), the group and, on request, each company with an
// empty statement dataset.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class TnGerarSaldoDREPlanoConsCarregarEmpresas : public saldodre::ICarregarEmpresas
{
public:
    explicit TnGerarSaldoDREPlanoConsCarregarEmpresas(const saldodre::TConfigSaldoDRE& config) : FConfig(config) {}
    static std::shared_ptr<saldodre::ICarregarEmpresas> New(const saldodre::TConfigSaldoDRE& config);
    std::unique_ptr<saldodre::TListaEmpresas> Executar() override;

private:
    saldodre::TConfigSaldoDRE FConfig;
};
