// Balance-sheet result form without a screen: each half of a two-column row highlighted by its
// own account's type, the side-aware double click that opens the account ledger (or nothing on
// an empty half), the standard layout's account, and one tab per company across runs.
#include "AbridorGravadorTeste.h"
#include "BalancoPatrimonialTeste.h"

#include "workarea/VornFMConsultaBalancoPatrimonial_U.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMcxStyles_U.h"

namespace {

using namespace BalancoPatrimonialTeste;

// The ledger's class name, as the entry library registers it.
class RazaoStub : public TnDMPowerParam
{
};

// Fixture that runs the balance sheet through one process and one form per test, with a recorder
// in place of the class opener. Executar sets layout and companies, runs, and returns the first
// visible tab; clicks on that tab then end up as text in the recorder's list. Repeated calls work
// on the same form, so tabs carry over between runs.
class FMBalanco : public Balanco
{
protected:
    void SetUp() override
    {
        Balanco::SetUp();
        // Both classes stay registered after the test, hence the check before each registration.
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornFMConsultaBalancoPatrimonial")))
            Nutilform::nRegisterClass<TVornFMConsultaBalancoPatrimonial>(QStringLiteral("TVornFMConsultaBalancoPatrimonial"),
                                                                         Nutilform::TnTipoClasse::Form);
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaContaCtb")))
            Nutilform::nRegisterClass<RazaoStub>(QStringLiteral("TVornDPConsultaContaCtb"), Nutilform::TnTipoClasse::Processo);
        m_abridor = std::make_shared<AbridorGravador>();
        // The previous opener is kept so that TearDown can put it back once form and process are
        // gone.
        m_anterior = Nutilform::SetAbridorClasses(m_abridor);
        Plano();
        // a liability account straight under group 2: row 2 pairs synthetic 1.1 with analytic 2.01
        Conta(1, 201, 2, QStringLiteral("2.01"));
        // Dated before the base date of 31/03/2026 that Executar uses, so the new account has
        // movement inside the balance.
        Lancar(1, QDate(2026, 3, 25), 113, 201, Dec("40.00"));
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPConsultaBalancoPatrimonial>(QStringLiteral("TVornDPConsultaBalancoPatrimonial")));
        m_frm.reset(Nutilform::CriarDMNovo<TVornFMConsultaBalancoPatrimonial>(m_dp->GetFormClass(), m_dp.get()));
        m_frm->CriarForm();
    }
    void TearDown() override
    {
        m_frm.reset();
        m_dp.reset();
        Nutilform::SetAbridorClasses(m_anterior);
        Balanco::TearDown();
    }
    // Layout "1" puts assets and liabilities side by side in one row; "0" is the standard layout
    // with one account per row. The base date is fixed, and front() relies on the run leaving at
    // least one tab visible.
    TnGerentecxGrid& Executar(const char* modelo, const char* empresas = "1")
    {
        TnpqPowerParam& p = m_dp->npqPowerParam;
        p.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::fromLatin1(empresas));
        p.Param(QStringLiteral("pDataBase")).SetValue(QStringLiteral("31/03/2026"));
        p.Param(QStringLiteral("pModelo")).SetValue(QString::fromLatin1(modelo));
        ExecutarProcesso(*m_dp, false);
        return *m_frm->Gerente()->AbasVisiveis().front();
    }

    std::shared_ptr<AbridorGravador> m_abridor;
    std::shared_ptr<Nutilform::ITnAbridorClasses> m_anterior;
    std::unique_ptr<TVornDPConsultaBalancoPatrimonial> m_dp;
    std::unique_ptr<TVornFMConsultaBalancoPatrimonial> m_frm;
};

