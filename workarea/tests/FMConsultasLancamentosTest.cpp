// The entry and balance result frames over their real processes, headless, on both engines: the
// journal-entry frame's footer and group sums and its double click (a group row opens nothing,
// an entry row runs the query's "ActAbrirCadastro"), the ledger's cell styles and "Editar", the
// closings frame without footer, and the recalculation's notice and its red rows from one
// million pending entries.
#include "BancoBalancete.h"

#include "workarea/VornCoreWorkArea_U.h"
#include "workarea/VornFMConsultaContaCtb_U.h"
#include "workarea/VornFMConsultaLctoctb_U.h"
#include "workarea/VornFMConsultaLctoGer_U.h"
#include "workarea/VornFMConsultaZeramentosContabeis_U.h"
#include "workarea/VornFMRecalcularSaldoCtbHistorico_U.h"

#include "core/processing/VornDPConsultaZeramentosContabeis_U.h"
#include "core/processing/VornDPRecalcularSaldoCtbHistorico_U.h"
#include "core/queries/VornDPConsultaLcto_U.h"
#include "core/queries/VornDPConsultaLctoGer_U.h"
#include "entry/ledger/VornDPConsultaContaCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFisFraMsgInfo_U.h"
#include "host/framework/Nutilform_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

// Compared character by character with the dialog's text, so spelling and accents must stay as the
// process writes them.
const QString kEmpresaLogada = QStringLiteral(
    "A empresa logada difere da empresa que esta tentando acessar os lançamentos contábeis, favor alterar a Empresa logada.");

