// Trial-balance result frame over the query's results, headless: tabs per company in code
// order captioned with the branch-1 trade name and reused across runs, the branch and value
// columns the parameters ask for, the refit, and the account ledger opened by class name from
// a double click (a recording class opener), or the notice while the ledger is not installed.
#include "BancoBalancete.h"

#include "workarea/VornCoreWorkArea_U.h"
#include "workarea/VornFMConsultaBalanceteMovimento_U.h"

#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;

// Records what the frame asks the host to open.
class TAbridorGravador : public Nutilform::TnAbridorClassesSemTela
{
public:
    // Answers true so that the frame takes the opening as done, while no window is created; the
    // arguments are kept in call order.
    bool ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList& opcoes) override
    {
        chamadas.push_back({classe, pares, opcoes});
        return true;
    }
    struct Chamada { QString classe; QStringList pares; QVariantList opcoes; };
    std::vector<Chamada> chamadas;
};

// An empty process that the double-click test registers under the ledger's class name. The frame
// needs the name to be registered, and the recorder never creates the object.
class TTesteDPConsultaContaCtb : public TnDMPowerParam {};

// Keeps the order of the tabs and does not trim, so the trailing spaces of a caption are part of
// what the tests compare.
QStringList Captions(const std::vector<TnGerentecxGrid*>& abas)
{
    QStringList l;
    for (auto* a : abas)
        l << a->Caption();
    return l;
}

// Fixture with four companies, 1, 2, 3 and 5, each with entries in January and February 2026.
// Frame builds process and result frame on its first call and runs the same pair again on later
// calls, which is what lets a test see tabs being reused. Dialogs are replaced by a scripted set,
// so a notice can be read back as text.
class FrameBalancete : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        // Started before any process or frame is created by class name, and finished in TearDown
        // after both are gone.
        BibliotecaVornCoreWorkArea().Iniciar();
        SemearEmpresa(3);
        SemearEmpresa(5);
        for (int e : {1, 2, 3, 5})
            ProdutoTeste::Exec("update ESTAB set NOMEFANTASIA = ? where CODIGOEMPRESA = ? and CODIGOESTAB = 1",
                               {QStringLiteral("LOJA %1").arg(e), e});
        // Company 3 loses its trade name, so its tab must read "Empresa 3" without the dash and
        // name that the others carry.
        ProdutoTeste::Exec("update ESTAB set NOMEFANTASIA = null where CODIGOEMPRESA = 3", {});
        for (int e : {1, 2, 3, 5}) {
            // The amount grows with the company code, 100 for company 1 and 500 for company 5, so
            // their figures can be told apart. March gets no entry although the period runs to its
            // end.
            Lancar(e, QDate(2026, 1, 10), 1, 111, 31, QString::number(100 * e));
            Lancar(e, QDate(2026, 2, 10), 2, 112, 31, "5");
        }
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_dialogosAnteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        SetDialogos(m_dialogosAnteriores);
        // The frame was created on top of the process, so it is released first; the library is
        // finished after both.
        m_frm.reset();
        m_dp.reset();
        BibliotecaVornCoreWorkArea().Finalizar();
        BancoBalancete::TearDown();
    }
    // The process with its frame built, then run with these parameters.
    TVornFMConsultaBalanceteMovimento& Frame(const Params& params)
    {
        // Built once per test. A second call keeps the frame, its tabs and the parameters set
        // before, since nothing is cleared here: a test that depends on a parameter has to pass it
        // again or accept the earlier value.
        if (!m_dp) {
            m_dp.reset(Nutilform::CriarDMNovo<TVornDPConsultaBalanceteMovimento>(QStringLiteral("TVornDPConsultaBalanceteMovimento")));
            m_frm.reset(Nutilform::CriarDMNovo<TVornFMConsultaBalanceteMovimento>(m_dp->GetFormClass(), m_dp.get()));
            // EXPECT and not ASSERT: an ASSERT macro returns without a value, which does not
            // compile in a function that returns a reference.
            EXPECT_TRUE(m_frm);
            m_frm->CriarForm();
        }
        TnpqPowerParam& pq = m_dp->npqPowerParam;
        pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
        pq.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 3, 31));
        // Applied after the two dates, so a test may also override the period.
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        m_dp->Executar();
        return *m_frm;
    }
    // Declared before the frame, so that even without TearDown the frame would be destroyed first,
    // members being destroyed in reverse order.
    std::unique_ptr<TVornDPConsultaBalanceteMovimento> m_dp;
    std::unique_ptr<TVornFMConsultaBalanceteMovimento> m_frm;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_dialogosAnteriores;
};

