// Account definitions of a standard plan and of a company: the kind of account each role takes,
// the roles one account at most plays (named by caption on a screen, by number headless), the
// roles that repeat, a company's accounts of the standard range refused, the histories following
// the role, the calculated process type and the check of the current row that F6 opens.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDMDefPlanoEspec_U.h"
#include "core/plan/VornDMDefPlanoPadrao_U.h"
#include "core/plan/VornRegistroCadastrosGemeos_U.h"
#include "core/plan/VornRegistroUtilitariosPlano_U.h"
#include "core/plan/WoconstsCadastrosGemeos_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QDate>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

/* Fixture
     standard plan 1, band 1..5000: 100 synthetic, 101 and 102 analytic
     company 1 follows plan 1: 4000, 6000 and 6001 analytic, 6002 synthetic
*/
class DefinicaoContas : public BancoPlanoPadrao
{
protected:
    // Prepares the base first, registers both class groups and only then starts the library. The
    // rows go in parents first: the plan, its accounts, the company that points to plan 1, and the
    // company's accounts.
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        RegistrarCadastrosGemeos(m_biblioteca);
        RegistrarUtilitariosPlano(m_biblioteca);
        m_biblioteca.Iniciar();
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'P', 1, 5000)");
        // TIPOCONTA 1 is synthetic and 2 analytic. Only the first element spells std::pair, which
        // fixes the element type for the plain braces after it.
        for (auto [conta, tipo] : {std::pair{100, 1}, {101, 2}, {102, 2}})
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, 'C')",
                 {conta, tipo, QString::number(conta)});
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (1, 1, ?, ?)",
             {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        // 4000 falls inside the plan's band of 1 to 5000 on purpose, so that it can be refused;
        // the 6000s lie above it and stay free for the company.
        for (auto [conta, tipo] : {std::pair{4000, 2}, {6000, 2}, {6001, 2}, {6002, 1}})
            Conta(1, conta, tipo, QString::number(conta));
    }
    // Undoes SetUp in reverse. The two registers are released here because the fixture object, and
    // so its unique_ptr members, outlives TearDown; left alone, they would be destroyed after the
    // library was finalized.
    void TearDown() override
    {
        m_padrao.reset();
        m_espec.reset();
        Nutilform::DestruirTodosDM();
        m_biblioteca.Finalizar();
        BancoPlanoPadrao::TearDown();
    }
    // Opened on first use and then kept, so every call within a test works on the same dataset and
    // sees the rows defined before. Definir recognises the standard register by comparing with
    // this pointer.
    TVornDMDefPlano* Padrao()
    {
        if (!m_padrao)
            m_padrao = Abrir<TVornDMDefPlanoPadrao>(QStringLiteral("TVornDMDefPlanoPadrao"));
        return m_padrao.get();
    }
    TVornDMDefPlano* Espec()
    {
        if (!m_espec)
            m_espec = Abrir<TVornDMDefPlanoEspec>(QStringLiteral("TVornDMDefPlanoEspec"));
        return m_espec.get();
    }
    // A new definition (histories 1 and 2 for roles 1 to 3), posted and applied; the refusal and its field.
    QString Definir(TVornDMDefPlano* dm, qint64 conta, int papel, QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm->nClientDataSet.get();
        const QString erro = Erro([&] {
            ds->Append();
            ds->FieldByName("CONTACTB")->SetValue(conta);
            ds->FieldByName("TIPOCONTA")->SetValue(papel);
            // Only the standard register has its plan typed in. The company is not set here, yet
            // the company's rows are expected to carry code 1.
            if (dm == m_padrao.get())
                ds->FieldByName("CODIGOPADRAO")->SetValue(1);
            if (papel >= 1 && papel <= 3) {
                ds->FieldByName("CODIGOHISTCTBDEB")->SetValue(1);
                ds->FieldByName("CODIGOHISTCTBCRED")->SetValue(2);
            }
            ds->Post();
            // A nonzero result becomes an exception, so a row that was posted but not written is
            // also returned as a refusal instead of passing for success.
            if (dm->ApplyUpdates(0) != 0)
                throw Exception(QStringLiteral("não gravado"));
        }, campo);
        if (!erro.isEmpty()) {
            // A refusal can leave the row still being edited or already posted but not applied.
            // Cancel covers the first state and CancelUpdates the second; otherwise the refused
            // row would stay in the shared dataset and disturb the next definition.
            if (ds->State() != dsBrowse)
                ds->Cancel();
            ds->CancelUpdates();
        }
        return erro;
    }

    TnBiblioteca m_biblioteca{QStringLiteral("TesteDefinicaoContas")};
    std::unique_ptr<TVornDMDefPlanoPadrao> m_padrao;
    std::unique_ptr<TVornDMDefPlanoEspec> m_espec;
};