class FramesLancamentos : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        BibliotecaVornCoreWorkArea().Iniciar();
        // Frame creates processes by class name, which works only for names already registered.
        Registrar<TVornDPConsultaContaCtb>("TVornDPConsultaContaCtb");
        Registrar<TVornDPConsultaZeramentosContabeis>("TVornDPConsultaZeramentosContabeis");
        Registrar<TVornDPRecalcularSaldoCtbHistorico>("TVornDPRecalcularSaldoCtbHistorico");
        // Under this policy a dialog without a prepared answer counts as a failure, which TearDown
        // looks for. The previous dialogs are kept so that they can be put back.
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        // These variables live in the global module and outlast a test, so a filter left by an
        // earlier one could change which entries are listed.
        for (const char* v : {"gFiltroLctoCtb", "gFiltroLctoCtbDataInicial", "gFiltroLctoCtbDataFinal"})
            nDMGlobal().SetExternalVar(QLatin1String(v), QString());
        // the logged company is another one: opening an entry stops at the company check
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("2"));
        // The third argument is the branch: branch 1 gets 100.10 and 300.30, branch 2 gets 20.20,
        // 420.60 in all. The first two entries debit account 111 and the last credits it, so its
        // balance goes from 120.30 debit to 180.00 credit.
        Lancar(1, QDate(2026, 1, 10), 1, 111, 31, "100.10");
        Lancar(1, QDate(2026, 1, 11), 2, 111, 31, "20.20");
        Lancar(1, QDate(2026, 1, 12), 1, 31, 111, "300.30");
    }
    void TearDown() override
    {
        // Read before the old dialogs return, this catches any message that a test did not
        // foresee, even where the test itself checks no transcript.
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        SetDialogos(m_anteriores);
        // The frame holds a pointer to the process, so it is released first, and both go before
        // the library is finalised.
        m_frm.reset();
        m_dp.reset();
        BibliotecaVornCoreWorkArea().Finalizar();
        BancoBalancete::TearDown();
    }
    // The registry outlasts a single fixture and SetUp runs for each test, so a name already there
    // is left alone.
    template<class T> static void Registrar(const char* classe)
    {
        if (!Nutilform::ClasseRegistrada(QLatin1String(classe)))
            Nutilform::nRegisterClass<T>(QLatin1String(classe), Nutilform::TnTipoClasse::Processo);
    }
    // The process with its form model, run with `params`, and its frame built as the host does.
    template<class P, class F> F& Frame(const char* classe, const Params& params)
    {
        // The class name decides the process, and the process in turn names its frame through
        // GetFormClass; F is the type that the frame is expected to have.
        m_dp.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(QLatin1String(classe)));
        EXPECT_TRUE(m_dp);
        m_dp->CriarForm();
        TnpqPowerParam& pq = m_dp->npqPowerParam;
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        // With no parameters the process is created but not run. The closings and recalculation
        // tests rely on this, and the recalculation grid has its two rows even so.
        if (!params.empty())
            m_dp->Executar();
        // Here the frame is built after the run, so it has to show rows that the process already
        // holds.
        m_frm.reset(Nutilform::CriarDMNovo<TnFrmPowerParamCxGrid>(m_dp->GetFormClass(), m_dp.get()));
        EXPECT_TRUE(dynamic_cast<F*>(m_frm.get())) << m_dp->GetFormClass().toStdString();
        m_frm->CriarForm();
        return *dynamic_cast<F*>(m_frm.get());
    }
    // Compares as text, so a number such as 0 and a formatted balance such as "180,00C" can both
    // be looked up. It returns the 1-based record number and leaves the cursor there, or -1 when
    // nothing matches, which is why callers assert a value above 0.
    int Linha(TnClientDataSet& ds, const char* campo, const QVariant& valor)
    {
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QLatin1String(campo))->AsString() == valor.toString())
                return ds.RecNo();
        return -1;
    }
    // Declared before m_frm, so that reverse destruction also releases the frame first.
    std::unique_ptr<TnDMPowerParam> m_dp;
    std::unique_ptr<TnFrmPowerParamCxGrid> m_frm;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST_F(FramesLancamentos, LancamentosSomadosNoRodapeEPorGrupo)
{
    // The period covers all of January, so the three entries of SetUp are listed.
    auto& f = Frame<TVornDPConsultaLcto, TVornFMConsultaLctoctb>(
        "TVornDPConsultaLcto", {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}});
    TnGerentecxGrid* v = f.ViewPrincipal();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Opcoes().rodape);
    EXPECT_TRUE(v->Opcoes().rodapeAoAgrupar);
    EXPECT_FALSE(v->Opcoes().multiplosResumos);
    EXPECT_TRUE(v->GravarCfgGrid());
    // 100.10 + 20.20 + 300.30 = 420.60.
    EXPECT_EQ(v->SomaRodape(QStringLiteral("VALORLCTOCTB")).ToString(2), QStringLiteral("420.60"));
    // The entry key is a number too, but adding keys means nothing, so that column must have no
    // total.
    EXPECT_FALSE(v->TemSomaRodape(QStringLiteral("CHAVELCTOCTB")));
    v->AgruparPor(QStringLiteral("APELIDOESTAB"));
    // Branch 1 gives 100.10 + 300.30 = 400.40 and branch 2 its single 20.20. Joining the group's
    // text with its sum checks the order, the labels and the totals in one comparison.
    QStringList grupos;
    for (const TnGrupoGrid& g : v->Grupos())
        grupos << g.texto + u'=' + v->SomaGrupo(g, QStringLiteral("VALORLCTOCTB")).ToString(2);
    EXPECT_EQ(grupos, (QStringList{"F1=400.40", "F2=20.20"}));

    // a group row opens nothing; an entry row runs "ActAbrirCadastro" (here refused by the company check)
    v->DuploCliqueCelula(0, QStringLiteral("HISTORICO"));
    // The row argument is the 1-based record number, so 0 matches no record and stands for a group
    // row. No answer has been queued yet, so a dialog here would also count as a failure.
    EXPECT_TRUE(m_dialogos->Transcricao().empty());
    // The answer has to be queued before the click, because the message appears while the click is
    // being handled.
    m_dialogos->Responder(QStringLiteral("Ok"));
    v->DuploCliqueCelula(2, QStringLiteral("HISTORICO"));
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, kEmpresaLogada);
    // The click also moved the process's data set to the clicked record, which is the one that the
    // action works on.
    EXPECT_EQ(m_dp->nClientDataSet->RecNo(), 2);
}