TEST_F(FrameBalancete, AbasPorEmpresaEmOrdemReaproveitadas)
{
    // The companies are asked for as 3, 1, 2 to show that the tabs follow the code and not the
    // order of the parameter.
    TVornFMConsultaBalanceteMovimento& f = Frame({{"pCodigoEmpresa", "3;1;2"}});
    TnGerentecxGrid& g = *f.Gerente();
    EXPECT_EQ(Captions(g.AbasVisiveis()),
              (QStringList{"Empresa 1 - LOJA 1     ", "Empresa 2 - LOJA 2     ", "Empresa 3     "}));
    // The lookup uses the whole caption, trailing spaces included.
    TnGerentecxGrid* aba1 = g.GetDetalhes(QStringLiteral("Empresa 1 - LOJA 1     "));
    ASSERT_NE(aba1, nullptr);
    EXPECT_EQ(aba1->DataSet()->Name, QStringLiteral("Cds1"));
    EXPECT_TRUE(aba1->Banded());
    EXPECT_EQ(f.DicGerentes().size(), 3u);

    // Company 3 is left out this time. Its tab is hidden but kept, which is why the dictionary
    // still holds three entries while two captions are visible.
    Frame({{"pCodigoEmpresa", "2;1"}});
    EXPECT_EQ(g.GetDetalhes(QStringLiteral("Empresa 1 - LOJA 1     ")), aba1);
    EXPECT_EQ(aba1->DataSet(), m_dp->LstCds()->Find("1"));   // re-pointed to the new run's dataset
    EXPECT_EQ(f.DicGerentes().size(), 3u);
    EXPECT_EQ(Captions(g.AbasVisiveis()), (QStringList{"Empresa 1 - LOJA 1     ", "Empresa 2 - LOJA 2     "}));
}

TEST_F(FrameBalancete, ColunaFilialSoComFiliaisRelacionadas)
{
    struct Caso { const char* relacionar; bool filial; };
    for (const Caso& c : {Caso{"0", false}, Caso{"1", true}, Caso{"2", true}, Caso{"3", true}}) {
        TnGerentecxGrid& aba = *Frame({{"pCodigoEmpresa", "1"}, {"pRelacionarEstab", c.relacionar}}).Gerente()->AbasVisiveis().at(0);
        EXPECT_EQ(aba.CamposVisiveis().contains(QStringLiteral("Filial"), Qt::CaseInsensitive), c.filial) << c.relacionar;
        // Without related branches the column also has to leave the list offered for customising,
        // or the user could bring back a column the run did not ask for.
        EXPECT_EQ(aba.CamposCustomizaveis().contains(QStringLiteral("Filial")), c.filial) << c.relacionar;
        EXPECT_FALSE(aba.CamposVisiveis().contains(QStringLiteral("CodigoCentroCusto"), Qt::CaseInsensitive));
    }
}

