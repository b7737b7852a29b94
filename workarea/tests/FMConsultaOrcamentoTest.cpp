// The budget query frames over the real queries on both engines: the managerial frame highlights
// the balance and share cells of a month whose realised value exceeds its budget (synthetic rows
// in their own style), never the budget and realised cells, nor a month at budget or without
// values; the accounting frame never highlights.
#include "OrcamentoTeste.h"

#include "workarea/VornCoreWorkArea_U.h"
#include "workarea/VornFPConsultaOrcamentoGerencial_U.h"

#include "chart/VornCoreChart_U.h"
#include "core/queries/VornDPConsultaOrcamento_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NGerentecxGrid_U.h"

#include <gtest/gtest.h>

namespace {

using namespace OrcamentoTeste;

// Cost centre 10 of accounts 111 and 112 (group 1, debit), branch 1:
//   111: January budget 100, moved 150; February budget 100, moved 100.
//   112: February budget 10, moved 30; nothing in January.
class FMConsultaOrcamento : public OrcamentoTest
{
protected:
    // The base fixture comes up first because the entries and budgets below go into its database;
    // TearDown undoes the steps in reverse.
    void SetUp() override
    {
        OrcamentoTest::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        BibliotecaVornCoreWorkArea().Iniciar();
        ConfigurarCentros();
        struct Mov { qint64 conta; QDate data; const char* valor; };
        for (const Mov& m : {Mov{111, QDate(2026, 1, 10), "150"}, Mov{111, QDate(2026, 2, 10), "100"},
                             Mov{112, QDate(2026, 2, 11), "30"}}) {
            // Lancar returns the key of the new accounting entry, and the managerial row reuses
            // it, so both tables hold the same movement: account m.conta, the same date and the
            // same value. The managerial row adds cost centre 10.
            const qint64 chave = Lancar(1, m.data, 1, m.conta, 22, QString::fromLatin1(m.valor));
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (1, ?, 1, 10, ?, ?, ?, 2)",
                 {chave, m.conta, m.data, Decimal::FromText(QString::fromLatin1(m.valor))});
        }
        // Budgets for the managerial query, given per cost centre.
        Ger(1, 1, 111, 10, jan, "100");
        Ger(1, 1, 111, 10, fev, "100");
        Ger(1, 1, 112, 10, fev, "10");
        // The same three budgets without a cost centre, for the accounting query. The first
        // element names the tuple type, and the braced ones after it are converted to it.
        for (const auto& [conta, d, v] : {std::tuple{111, jan, "100"}, {111, fev, "100"}, {112, fev, "10"}})
            Ctb(1, 1, 0, conta, d, v);
    }
    void TearDown() override
    {
        // The frame was built with a pointer to the process, so it goes first; the libraries are
        // finalised only after both are gone.
        m_frm.reset();
        m_dp.reset();
        BibliotecaVornCoreWorkArea().Finalizar();
        BibliotecaVornCoreChart().Finalizar();
        OrcamentoTest::TearDown();
    }
    // The process class picks the frame through GetFormClass, so one helper serves both queries.
    // The checks are EXPECT and not ASSERT because gtest's fatal assertions need a function
    // returning void. The returned view is meant for use while m_frm is held.
    TnGerentecxGrid& Rodar(const char* classe)
    {
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPConsultaOrcamento>(QLatin1String(classe)));
        EXPECT_TRUE(m_dp);
        m_dp->CriarForm();
        for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, {"pDataInicialOrcado", "01/2026"},
                                           {"pDataFinalOrcado", "02/2026"}, {"pDataInicialRealizado", "01/2026"},
                                           {"pDataFinalRealizado", "02/2026"}, {"pTipoOrcamento", "1"}})
            m_dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(valor));
        m_frm.reset(Nutilform::CriarDMNovo<TnFrmPowerParamCxGrid>(m_dp->GetFormClass(), m_dp.get()));
        EXPECT_TRUE(m_frm);
        m_frm->CriarForm();
        // The run comes after the frame is built, so the frame already exists when the rows
        // arrive.
        ExecutarProcesso(*m_dp, false);
        EXPECT_NE(m_frm->ViewPrincipal(), nullptr);
        return *m_frm->ViewPrincipal();
    }
    // Row of the account (and cost centre; 0 for the account's own row), 1-based; 0 when absent.
    static int Linha(TnClientDataSet& ds, qint64 conta, qint64 centro)
    {
        // FindField tolerates a result without the cost centre column: c is then null and the
        // account alone decides the match. On a hit the cursor stays on the row found.
        TField* c = ds.FindField(QStringLiteral("CodigoCentroCusto"));
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QStringLiteral("ContaCtb"))->AsLargeInt() == conta && (!c || c->AsLargeInt() == centro))
                return ds.RecNo();
        return 0;
    }
    // Declared before m_frm so that, even without TearDown, members destroyed in reverse order
    // release the frame before its process.
    std::unique_ptr<TVornDPConsultaOrcamento> m_dp;
    std::unique_ptr<TnFrmPowerParamCxGrid> m_frm;
};

