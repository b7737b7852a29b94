// Transport and synchronisation of what hangs on a chart of accounts (statement links, history
// groups, audit rules, financial-ratio indices, revenues, account definitions) from one standard
// or company plan to another: transport adds what the destination lacks, synchronisation first
// empties the destination's configuration and then copies the origin's.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QString>

class TVornDPTransportarConfgPlanoConta : public TnDMPowerParam
{
public:
    TVornDPTransportarConfgPlanoConta();
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void Executar() override;

    struct TPasso;

private:
    // One register option (7 to 11); an empty origin is reported and skipped, any other failure
    // rolls the option back whole and is reported, and the run goes on.
    void TransportarCadastro(const TPasso& passo);

    QString FMsg;
    QString FPlanoOrigem, FEmpOrigem, FPlanoDestino, FEmpDestino;
    int FTipoProcesso = 1;
    int FCodDestino = 0;
};
