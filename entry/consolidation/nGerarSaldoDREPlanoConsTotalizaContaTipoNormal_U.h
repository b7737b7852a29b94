// Consolidated statement balances: each group account related to a statement line carries its
// consolidated balance (of the line's balance kind) to its own row and to the line, negated
// when the line's nature is not the nature of the account's group in the group chart.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class TnGerarSaldoDREPlanoConsTotalizaContaTipoNormal : public saldodre::IProcessarPlano
{
public:
    explicit TnGerarSaldoDREPlanoConsTotalizaContaTipoNormal(const saldodre::TConfigSaldoDRE& config) : FConfig(config) {}
    static std::shared_ptr<saldodre::IProcessarPlano> New(const saldodre::TConfigSaldoDRE& config);
    void Executar(saldodre::TListaEmpresas& lista) override;

private:
    saldodre::TConfigSaldoDRE FConfig;
};