TEST_F(FMConsultaOrcamento, GerencialRealcaSaldoEPercentualDoMesAcimaDoOrcamento)
{
    TnGerentecxGrid& v = Rodar("TVornDPConsultaOrcamentoGerencial");
    TnClientDataSet& ds = *v.DataSet();
    // The highlight depends on the kind of row: one style for an analytic account, another for a
    // synthetic one.
    const TnEstilo analitica = nDMcxStyles().cxStyleVermelho, sintetica = nDMcxStyles().cxStyleAlterado;
    struct Caso { qint64 conta, centro; const char* campo; bool realce; };
    // Account 111 moved 150 against 100 in January, so balance and share are highlighted; in
    // February 100 against 100 is not above budget. Account 112 moved 30 against 10 in February.
    // Account 1 adds up its children: 150 against 100 in January.
    const Caso casos[] = {
        {111, 10, "SaldoJaneiro", true},      {111, 10, "PercentJaneiro", true},
        {111, 10, "OrcadoJaneiro", false},    {111, 10, "RealizadoJaneiro", false},
        // at budget
        {111, 10, "SaldoFevereiro", false},   {111, 10, "PercentFevereiro", false},
        // over budget in February, no values in January
        {112, 10, "SaldoFevereiro", true},    {112, 10, "SaldoJaneiro", false},
        // the synthetic account 1 over its January budget
        {1, 0, "SaldoJaneiro", true},         {1, 0, "OrcadoJaneiro", false},
    };
    for (const Caso& c : casos) {
        const int linha = Linha(ds, c.conta, c.centro);
        ASSERT_GT(linha, 0) << c.conta << "/" << c.centro;
        // TipoConta is read from the current record, so the cursor has to be on the row under
        // test.
        ds.SetRecNo(linha);
        const bool ehSintetica = ds.FieldByName(QStringLiteral("TipoConta"))->AsString() == QLatin1String("S");
        // The description cell of the same row carries no highlight, so its style serves as the
        // baseline whatever the row's own style is.
        const TnEstilo semRealce = v.EstiloCelula(linha, QStringLiteral("ClassifDescricao"));
        // The expected style is a copy of the baseline with the highlight applied over it, not the
        // bare highlight, so the row's own style takes part in the comparison.
        const TnEstilo esperado = c.realce ? [&] { TnEstilo e = semRealce; e.Aplicar(ehSintetica ? sintetica : analitica); return e; }()
                                           : semRealce;
        EXPECT_EQ(v.EstiloCelula(linha, QLatin1String(c.campo)), esperado) << c.conta << "/" << c.centro << " " << c.campo;
    }
    // The last case leaves the cursor on account 1; this confirms that the loop did take the
    // synthetic branch.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TipoConta"))->AsString(), QStringLiteral("S"));
}

// Uses the same over-budget data as the managerial test, so the lack of highlight comes from the
// frame and not from the figures.
TEST_F(FMConsultaOrcamento, ContabilNuncaRealca)
{
    TnGerentecxGrid& v = Rodar("TVornDPConsultaOrcamentoContabil");
    TnClientDataSet& ds = *v.DataSet();
    for (qint64 conta : {qint64(111), qint64(112), qint64(1)}) {
        const int linha = Linha(ds, conta, 0);
        ASSERT_GT(linha, 0) << conta;
        for (const char* campo : {"SaldoJaneiro", "PercentJaneiro", "SaldoFevereiro", "PercentFevereiro"})
            EXPECT_EQ(v.EstiloCelula(linha, QLatin1String(campo)), v.EstiloCelula(linha, QStringLiteral("ClassifDescricao")))
                << conta << " " << campo;
    }
    ds.SetRecNo(Linha(ds, 111, 0));
    // 150 realised less 100 budgeted leaves 50.00, which proves that the cells compared above do
    // hold an excess.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SaldoJaneiro"))->AsDecimal().ToString(2), QStringLiteral("50.00"));
}

} // namespace
