// "Cancelar Zeramento dos Saldos Gerenciais": removes the managerial closing rows of a company
// on a base date (national or functional currency), for the chosen branches.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TVornDPCancelaZeramentoGer : public TnDMPowerParam
{
public:
    TVornDPCancelaZeramentoGer();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void Executar() override;
};
