// The journal-entry query's rows opened in the entry register on both engines, the user's steps
// in the register's form scripted: a deleted entry leaves the list, an edited one is brought in
// line, a new entry based on the current one adds a row and closes the register's form after
// its save; an entry of another company than the logged one is not opened.
#include "LctoCtbTeste.h"

#include "core/queries/VornDPConsultaLcto_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace LctoTeste;

namespace {

// Opens rows of a journal-entry listing in the entry register and checks that the listing follows
// what was done there. SetUp saves two entries and runs the query over them. A test then passes
// the user's steps to NoCadastro, places the cursor on a row and triggers an opening action; the
// steps run against the register's data module while its form would be shown. The handler and the
// external variables are global, so SetUp sets the variables afresh and TearDown puts the former
// handler back.
class ConsultaLctoCadastro : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaLcto")))
            Nutilform::nRegisterClass(TVornDPConsultaLcto::InfoClasse());
        // Global filter values left by earlier use could narrow the listing, and SetUp relies on
        // seeing both entries.
        for (const char* v : {"gFiltroLctoCtb", "gFiltroLctoCtbDataInicial", "gFiltroLctoCtbDataFinal"})
            nDMGlobal().SetExternalVar(QLatin1String(v), QString());
        // Has to match the company of the listed rows, or the opening actions refuse with a
        // message.
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
        TVornDMLctoCtb* dm = Importador();
        // Values are entered as text with a decimal comma. This entry shows as branch F1 and the
        // next one as F2, which lets the tests tell the rows apart.
        Lancar(dm, {{"DATALCTOCTB", "10/01/2026"}, {"VALORLCTOCTB", "100,00"}});
        Lancar(dm, {{"DATALCTOCTB", "12/01/2026"}, {"VALORLCTOCTB", "200,00"}, {"CODIGOESTAB", "2"}});
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPConsultaLcto>(QStringLiteral("TVornDPConsultaLcto")));
        m_dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        m_dp->Executar();
        // The tests reach the entries through First and Last, so anything but two rows would make
        // them meaningless.
        ASSERT_EQ(m_dp->nClientDataSet->RecordCount(), 2);
    }
    void TearDown() override
    {
        // The scripted handler may hold references to locals of the finished test, so it must not
        // stay installed.
        Nutilform::SetTratadorModal(m_anterior);
        // Destroyed here and not with the fixture, so that it is gone before its class is
        // unregistered and the base fixture is torn down.
        m_dp.reset();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPConsultaLcto"));
        LctoCtbFixture::TearDown();
    }
    // The user's steps in the register's form while it is shown.
    void NoCadastro(std::function<void(TVornDMLctoCtb&, Nutilform::TnForm&)> passos)
    {
        // Meant for one call per test: a second would store the first script as the handler to
        // restore. The steps are copied into the handler, which outlives this call.
        m_anterior = Nutilform::SetTratadorModal([passos](TnDM* dm, Nutilform::TnForm* form) {
            auto* lcto = dynamic_cast<TVornDMLctoCtb*>(dm);
            EXPECT_TRUE(lcto && form);
            if (lcto && form)
                passos(*lcto, *form);
            return true;
        });
    }
    QStringList Linhas()
    {
        QStringList l;
        TnClientDataSet& ds = *m_dp->nClientDataSet;
        // The loop ends past the last row, so a test must position the cursor again before it
        // opens another entry.
        for (ds.First(); !ds.Eof(); ds.Next())
            l << QStringLiteral("%1|%2|%3|%4").arg(ds.FieldByName("DATALCTOCTB")->AsDate().toString("dd/MM"),
                                                   ds.FieldByName("VALORLCTOCTB")->AsDecimal().ToString(2),
                                                   ds.FieldByName("APELIDOESTAB")->AsString(), ds.FieldByName("NOMEUSUARIO")->AsString());
        return l;
    }
    std::unique_ptr<TVornDPConsultaLcto> m_dp;
    Nutilform::TnTratadorModal m_anterior;
};

TEST_F(ConsultaLctoCadastro, EntradaExcluidaSaiDaLista)
{
    NoCadastro([](TVornDMLctoCtb& dm, Nutilform::TnForm&) {
        // The register is opened on the chosen entry alone, so Delete cannot hit the other one.
        EXPECT_EQ(dm.nClientDataSet->RecordCount(), 1);
        dm.nClientDataSet->Delete();
        // Delete only changes the dataset in memory; ApplyUpdates writes it to the database. The
        // argument 0 tolerates no errors, and the result is the error count.
        EXPECT_EQ(dm.ApplyUpdates(0), 0);
    });
    m_dp->nClientDataSet->First();
    m_dp->npqPowerParam.ExecutarAction(QStringLiteral("ActAbrirCadastro"));
    EXPECT_EQ(Linhas().size(), 1);
    EXPECT_TRUE(Linhas()[0].startsWith(QStringLiteral("12/01|200.00"))) << Linhas().join(u' ').toStdString();
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Individual")), nullptr);
    // The key used to open the entry must not linger in the selection, where it could affect a
    // later opening.
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CHAVELCTOCTB")));
}

