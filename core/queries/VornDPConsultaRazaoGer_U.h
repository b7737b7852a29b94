// Managerial ledger: the cost-centre lines of one company's entries in a period grouped by cost
// centre then account (or account then cost centre), each group with its balance before the
// period, running balances, final balances and the period's managerial closings; a line opens
// its managerial split or a new entry based on it, and the ledger prints.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParamGrid_U.h"

#include <QDate>
#include <QHash>
#include <memory>

class TnrwReport;

class TVornDPConsultaRazaoGer : public TnDMPowerParamGrid
{
public:
    TVornDPConsultaRazaoGer();
    ~TVornDPConsultaRazaoGer() override;

    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRRazaoCentroCusto")}; }
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void DepoisExecutareFecharTransacao() override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDblClick(Nutilform::TnGrade* grade) override;
    void nDBGridDrawDataCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;

    // Parameter exits (pValorMin, pValorMax).
    void npqPowerParamParamExit(TnParam* param);
    // The managerial split of the current line's entry and account (a changed split offers to
    // run the ledger again).
    void AbrirLctoGer();
    // A new entry based on the current line's entry.
    void actAbrirNovoLctoCtb();
    // Prints the result with "VornRRRazaoCentroCusto" after the mode question.
    void actExibirRelatorioLctoCtb();

    // The printed layout of the ledger.
    static void RegistrarRelatorio();
    static void RemoverRelatorio();

    // State of the last run.
    bool FiltroLctoCtbAtivoNaExecucao() const { return FFiltroLctoCtbAtivo; }
    bool GerarSaldoMoedaFuncional() const { return FGerarSaldoMoedaFuncional; }

private:
    struct TMapClientDataSet;
    struct Execucao;
    struct Saldo { Decimal deb, cred; };
    class Saida;
    void ConfigurarFields();
    QString Texto(const char* alias) const;
    void LerParametros();
    QString SqlLancamentos(QVariantMap& params) const;
    // Sums before the period per cost centre, account and nature (lines, opening balances and
    // closings), the cost-centre filter applied or not.
    QHash<QPair<qint64, qint64>, Saldo> SaldosAnteriores(bool filtrarCentros) const;
    void CalcularSaldosAnteriores(Execucao& e);
    void LerZeramentos(Execucao& e);
    void LerLookups(Execucao& e);
    void Montar(Execucao& e);
    Decimal Converter(const Decimal& valor) const;
    void PerguntarRecalcular(const QString& pergunta);

    int FCodigoEmpresa = 0;
    QDate FDataInicial, FDataFinal, FDataMoeda;
    int FTipoMescla = 1;
    int FOrdem = 1;
    int FCodigoMoeda = 0;
    int FCodigoIdioma = 0;
    QString FContaCtb, FCodCentroCusto, FCodEstab;
    bool FGerarSaldoMoedaFuncional = false;
    bool FFiltroLctoCtbAtivo = false;
    QDate FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb;
    QString FFiltroLctoCtb;
    TnrwReport* FReport = nullptr;
    std::unique_ptr<TMapClientDataSet> FMap;
};
