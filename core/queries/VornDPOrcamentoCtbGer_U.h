// Monthly budget grid of one company, branch, currency, budget type and year: every account of
// the chart as a row with twelve months (ORCAMENTOCTB) and, under each analytic account, one
// row per cost centre (ORCAMENTOGER). Edits stay in memory, compared with the values as
// loaded, and a save writes them in one transaction so that the stored rows equal the grid.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <memory>
#include <vector>

class TVornDPOrcamentoCtbGer : public TnDMPowerParam
{
public:
    TVornDPOrcamentoCtbGer();
    ~TVornDPOrcamentoCtbGer() override;

    // "SALDO_JANEIRO" ... "SALDO_DEZEMBRO".
    static const QStringList& ColunasMes();
    // The column's loaded value ("ORIG_" + the month column), kept on each row.
    static QString ColunaOriginal(int mes);

    QString PegarVerificaSelecao() override { return QStringLiteral("CODIGOEMPRESA"); }
    QString GetFormClass() override { return QStringLiteral("TVornFPLctoOrcamentoCtbGer"); }
    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // Entry dialog on the current account row / its current cost-centre row.
    void ActLctoCtb();
    void ActLctoGer();
    // Asks, then writes the pending changes and loads again.
    void ActGravar();
    // Drops every pending change and loads again.
    void ActCancelar();
    // A new cost-centre row under the current account row.
    void ActAppendDetail();
    // Writes the pending changes in one transaction (no question, no reload); on a database
    // error nothing is written and every pending change stays.
    void GravarAlteracoes();
    // The company of the parameters uses cost centres.
    bool EmpresaUsaCentroCusto() const;

    TnClientDataSet& CDSLctoCtb() { return *FCdsLctoCtb; }
    TnClientDataSet& CDSLctoGer() { return *FCdsLctoGer; }

private:
    void LerParametros();
    void Carregar();
    void AntesPostGer(TnClientDataSet& ds);
    void AntesExcluirGer(TnClientDataSet& ds);
    void AntesEditarCtb(TnClientDataSet& ds);
    void SetTeveAlteracao();
    // Runs the dialog of that kind; false when cancelled.
    bool AbrirLancamento(int tipo);
    void AplicarLancamento(TnClientDataSet& ds);

    int FCodigoEmpresa = 0, FCodigoEstab = 0, FCodigoMoeda = 0, FCodigoTipoOrca = 0;
    QDate FDataCompet, FCompetIni, FCompetFim;
    Decimal FValorLcto;
    QDate FDataIni, FDataFim;
    bool FEstaEmEdicao = false;
    std::shared_ptr<TnClientDataSetMem> FCdsLctoCtb, FCdsLctoGer;
    TnDatasource FDsLctoCtb, FDsLctoGer;
    // Cost-centre rows deleted since the load: account, cost centre and the months it held.
    struct TnExcluido
    {
        qint64 conta;
        qint64 centro;
        std::vector<int> meses;
    };
    std::vector<TnExcluido> FExcluidos;
};
