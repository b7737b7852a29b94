// Group statements query: the consolidated statement balances of one period, run by class name
// under the suffix "Demonstracoes"; releasing this step destroys that run.
#pragma once

#include "entry/consolidation/VornGrupoEmpConsultaDemonstInterfaces_U.h"

class TnGrupoEmpConsultaDemonstProcessarSaldo
    : public grupodemonst::IProcessarSaldo,
      public std::enable_shared_from_this<TnGrupoEmpConsultaDemonstProcessarSaldo>
{
public:
    static inline const QString kProcesso = QStringLiteral("TVornDPGerarSaldoDREPlanoConsolidado");
    static inline const QString kSufixo = QStringLiteral("Demonstracoes");

    static std::shared_ptr<grupodemonst::IProcessarSaldo> New();
    ~TnGrupoEmpConsultaDemonstProcessarSaldo() override;
    std::shared_ptr<grupodemonst::IProcessarSaldo> DefinirConfig(const TConsultaDemonstConfig& config) override;
    TnDicionarioDataSet* Executar(const TPeriodoSaldo& periodo) override;

private:
    TConsultaDemonstConfig FConfig;
    bool m_criado = false;
};
