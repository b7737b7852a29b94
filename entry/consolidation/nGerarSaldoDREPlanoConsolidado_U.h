// Consolidated statement balances: the run of the pipeline (companies, consolidated balances,
// statement plan, normal, formula, synthetic and result lines), one statement dataset per
// company code; the consolidated balances live until the run ends, failed runs included.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class TnGerarSaldoDREPlanoConsolidado : public saldodre::IGerarSaldoDRE
{
public:
    static inline const QString kErro = QStringLiteral("Não foi possivel processar o saldo da demonstração: ");

    explicit TnGerarSaldoDREPlanoConsolidado(const saldodre::TConfigSaldoDRE& config) : FConfig(config) {}
    static std::shared_ptr<saldodre::IGerarSaldoDRE> New(const saldodre::TConfigSaldoDRE& config);
    std::unique_ptr<TnDicionarioDataSet> Executar() override;

private:
    std::unique_ptr<TnDicionarioDataSet> Gerar();
    saldodre::TConfigSaldoDRE FConfig;
};
