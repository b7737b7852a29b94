// Consolidated statement balances: result lines ("Resultado", "Resultado Líquido") add or
// subtract the lines their details name, in classification order, so a result line built on an
// earlier one takes that line's computed value.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class TnGerarSaldoDREPlanoConsTotalizaContaTipoResultado : public saldodre::IProcessarPlano
{
public:
    explicit TnGerarSaldoDREPlanoConsTotalizaContaTipoResultado(const saldodre::TConfigSaldoDRE& config) : FConfig(config) {}
    static std::shared_ptr<saldodre::IProcessarPlano> New(const saldodre::TConfigSaldoDRE& config);
    void Executar(saldodre::TListaEmpresas& lista) override;

private:
    saldodre::TConfigSaldoDRE FConfig;
};
