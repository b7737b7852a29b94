// Deletion of the automatic apportionment definitions (RATCENTROCUSTO, the cost-centre lines of
// accounts with automatic managerial distribution) of the chosen companies, after two
// confirmations; each company in its own transaction.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TVornDPExcluirRatCentroCusto : public TnDMPowerParam
{
public:
    TVornDPExcluirRatCentroCusto();

    void Executar() override;

private:
    bool Confirmou();
    void ExcluirEmpresa(int codigo, const QString& nome);
};