TEST_F(FMBalanco, CadaMetadeRealcadaPeloTipoDaSuaConta)
{
    TnGerentecxGrid& aba = Executar("1");
    TnClientDataSet& ds = *aba.DataSet();
    ds.SetRecNo(2);
    // These two checks pin the pairing the cases rely on: in row 2 the left half is the synthetic
    // 1.1 and the right half the analytic 2.01. If the seeded plan changed, the test would stop
    // here instead of failing on styles.
    ASSERT_EQ(ds.FieldByName(QStringLiteral("AtivoClassifConta"))->AsString(), "1.1");
    ASSERT_EQ(ds.FieldByName(QStringLiteral("PassivoClassifConta"))->AsString(), "2.01");
    const TnEstilo sintetica = nDMcxStyles().cxStyleSintetica;
    // Row 2 needs both answers at once, highlighted on the left and plain on the right, so a style
    // chosen for the whole row would fail. Rows 1 and 4 are asked for while the dataset was placed
    // on row 2, so the style must follow the row number given.
    const struct { int linha; const char* campo; bool realce; } casos[] = {
        {2, "AtivoDescrConta", true},  {2, "AtivoSaldoAtual", true}, {2, "PassivoDescrConta", false},
        {2, "PassivoSaldoAtual", false}, {1, "PassivoDescrConta", true}, {4, "AtivoDescrConta", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(aba.EstiloCelula(c.linha, QLatin1String(c.campo)), c.realce ? sintetica : TnEstilo()) << c.linha << c.campo;
    EXPECT_EQ(m_frm->ModeloBalanco(), 1);
}

TEST_F(FMBalanco, DuploCliqueAbreORazaoDoLadoClicado)
{
    TnGerentecxGrid& aba = Executar("1");
    ASSERT_EQ(aba.DataSet()->RecordCount(), 8);
    // the right half of the last row is empty: nothing opens
    aba.DuploCliqueCelula(8, QStringLiteral("PassivoDescrConta"));
    EXPECT_TRUE(m_abridor->abertos.isEmpty());
    // The start date is the first day of year 1 because a balance sheet has a base date but no
    // start of period, and the branch is empty because none was set. The %1 takes the account.
    const QString razao = QStringLiteral("TVornDPConsultaContaCtb pCodigoEmpresa=1 pCodigoEstab= pContaCtb=%1 "
                                         "pDataInicial=01/01/0001 pDataFinal=31/03/2026");
    // The same row clicked on each side opens different accounts, 201 on the right and 11 on the
    // left; the second is synthetic, so it opens as well. Row 8, which opened nothing on its right
    // half, opens 122 on its left.
    aba.DuploCliqueCelula(2, QStringLiteral("PassivoDescrConta"));
    aba.DuploCliqueCelula(2, QStringLiteral("AtivoDescrConta"));
    aba.DuploCliqueCelula(8, QStringLiteral("AtivoSaldoAtual"));
    EXPECT_EQ(m_abridor->abertos, (QStringList{razao.arg(201), razao.arg(11), razao.arg(122)}));

    m_abridor->abertos.clear();
    TnGerentecxGrid& padrao = Executar("0");
    EXPECT_EQ(m_frm->ModeloBalanco(), 0);
    // Asserted because the click below takes its row number from the cursor that Locate leaves
    // behind.
    ASSERT_TRUE(padrao.DataSet()->Locate(QStringLiteral("CodigoConta"), QStringLiteral("212")));
    padrao.DuploCliqueCelula(padrao.DataSet()->RecNo(), QStringLiteral("DescrConta"));
    EXPECT_EQ(m_abridor->abertos, QStringList{razao.arg(212)});
    // the standard layout paints no half: the synthetic row in its bold 8-point Tahoma
    TnEstilo sintetica = nDMcxStyles().cxStyleSintetica;
    sintetica.fonte = QStringLiteral("Tahoma");
    sintetica.tamanho = 8;
    EXPECT_EQ(padrao.EstiloCelula(1, QStringLiteral("ClassifConta")), sintetica);
}

TEST_F(FMBalanco, DuasExecucoesUmaAbaPorEmpresa)
{
    VornTestKit::SemearEmpresa(Con(), 2);
    TnGerentecxGrid& primeira = Executar("1", "2;1");
    // The address is kept to prove after the second run that the tab is the same object, not a new
    // one with the same caption.
    TnGerentecxGrid* aba1 = &primeira;
    ASSERT_EQ(aba1->Caption().trimmed(), "Empresa 1");
    Executar("0", "1;2");
    QStringList abas;
    // Abas() also returns hidden tabs. "Resultado" is one of them and belongs to no company, so it
    // appears in this list but not in the two entries of DicGerentes.
    for (const TnGerentecxGrid* a : m_frm->Gerente()->Abas())
        abas << a->Caption().trimmed() + (a->Visivel() ? "" : " (oculta)");
    EXPECT_EQ(abas, (QStringList{"Empresa 1", "Empresa 2", "Resultado (oculta)"}));
    EXPECT_EQ(m_frm->DicGerentes().size(), 2u);
    EXPECT_EQ(m_frm->Gerente()->AbasVisiveis().front(), aba1);
    // the new run's data, with its own columns
    EXPECT_NE(aba1->DataSet()->FindField(QStringLiteral("CodigoConta")), nullptr);
    // The second run switches from the side-by-side layout to the standard one on a reused tab, so
    // the columns must be rebuilt, with branch and cost centre hidden.
    for (const char* oculto : {"Filial", "CodigoCentroCusto", "DescrCentroCusto"})
        EXPECT_FALSE(aba1->CamposVisiveis().contains(QLatin1String(oculto))) << oculto;
    EXPECT_TRUE(aba1->CamposVisiveis().contains(QStringLiteral("SaldoAtual")));
}

} // namespace
