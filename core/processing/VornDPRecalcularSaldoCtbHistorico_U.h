// Rebuild of the monthly balances by standard history (SALDOCTBMENSALHIST) of the companies
// waiting in EMPRESASALDOCTBHIST, each in one transaction on the rebuild's second connection.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

class TVornDPRecalcularSaldoCtbHistorico : public TnDMPowerParam
{
public:
    TVornDPRecalcularSaldoCtbHistorico();
    ~TVornDPRecalcularSaldoCtbHistorico() override;

    void Executar() override;
    QString GetFormClass() override { return QStringLiteral("TVornFMRecalcularSaldoCtbHistorico"); }

    // Pending companies shown on the form (CODIGOEMPRESA, NOMEEMPRESA, QTDLCTOCTB and the row
    // style CAMPOSTYLE, 1 = drawn in red); the parameter component holds it as "dataset".
    TnClientDataSet* cdsEmpRecalc = nullptr;
    // Reads the pending list again (the host does it once the module is made).
    void CarregarPendentes();

protected:
    void AfterConstruction() override;
};