TEST_F(DefinicaoContas, TipoDaContaPorPapel)
{
    // Named after the kind that is refused: titulo is expected when a synthetic account is given,
    // analitica when an analytic one is. An account that does not exist, 999, gets the same
    // message as one of the wrong kind.
    const QString titulo = Woconsts::VornSDefPlanoPadraoNaoContaTituto();
    const QString analitica = Woconsts::VornSDefPlanoPadraoNaoContaAnalitica();
    struct Caso { qint64 conta; int papel; QString erro; };
    const Caso casos[] = {
        {100, 6, ""}, {101, 6, analitica}, {999, 6, analitica},
        {100, 1, titulo}, {100, 2, titulo}, {100, 3, titulo}, {999, 1, titulo},
        {101, 1, ""}, {101, 2, ""}, {101, 3, ""},
        {100, 12, titulo},   // a role brought by other ways, checked as 1 to 3
        {100, 4, ""}, {101, 5, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.conta) + " papel " + std::to_string(c.papel));
        QString campo;
        EXPECT_EQ(Definir(Padrao(), c.conta, c.papel, &campo), c.erro);
        if (!c.erro.isEmpty())
            EXPECT_EQ(campo, "CONTACTB");
    }
}

TEST_F(DefinicaoContas, PapeisDeUmaContaSoEPapeisQueSeRepetem)
{
    // Each of these roles is given to both 101 and 102, and the second account must be accepted as
    // well.
    for (int papel : {3, 7, 26, 27, 28}) {
        SCOPED_TRACE(papel);
        EXPECT_EQ(Definir(Padrao(), 101, papel), "");
        EXPECT_EQ(Definir(Padrao(), 102, papel), "");
    }
    EXPECT_EQ(Definir(Padrao(), 101, 1), "");
    QString campo;
    // headless the role is named by its number
    EXPECT_EQ(Definir(Padrao(), 102, 1, &campo), Format(Woconsts::VornSDefPlanoPadraoTipoContaCad(), {"1"}));
    EXPECT_EQ(campo, "TIPOCONTA");
    // the same account again is a key conflict, not a second account
    const QString conflito = Definir(Padrao(), 101, 1);
    // The wording of a key conflict is not pinned down; the test asks only for a refusal that is
    // not the message about another account.
    EXPECT_FALSE(conflito.isEmpty());
    EXPECT_FALSE(conflito.contains("Já existe outra conta"));
    // on a screen, by its caption
    Padrao()->CriarForm();
    // The same attempt as before, 102 in role 1 while 101 holds it. Creating the form is what
    // changes the name in the message, so the headless check has to come first.
    EXPECT_EQ(Definir(Padrao(), 102, 1),
              Format(Woconsts::VornSDefPlanoPadraoTipoContaCad(), {"Balancete Simulado e Zeramento - Lucro"}));
    EXPECT_EQ(Linhas("select CONTACTB, TIPOCONTA from DEFPLANOPADRAO where TIPOCONTA = 1"), "101,1");
}

TEST_F(DefinicaoContas, EmpresaNaoDefineContaDaFaixaPadrao)
{
    QString campo;
    // 4000 exists and is analytic, so only its place in the band can explain the refusal.
    EXPECT_EQ(Definir(Espec(), 4000, 7, &campo), Woconsts::VornSDefPlanoEspecNaoPlanoPadrao());
    EXPECT_EQ(campo, "CONTACTB");
    EXPECT_EQ(Definir(Espec(), 6000, 7), "");
    EXPECT_EQ(Definir(Espec(), 6002, 1), Woconsts::VornSDefPlanoEspecNaoContaTitulo());
    EXPECT_EQ(Definir(Espec(), 6001, 4), "");
    // 6001 already holds role 4, so 6000 is refused it. That 6000 holds role 7 is no obstacle in
    // itself, since one account may play several roles.
    EXPECT_EQ(Definir(Espec(), 6000, 4), Format(Woconsts::VornSDefPlanoespecTipoContaCad(), {"4"}));
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, TIPOCONTA from DEFPLANOESPEC order by 2, 3"), "1,6000,7;1,6001,4");
}

