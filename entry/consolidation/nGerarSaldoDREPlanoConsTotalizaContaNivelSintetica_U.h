// Consolidated statement balances: every statement line's value is added to each line above it
// in the classification (negated where the natures differ); group account rows are not carried.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class TnGerarSaldoDREPlanoConsTotalizaContaNivelSintetica : public saldodre::IProcessarPlano
{
public:
    explicit TnGerarSaldoDREPlanoConsTotalizaContaNivelSintetica(const saldodre::TConfigSaldoDRE& config) : FConfig(config) {}
    static std::shared_ptr<saldodre::IProcessarPlano> New(const saldodre::TConfigSaldoDRE& config);
    void Executar(saldodre::TListaEmpresas& lista) override;

private:
    saldodre::TConfigSaldoDRE FConfig;
};
