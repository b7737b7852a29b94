// Income-statement result form without a screen: a double click on a statement line, or on any
// row of a run with statement lines only, opens nothing; on an account row it opens the ledger of
// that account with the form's company, branches, period and balance type; one tab per company.
#include "AbridorGravadorTeste.h"
#include "ConsultaDRETeste.h"

#include "workarea/VornFMConsultaDRE_U.h"

#include "host/framework/NGerentecxGrid_U.h"

namespace {

using namespace ConsultaDRETeste;

// The ledger's class name, as the entry library registers it.
class RazaoStub : public TnDMPowerParam
{
};

// Fixture that runs the income statement with one process and one form per test and records what a
// double click asks to open. Executar sets a default company and the year 2026, lets the test's
// parameters override them, runs and returns the first visible tab. Later calls reuse the form, so
// its tabs and earlier parameters carry over.
class FMConsultaDRE : public ConsultaDRE
{
protected:
    void SetUp() override
    {
        ConsultaDRE::SetUp();
        for (const auto& info : {Nutilform::ClassInfoDe<TVornFMConsultaDRE>(QStringLiteral("TVornFMConsultaDRE"),
                                                                            Nutilform::TnTipoClasse::Form),
                                 Nutilform::ClassInfoDe<RazaoStub>(QStringLiteral("TVornDPConsultaContaCtb"),
                                                                   Nutilform::TnTipoClasse::Processo)})
            if (!Nutilform::ClasseRegistrada(info.nome))
                Nutilform::nRegisterClass(info);
        m_abridor = std::make_shared<AbridorGravador>();
        m_anterior = Nutilform::SetAbridorClasses(m_abridor);
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPConsultaDRE>(TVornDPConsultaDRE::kClasse));
        m_frm.reset(Nutilform::CriarDMNovo<TVornFMConsultaDRE>(m_dp->GetFormClass(), m_dp.get()));
        m_frm->CriarForm();
    }
    void TearDown() override
    {
        // Form first, then the process it was created on; the previous opener returns once neither
        // can call it.
        m_frm.reset();
        m_dp.reset();
        Nutilform::SetAbridorClasses(m_anterior);
        ConsultaDRE::TearDown();
    }
    TnGerentecxGrid& Executar(const Params& params)
    {
        TnpqPowerParam& p = m_dp->npqPowerParam;
        p.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        p.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
        p.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
        // Set after the defaults, so a pair such as pCodigoEmpresa "1;2" replaces the single
        // company above.
        for (const auto& [a, v] : params)
            p.Param(QLatin1String(a)).SetValue(v);
        ExecutarProcesso(*m_dp, false);
        return *m_frm->Gerente()->AbasVisiveis().front();
    }
    // Double-clicks every row of the tab.
    void ClicarTodas(TnGerentecxGrid& aba)
    {
        // Grid rows count from 1, so the last one equals the record count. An empty dataset gives
        // no click.
        for (int linha = 1; linha <= aba.DataSet()->RecordCount(); ++linha)
            aba.DuploCliqueCelula(linha, QStringLiteral("DESCRCONTADRE"));
    }

    std::shared_ptr<AbridorGravador> m_abridor;
    std::shared_ptr<Nutilform::ITnAbridorClasses> m_anterior;
    std::unique_ptr<TVornDPConsultaDRE> m_dp;
    std::unique_ptr<TVornFMConsultaDRE> m_frm;
};

TEST_F(FMConsultaDRE, DuploCliqueSoNasContas)
{
    TnGerentecxGrid& aba = Executar({{"pCodigoEstab", "1"}, {"pTipoSaldo", "0"}});
    ClicarTodas(aba);
    const QString razao = QStringLiteral("TVornDPConsultaContaCtb pCodigoEmpresa=1 pCodigoEstab=1 pContaCtb=%1 "
                                         "pDataInicial=01/01/2026 pDataFinal=31/12/2026 pTipoSaldoCtb=0");
    // All rows were clicked, so two entries mean that two rows are accounts, 311 and 1, in grid
    // order, and that the statement lines opened nothing.
    EXPECT_EQ(m_abridor->abertos, (QStringList{razao.arg(311), razao.arg(1)}));
    EXPECT_TRUE(aba.CamposVisiveis().contains(QStringLiteral("SALDOATUAL")));
    EXPECT_FALSE(aba.CamposVisiveis().contains(QStringLiteral("STYLE")));

    // Emptied so that the check below sees the clicks of the second run alone.
    m_abridor->abertos.clear();
    // With statement lines only, no row has an account behind it, and clicking them all must leave
    // the list empty.
    ClicarTodas(Executar({{"pGerarSomenteContasSinteticas", "1"}}));
    EXPECT_TRUE(m_abridor->abertos.isEmpty()) << m_abridor->abertos.join(u'\n');
}

TEST_F(FMConsultaDRE, UmaAbaPorEmpresaEntreExecucoes)
{
    // The canned rows are keyed by company and start date, here company 2 and 01/01/2026, the
    // default start set in Executar. This gives company 2 data of its own for the run with both
    // companies.
    ProdutorDRE::linhas[QStringLiteral("2|01012026")] = kAno;
    Executar({{"pCodigoEmpresa", "1;2"}});
    Executar({{"pCodigoEmpresa", "2"}});
    QStringList abas;
    for (const TnGerentecxGrid* a : m_frm->Gerente()->Abas())
        abas << a->Caption() + (a->Visivel() ? "" : " (oculta)");
    // The captions are not trimmed, so the six spaces before "(oculta)" are five from the caption
    // and one from the suffix. The tab of company 2, the one still in use, stands before the
    // hidden tab of company 1, which is kept and still counts in DicGerentes.
    EXPECT_EQ(abas, (QStringList{"Empresa 2     ", "Empresa 1      (oculta)", "Resultado (oculta)"}));
    EXPECT_EQ(m_frm->DicGerentes().size(), 2u);
}

} // namespace