TEST_F(DefinicaoContas, HistoricosSeguemOPapel)
{
    TVornDMDefPlano* dm = Padrao();
    dm->CriarForm();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    ds->FieldByName("CODIGOPADRAO")->SetValue(1);
    ds->FieldByName("CONTACTB")->SetValue(101);
    ds->FieldByName("TIPOCONTA")->SetValue(1);
    ds->FieldByName("CODIGOHISTCTBDEB")->SetValue(1);
    ds->FieldByName("CODIGOHISTCTBCRED")->SetValue(2);
    for (const char* h : {"CODIGOHISTCTBDEB", "CODIGOHISTCTBCRED"}) {
        EXPECT_TRUE(dm->Form()->EstadoCampo(h).habilitado) << h;
        EXPECT_TRUE(ds->FieldByName(h)->Required) << h;
    }
    // The row is still unposted when its role goes from 1 to 4. The histories 1 and 2 typed above
    // must be emptied, not merely disabled, or they would be saved with a role that takes none.
    ds->FieldByName("TIPOCONTA")->SetValue(4);
    for (const char* h : {"CODIGOHISTCTBDEB", "CODIGOHISTCTBCRED"}) {
        EXPECT_FALSE(dm->Form()->EstadoCampo(h).habilitado) << h;
        EXPECT_FALSE(ds->FieldByName(h)->Required) << h;
        EXPECT_TRUE(ds->FieldByName(h)->IsNull()) << h;
    }
    ds->Post();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    EXPECT_EQ(Linhas("select TIPOCONTA, CODIGOHISTCTBDEB, CODIGOHISTCTBCRED from DEFPLANOPADRAO"), "4,-,-");
}

// Opens processes headless and keeps what the last one showed.
struct AbridorAnotado : Nutilform::TnAbridorClassesSemTela
{
    // Each pair is split at its first equals sign, so "a=b=c" gives the name "a" and the value
    // "b=c". The text is replaced on every call and copied out before the process is destroyed.
    bool ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList&) override
    {
        std::unique_ptr<TnDMPowerParam> p(Nutilform::CriarDMNovo<TnDMPowerParam>(classe));
        p->ConfigurarSemTela();
        for (const QString& par : pares)
            p->npqPowerParam.Param(par.section('=', 0, 0)).SetValue(par.section('=', 1));
        ExecutarProcesso(*p, false);
        texto = pares.join(' ') + '\n' + p->Tree().Texto();
        return true;
    }
    QString texto;
};

TEST_F(DefinicaoContas, TipoDeProcessoEVerificacaoDaLinhaAtual)
{
    auto abridor = std::make_shared<AbridorAnotado>();
    // The previous opener is kept so that it can be put back at the end; the test holds its own
    // pointer to the new one to read its text.
    const auto anterior = Nutilform::SetAbridorClasses(abridor);
    ASSERT_EQ(Definir(Padrao(), 101, 7), "");
    ASSERT_EQ(Definir(Espec(), 6000, 4), "");
    EXPECT_EQ(Padrao()->nClientDataSet->FieldByName("TIPOPROCESSO")->AsInteger(), 1);
    EXPECT_EQ(Espec()->nClientDataSet->FieldByName("TIPOPROCESSO")->AsInteger(), 2);
    // Definir leaves the new row current, so its key and role become the parameters. Role 7 gets
    // only a notice, while role 4 below runs a real search.
    Padrao()->VerificarProblemas();
    EXPECT_EQ(abridor->texto, "pTipoProcesso=1 pCodigoPadrao=1 pContaCtb=101 pTipoConta=7\n"
                              "[INFO] A verificação de problemas não deve ser utilizada para este tipo de conta.\n");
    Espec()->VerificarProblemas();
    EXPECT_EQ(abridor->texto, "pTipoProcesso=2 pCodigoEmpresa=1 pContaCtb=6000 pTipoConta=4\n"
                              "[AVISO] Procurando lançamentos de partida simples para Conta Lucro Acumulado...\n"
                              "[OK] Nenhum problema encontrado...\n");
    Nutilform::SetAbridorClasses(anterior);
}

} // namespace
