// Income statement or cash-flow statement of a company group on the statement plan of its
// group chart, filled from the consolidated balances of the group accounts related to its
// lines; one dataset for the group (code 0) and, on request, one per company, published as
// "LstSaldoDRE" for the group statements query.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsConfig_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <memory>

class TVornDPGerarSaldoDREPlanoConsolidado : public TnDMPowerParam
{
public:
    static inline const QString kPublicado = QStringLiteral("LstSaldoDRE");

    TVornDPGerarSaldoDREPlanoConsolidado();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void Executar() override;
    void LimparParamsINI() override;

    // The configuration of a run, from the parameters.
    saldodre::TConfigSaldoDRE LerConfig();
    // The last result (company code -> statement dataset), null before a run.
    TnDicionarioDataSet* LstSaldoDRE() const { return FLstSaldoDRE.get(); }

private:
    std::shared_ptr<TnDicionarioDataSet> FLstSaldoDRE;
};
