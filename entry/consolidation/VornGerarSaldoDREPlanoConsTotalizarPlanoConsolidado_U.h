// Consolidated statement balances: the consolidated plan balances of the run, computed once by
// class name under the suffix "Demonstracao" and read by the later steps; only the object that
// ran them destroys that instance when released.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsInterfaces_U.h"

class TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado
    : public saldodre::ISaldoPlanoConsolidado,
      public std::enable_shared_from_this<TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado>
{
public:
    static inline const QString kProcesso = QStringLiteral("TVornDPGerarSaldoPlanoConsolidado");
    static inline const QString kSufixo = QStringLiteral("Demonstracao");

    static std::shared_ptr<saldodre::ISaldoPlanoConsolidado> New();
    ~TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado() override;
    std::shared_ptr<saldodre::ISaldoPlanoConsolidado> Executar(const saldodre::TConfigSaldoDRE& config) override;
    TnClientDataSet& DataSetSaldo(int codigoEmpresa) override;

private:
    bool FPodeDestruirDM = false;
};