TEST_F(ConsultaLctoCadastro, EntradaAlteradaAcompanhaALinha)
{
    // Starts as the opposite of the expected value, so the check also fails if the steps never
    // ran.
    bool fechou = true;
    NoCadastro([&](TVornDMLctoCtb& dm, Nutilform::TnForm& form) {
        dm.nClientDataSet->Edit();
        dm.Campo(QStringLiteral("VALORLCTOCTB"))->SetText(QStringLiteral("150,00"));
        dm.nClientDataSet->Post();
        EXPECT_EQ(dm.ApplyUpdates(0), 0);
        fechou = form.Eventos().FechamentoPedido();
    });
    m_dp->nClientDataSet->First();
    m_dp->ActAbrirCadastroExecute();
    EXPECT_FALSE(fechou) << "opened on an entry, the register's form stays after a save";
    // The query is not run again in this test; the action itself brought the new value into the
    // row.
    EXPECT_TRUE(Linhas()[0].startsWith(QStringLiteral("10/01|150.00|F1|"))) << Linhas().join(u' ').toStdString();
}

TEST_F(ConsultaLctoCadastro, NovoLancamentoAcrescentaUmaLinhaEFechaOCadastro)
{
    // Each default contradicts its expectation below, so a script that never ran cannot pass.
    struct Visto { QString estado, origem; bool semChave = false, fechouAntes = true, fechouDepois = false; };
    Visto visto;
    NoCadastro([&](TVornDMLctoCtb& dm, Nutilform::TnForm& form) {
        TnClientDataSet& ds = *dm.nClientDataSet;
        visto.estado = ds.State() == dsInsert ? QStringLiteral("inserindo") : QStringLiteral("outro");
        visto.origem = ds.FieldByName(QStringLiteral("CODIGOORIGLCTOCTB"))->AsString();
        visto.semChave = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->IsNull();
        EXPECT_FALSE(dm.AcessoMenu());
        visto.fechouAntes = form.Eventos().FechamentoPedido();
        Preencher(&dm, Valido({{"DATALCTOCTB", "20/01/2026"}, {"VALORLCTOCTB", "75,00"}}));
        ds.Post();
        // Read between Post and ApplyUpdates: the request to close already comes with the Post.
        visto.fechouDepois = form.Eventos().FechamentoPedido();
        EXPECT_EQ(dm.ApplyUpdates(0), 0);
    });
    // The new entry is based on the current row, here the one of 12/01 on branch 2, hence the F2
    // expected below.
    m_dp->nClientDataSet->Last();
    m_dp->actAbrirNovoLctoCtb();
    EXPECT_EQ(visto.estado, QStringLiteral("inserindo"));
    EXPECT_EQ(visto.origem, QStringLiteral("CB"));
    EXPECT_TRUE(visto.semChave);
    EXPECT_FALSE(visto.fechouAntes);
    EXPECT_TRUE(visto.fechouDepois) << "the first save closes the register's form";
    const QStringList l = Linhas();
    ASSERT_EQ(l.size(), 3) << l.join(u' ').toStdString();
    // the nickname of the row it started from, the logged user in upper case
    EXPECT_EQ(l[2], QStringLiteral("20/01|75.00|F2|") + Nutilsessao::NomeUsuario().toUpper());
    // Confirms that the third row was stored as well, not just added to the list.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1")), 3);
}

TEST_F(ConsultaLctoCadastro, CadastroAbertoPeloMenuNaoFechaAoSalvar)
{
    TVornDMLctoCtb* dm = Tela();
    ASSERT_TRUE(dm->AcessoMenu());
    Lancar(dm, {{"DATALCTOCTB", "21/01/2026"}});
    EXPECT_FALSE(dm->Form()->Eventos().FechamentoPedido());
    // The same register now behaves as if opened from the query: a save on menu access leaves the
    // form open, and without it the save asks the form to close.
    dm->SetAcessoMenu(false);
    Lancar(dm, {{"DATALCTOCTB", "22/01/2026"}});
    EXPECT_TRUE(dm->Form()->Eventos().FechamentoPedido());
}

TEST_F(ConsultaLctoCadastro, EmpresaDiferenteDaLogadaNaoAbre)
{
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("2"));
    bool abriu = false;
    NoCadastro([&](TVornDMLctoCtb&, Nutilform::TnForm&) { abriu = true; });
    for (bool novo : {false, true}) {
        // One answer is queued per attempt, since each attempt shows the message once.
        Dialogos().Responder(QStringLiteral("Ok"));
        if (novo)
            m_dp->actAbrirNovoLctoCtb();
        else
            m_dp->ActAbrirCadastroExecute();
    }
    EXPECT_FALSE(abriu);
    ASSERT_EQ(Dialogos().Transcricao().size(), 2u);
    EXPECT_EQ(Dialogos().Transcricao()[0].texto,
              QStringLiteral("A empresa logada difere da empresa que esta tentando acessar os lançamentos contábeis, favor "
                             "alterar a Empresa logada."));
    // A refused opening must leave the listing as it was.
    EXPECT_EQ(Linhas().size(), 2);
}

} // namespace