// Managerial lines of the three entries (110: 100.10 and 20.20, 120: 300.30) and a closing of
// 110 (5.00): grouped by cost centre, each footer sums its rows, the closing's too.
TEST_F(FramesLancamentos, LancamentosGerenciaisSomadosPorCentroDeCusto)
{
    // Registered here and not in SetUp because only this test uses the managerial query.
    Registrar<TVornDPConsultaLctoGer>("TVornDPConsultaLctoGer");
    // Account and date are copied from the accounting entry with that key, so keys 1 to 3 must be
    // the three entries of SetUp in their order. The placeholders are filled in the order centre,
    // value, key.
    for (auto [chave, centro, valor] : {std::tuple{1, 110, "100.10"}, {2, 110, "20.20"}, {3, 120, "300.30"}})
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) select 1, CHAVELCTOCTB, 1, ?, CONTACTBDEB, DATALCTOCTB, ?, 2 from LCTOCTB "
             "where CHAVELCTOCTB = ?",
             {centro, Decimal::FromText(QString::fromLatin1(valor)), chave});
    // The closing is stored as a positive 5 with nature -1. The totals below add it and do not
    // subtract it, so the nature does not affect the footer.
    Exec("insert into ZERAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER, "
         "VALORZERAGER, ORIGEMDADO) values (1, 1, ?, 110, 31, -1, 5, 1)",
         {QDate(2026, 1, 31)});
    auto& f = Frame<TVornDPConsultaLctoGer, TVornFMConsultaLctoGer>(
        "TVornDPConsultaLctoGer", {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}});
    TnGerentecxGrid* v = f.ViewPrincipal();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Opcoes().rodape);
    // 420.60 from the entries plus 5.00 from the closing.
    EXPECT_EQ(v->SomaRodape(QStringLiteral("VALORLCTOGER")).ToString(2), QStringLiteral("425.60"));
    v->AgruparPor(QStringLiteral("CODIGOCENTROCUSTO"));
    QStringList grupos;
    for (const TnGrupoGrid& g : v->Grupos())
        grupos << g.texto + u'=' + v->SomaGrupo(g, QStringLiteral("VALORLCTOGER")).ToString(2);
    // Centre 110 has 100.10 + 20.20 + 5.00 = 125.30; centre 120 has only 300.30.
    EXPECT_EQ(grupos.join(u' ').toStdString(), "110=125.30 120=300.30");

    // a group row opens nothing; the closing row (key 0) runs "ActAbrirCadastro", here refused by
    // the company check
    v->DuploCliqueCelula(0, QStringLiteral("HISTORICO"));
    EXPECT_TRUE(m_dialogos->Transcricao().empty());
    m_dialogos->Responder(QStringLiteral("Ok"));
    // The closing has no accounting entry behind it and shows key 0, which tells it apart from the
    // rows with keys 1 to 3.
    const int fechamento = Linha(*m_dp->nClientDataSet, "CHAVELCTOCTB", 0);
    v->DuploCliqueCelula(fechamento, QStringLiteral("HISTORICO"));
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, kEmpresaLogada);
}

TEST_F(FramesLancamentos, RazaoComSaldoDeNaturezaContrariaEmVermelho)
{
    auto& f = Frame<TVornDPConsultaContaCtb, TVornFMConsultaContaCtb>(
        "TVornDPConsultaContaCtb", {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"},
                                    {"pContaCtb", "111"}, {"pOrdem", "2"}});
    TnGerentecxGrid* v = f.ViewPrincipal();
    ASSERT_NE(v, nullptr);
    TnClientDataSet& ds = *m_dp->nClientDataSet;
    const TnDMcxStyles& s = nDMcxStyles();
    // The rows are found by their displayed text, so the spacing inside the account heading has to
    // match what the process writes.
    const int cabecalho = Linha(ds, "HISTORICO", QStringLiteral("Conta: 111 - 1.1.01   CAIXA"));
    const int abertura = Linha(ds, "HISTORICO", QStringLiteral("Saldo anterior..."));
    // The first two debits bring the balance to 120,30D; the credit of 300.30 turns it into 120.30
    // - 300.30 = -180.00, shown as 180,00C. A credit balance on a debit account is the contrary
    // nature that must stand out.
    const int credora = Linha(ds, "VALORSALDOCTB", QStringLiteral("180,00C"));
    const int devedora = Linha(ds, "VALORSALDOCTB", QStringLiteral("120,30D"));
    ASSERT_GT(cabecalho, 0);
    ASSERT_GT(abertura, 0);
    ASSERT_GT(credora, 0) << "100,10 + 20,20 - 300,30 on a debit account";
    ASSERT_GT(devedora, 0);
    // The expected heading style starts from the row's own style and puts the heading style over
    // it, in that order.
    TnEstilo semConta = Nutilestilo::EstiloNaLinha(ds, cabecalho);
    semConta.Aplicar(s.cxStyleSemConta);
    EXPECT_EQ(v->EstiloCelula(cabecalho, QStringLiteral("HISTORICO")), semConta);
    // Builds the same kind of layered style for other rows: the row's own style first, then e over
    // it.
    auto sobreLinha = [&](int linha, const TnEstilo& e) {
        TnEstilo r = Nutilestilo::EstiloNaLinha(ds, linha);
        r.Aplicar(e);
        return r;
    };
    EXPECT_EQ(v->EstiloCelula(abertura, QStringLiteral("VALORSALDOCTB")), sobreLinha(abertura, s.cxStyleSaldoAnterior));
    // Here the red style is expected alone and not layered over the row's style, unlike the
    // heading and the opening balance. The next check shows that it stays in the balance cell and
    // does not spread along the row.
    EXPECT_EQ(v->EstiloCelula(credora, QStringLiteral("VALORSALDOCTB")), s.cxStyleVermelho);
    EXPECT_EQ(v->EstiloCelula(credora, QStringLiteral("HISTORICO")), Nutilestilo::EstiloNaLinha(ds, credora));
    // 120,30D agrees with the account's nature, so the balance cell keeps the plain row style.
    EXPECT_EQ(v->EstiloCelula(devedora, QStringLiteral("VALORSALDOCTB")), Nutilestilo::EstiloNaLinha(ds, devedora));
    // a double click runs the ledger's "Editar", whatever the row
    m_dialogos->Responder(QStringLiteral("Ok"));
    // Unlike the journal-entry frame, where the click returns normally after the message, the
    // ledger's refusal leaves the click as an EAbort, so the test has to expect it.
    EXPECT_THROW(v->DuploCliqueCelula(credora, QStringLiteral("HISTORICO")), EAbort);
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, kEmpresaLogada);
}