TEST_F(FrameBalancete, QuebraPorMesSoMovimento)
{
    TnGerentecxGrid& aba = *Frame({{"pCodigoEmpresa", "1"}, {"pQuebrarMovPeriodo", "1"}, {"pTipoConsultaBalancete", "2"}})
                                .Gerente()
                                ->AbasVisiveis()
                                .at(0);
    QStringList valores;
    // The year in the name picks out the monthly columns of whatever kind, so a monthly debit or
    // credit column left visible would show up here and fail the comparison. March is expected
    // although it has no entries: the columns follow the period, not the movement.
    for (const QString& c : aba.CamposVisiveis())
        if (c.contains(QStringLiteral("2026")))
            valores << c.toUpper();
    EXPECT_EQ(valores, (QStringList{"MOVIMENTO012026", "MOVIMENTO022026", "MOVIMENTO032026"}));
    // the refit keeps the parameters' visibility
    aba.GerenteColunas().Visivel(QStringLiteral("DEBITO022026"), true);
    // The debit column was just forced visible by hand; the refit must hide it again, because the
    // parameters asked for movement alone, and must leave the current balance in place.
    aba.Reajustar();
    EXPECT_FALSE(aba.CamposVisiveis().contains(QStringLiteral("DEBITO022026"), Qt::CaseInsensitive));
    EXPECT_TRUE(aba.CamposVisiveis().contains(QStringLiteral("SALDOATUAL"), Qt::CaseInsensitive));
}

TEST_F(FrameBalancete, DuploCliqueAbreORazaoPeloNome)
{
    Nutilform::nRegisterClass<TTesteDPConsultaContaCtb>(QStringLiteral("TVornDPConsultaContaCtb"), Nutilform::TnTipoClasse::Processo);
    auto gravador = std::make_shared<TAbridorGravador>();
    auto anterior = Nutilform::SetAbridorClasses(gravador);
    // Two companies are requested, but the ledger must receive company 5 alone: the code comes
    // from the tab that was clicked, not from the parameter "1;5".
    TVornFMConsultaBalanceteMovimento& f =
        Frame({{"pCodigoEmpresa", "1;5"}, {"pCodigoEstab", "1"}, {"pTipoSaldoCtb", "1"}});
    TnGerentecxGrid* aba5 = f.Gerente()->GetDetalhes(QStringLiteral("Empresa 5 - LOJA 5     "));
    ASSERT_NE(aba5, nullptr);
    TnClientDataSet& ds = *aba5->DataSet();
    int linha = 1;   // 1-based, as the grid counts
    // Counts rows until account 111 is found; the break leaves linha on that row. The counter
    // advances together with the cursor, so the two stay in step.
    for (ds.First(); !ds.Eof(); ds.Next(), ++linha)
        if (ds.FieldByName(QStringLiteral("CodigoConta"))->AsString() == QLatin1String("111"))
            break;
    aba5->DuploCliqueCelula(linha, QStringLiteral("DescrConta"));
    // Opener and class are put back before the first ASSERT, which could leave the test early. The
    // next test depends on the ledger's class not being registered.
    Nutilform::SetAbridorClasses(anterior);
    Nutilform::nUnRegisterClass(QStringLiteral("TVornDPConsultaContaCtb"));
    ASSERT_EQ(gravador->chamadas.size(), 1u);
    EXPECT_EQ(gravador->chamadas[0].classe, QStringLiteral("TVornDPConsultaContaCtb"));
    // The pairs are compared as one text, so their order counts as well as their values, and dates
    // are written day first.
    EXPECT_EQ(gravador->chamadas[0].pares.join(u' ').toStdString(),
              "pCodigoEmpresa=5 pCodigoEstab=1 pDataInicial=01/01/2026 pDataFinal=31/03/2026 pTipoSaldoCtb=1 pContaCtb=111");
    EXPECT_EQ(gravador->chamadas[0].opcoes, (QVariantList{true, true, false, true, -1, -1, false}));
}

TEST_F(FrameBalancete, SemORazaoInstaladoAvisaEmPortugues)
{
    // Precondition: with the class registered the frame would try to open the ledger and the
    // notice would not appear.
    ASSERT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaContaCtb")));
    TVornFMConsultaBalanceteMovimento& f = Frame({{"pCodigoEmpresa", "1"}});
    TnGerentecxGrid* aba = f.Gerente()->AbasVisiveis().at(0);
    aba->DuploCliqueCelula(1, QStringLiteral("DescrConta"));
    EXPECT_EQ(m_dialogos->Mensagens(), QStringList{TVornFMAbasEmpresa::kRazaoIndisponivel});
}

} // namespace
