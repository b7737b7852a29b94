// Redistribution of managerial entries: each side of the period's entries gets one line per
// cost centre of its account's apportionment, worth the entry value times the percentage; the
// lines of the chosen origins on centres no longer apportioned go, and when the percentages
// total 100 the cents left over are spread so the lines add up to the entry. One transaction.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <vector>

class TVornDPRedistribuicaoLctoGer : public TnDMPowerParam
{
public:
    TVornDPRedistribuicaoLctoGer();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRLctoCtbXLctoGer")}; }
    void Executar() override;

    // A managerial line as this run reads and writes it.
    struct TLinha
    {
        qint64 centro = 0;
        qint64 conta = 0;
        QDate data;
        Decimal valor;
        int origem = 0;
        bool nova = false, alterada = false, excluida = false;
    };
    struct TRateio
    {
        qint64 centro = 0;
        Decimal percentual;
    };
    // One side of an entry: its lines rebuilt from the account's apportionment (`rateio`, in
    // centre order), the lines of `origens` on centres out of it marked deleted.
    static void Redistribuir(std::vector<TLinha>& linhas, qint64 conta, const QDate& data, const Decimal& valorLcto,
                             const std::vector<TRateio>& rateio, const QStringList& origens);

    // Entries redistributed by the last run.
    int Redistribuidos = 0;
    // The rows of the report: the period's entries beside their managerial lines (after a run
    // shown on a form, the form's dataset).
    void CarregarRelatorio();

protected:
    // Writes one side's changed lines; a test fails it on purpose.
    virtual void Gravar(qint64 chave, int natureza, const std::vector<TLinha>& linhas);

private:
    void LerParametros();

    int FCodigoEmpresa = 0;
    QDate FDataInicial, FDataFinal;
    QStringList FOrigens;
    qint64 FContaFiltro = 0;
    QString FEstabs, FCentros, FContas;
};
