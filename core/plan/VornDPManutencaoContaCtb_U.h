// Person-account maintenance: a client or supplier account numbered apart from its person's
// reservation is moved to the reserved account (created as its copy when missing) with its
// entries, opening balances and every record bound to it, and removed, in one transaction.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QString>

class TVornDPManutencaoContaCtb : public TnDMPowerParam
{
public:
    TVornDPManutencaoContaCtb();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void Executar() override;

private:
    // What the checks found: the run's company, accounts and the person's new description.
    struct TPedido
    {
        int empresa = 0;
        qint64 conta = 0;          // the misnumbered account
        qint64 destino = 0;        // the person's reserved account
        bool destinoExiste = false;
        bool alterarDescricao = false;
        QString descricao;         // the person's name, capitalized
    };

    // Steps 1 to 11: the parameter checks; false when the run ends without change.
    bool LerPedido(TPedido& p);
    // Whether the user goes on onto an existing target (asked only with the form).
    bool ConfirmarDestinoExistente(const TPedido& p);
    // The moves, each answering the rows it changed.
    int CriarDestino(const TPedido& p);
    int MoverSaldosIniciais(const TPedido& p);
    void Transferir(const TPedido& p);
};