TEST_F(FramesLancamentos, ZeramentosSemRodapeNemCustomizacaoRapida)
{
    // The process is not run; the options and the data set link must be in place as soon as the
    // frame is built.
    auto& f = Frame<TVornDPConsultaZeramentosContabeis, TVornFMConsultaZeramentosContabeis>("TVornDPConsultaZeramentosContabeis", {});
    TnGerentecxGrid* v = f.ViewPrincipal();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->Opcoes().rodape);
    EXPECT_FALSE(v->Opcoes().customizacaoRapida);
    // The same object and not a copy, so the grid follows whatever the process loads later.
    EXPECT_EQ(v->DataSet(), m_dp->nClientDataSet.get());
}

TEST_F(FramesLancamentos, RecalculoComAvisoEMilhaoEmVermelho)
{
    // Clears the rows already in the table, so that the grid has exactly two and row numbers 1 and
    // 2 are known.
    Exec("delete from EMPRESASALDOCTBHIST");
    // One below the limit and one exactly on it: 999999 must stay plain and 1000000 must turn red,
    // so the limit itself is included.
    Exec("insert into EMPRESASALDOCTBHIST (CODIGOEMPRESA, QTDLCTOCTB) values (1, 999999), (2, 1000000)");
    auto& f = Frame<TVornDPRecalcularSaldoCtbHistorico, TVornFMRecalcularSaldoCtbHistorico>("TVornDPRecalcularSaldoCtbHistorico", {});
    ASSERT_NE(f.Info(), nullptr);
    // The first check ties the panel to the class's own text, the second makes sure that this text
    // explains the red rows.
    EXPECT_EQ(f.Info()->TextoInfo(), TVornFMRecalcularSaldoCtbHistorico::TextoInfo());
    EXPECT_TRUE(f.Info()->TextoInfo().contains(QStringLiteral("As empresas com destaque em vermelho")));
    TnGerentecxGrid* v = f.ViewPrincipal();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->DataSet()->RecordCount(), 2);
    const TnEstilo vermelho = nDMcxStyles().cxStyleVermelho;
    for (int linha : {1, 2})
        for (const char* campo : {"CODIGOEMPRESA", "NOMEEMPRESA", "QTDLCTOCTB"}) {
            // The process's style field may add to the cell's style, so only bold and colour are
            // compared. Three columns are tried because the whole row is to be red, not just the
            // count.
            const TnEstilo e = v->EstiloCelula(linha, QLatin1String(campo));
            EXPECT_EQ(e.negrito && e.cor == vermelho.cor, linha == 2) << linha << campo;
        }
    // the frame's own rule alone, without the process's style field
    TnClientDataSet& ds = *v->DataSet();
    for (int linha : {1, 2}) {
        // The handler receives a field and not a row number, so the record has to be made current
        // first.
        ds.SetRecNo(linha);
        TnEstilo e;
        f.DoOnGetContentStyle(*v, ds.FieldByName(QStringLiteral("QTDLCTOCTB")), e);
        // Starting from an empty style and with nothing else layered in, the result can be
        // compared whole: exactly the red style for row 2 and not for row 1.
        EXPECT_EQ(e == vermelho, linha == 2) << linha;
    }
}

} // namespace
