// Automatic generation of accounting transactions: every entry of a company and date range
// without a transaction number gets one, by origin key, double-sided entry, running balance
// of single-sided entries and closing entries, so the digital bookkeeping file can group them.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/product/NControleTransacao_U.h"
#include "host/product/NDataPeriodo_U.h"

#include <QDate>
#include <QSet>
#include <QVector>

#include <utility>
#include <vector>

class TVornDPGerarTransCtbAuto : public TnDMPowerParam
{
public:
    TVornDPGerarTransCtbAuto();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    void Executar() override;

    // One side of an entry (origin-key and closing sets): 'D' or 'C' with the entry's amount.
    struct TnLado
    {
        qint64 chave = 0;
        QDate data;
        QString chaveOrigem;
        QChar origem;
        Decimal valor;
    };
    struct TnDobrado
    {
        qint64 chave = 0;
        QDate data;
    };
    struct TnSimples
    {
        qint64 chave = 0;
        QDate data;
        bool debito = false;
        bool credito = false;
        Decimal valor;
        bool semUsuario = false;
        qint64 usuario = 0;
    };

private:
    void CarregarLctos();
    void CriarCdsPeriodo();
    void CriarCdsChaveLctoCtb();
    void PrepareSQLUpdate();
    void GenerateTransChaveOrigem(const TnDataPeriodo& p);
    void GenerateTransDobrado(const TnDataPeriodo& p);
    void GenerateTransSimples(const TnDataPeriodo& p);
    void GenerateTransZeramento(const TnDataPeriodo& p);
    qint64 GetTransaction();
    void IncluirChaveLctoCtb(qint64 chave);
    void ProcessarChaveLctoCtb(qint64 transacao);
    void NumerarTransacoes();
    bool ProcessTransactions();
    const QString& SqlBloco(int n);
    bool GravarLinhaALinha(size_t inicio, size_t fim);
    // (key, number) appended unless the key already has a number.
    void Atribuir(qint64 chave, qint64 transacao);
    void DestruiCursores();
    // Debit minus credit rounded to cents; the group balances when it is zero.
    static Decimal Diferenca(const Decimal& debito, const Decimal& credito);
    void MsgDiferencaData(const TnDataPeriodo& p, const Decimal& diferenca);
    void Avancar();

    qint64 FCodigoEmpresa = 0;
    QDate FDataInicial;
    QDate FDataFinal;
    bool FConcChaveOrigem = true;
    double FTotalAlterado = 0;
    TnControleTransacao FControleTransacao;
    TnFraProgresso* FProgresso = nullptr;
    QString FSqlUpdate;       // one row, for finding the entry of a failing block
    QString FSqlBloco;        // a block of FSqlBlocoLinhas rows
    int FSqlBlocoLinhas = -1;
    qint64 FProvisorios = 0;  // provisional numbers handed out

    QVector<TnLado> curLctoTransChaveOrigem;
    QVector<TnDobrado> curLctoTransDobrado;
    QVector<TnSimples> curLctoTransSimples;
    QVector<TnLado> curLctoTransZeramento;
    // Next unvisited row of each set (the sets are in date order).
    int FPosChaveOrigem = 0, FPosDobrado = 0, FPosSimples = 0, FPosZeramento = 0;
    QList<TnDataPeriodo> curPeriodo;
    QVector<qint64> curChaveLctoCtb;
    QSet<qint64> FChavesColetadas;
    // The assignments (entry key, transaction), a key at most once; sorted by key before writing.
    std::vector<std::pair<qint64, qint64>> nClientDataSet;
    QSet<qint64> FChavesAtribuidas;
};
