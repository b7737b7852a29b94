// Renumbering of accounting transactions: the transactions of a company and date range get
// consecutive numbers after the highest one used before the range, keeping their rows
// together; refused while an entry of the range has no transaction.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QList>

class TVornDPRenumerarTransCtb : public TnDMPowerParam
{
public:
    // One row of the plan: an entry, its number and the number it gets.
    struct TnAtualizacao
    {
        qint64 chaveLctoCtb;
        qint64 transCtbAnterior;
        qint64 transCtbAtual;
    };

    TVornDPRenumerarTransCtb();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    // Plan first, then every changed row in one transaction.
    void Executar() override;

    // Rows changed by the last run.
    int Total() const { return FTotal; }

private:
    void BuscarNumeracaoInicial();
    void CarregarTransAtual();
    void AtualizarDadosBanco();
    // Refuses (with a message) a plan whose new numbers meet transactions dated after the range.
    bool AlcancaPosteriores();

    qint64 FCodigoEmpresa = 0;
    QDate FDataInicial;
    QDate FDataFinal;
    qint64 FValorInicial = 0;
    bool FMensagem = false;
    int FTotal = 0;
    TnFraProgresso* FProgresso = nullptr;
    QList<TnAtualizacao> cdsAtualizacao;
};
