// Consolidated statement balances: the statement plan of the group chart laid into every
// company's statement dataset, each line followed by the group accounts related to it
// (classified under the line with ".000"), every value 0.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class TnGerarSaldoDREPlanoConsolidadoCarregarPlano : public saldodre::IProcessarPlano
{
public:
    explicit TnGerarSaldoDREPlanoConsolidadoCarregarPlano(const saldodre::TConfigSaldoDRE& config) : FConfig(config) {}
    static std::shared_ptr<saldodre::IProcessarPlano> New(const saldodre::TConfigSaldoDRE& config);
    void Executar(saldodre::TListaEmpresas& lista) override;

private:
    saldodre::TConfigSaldoDRE FConfig;
};
