// Change of the group masks: the re-cut of one classification, the mask checks in their order,
// masks equal to the current ones, a group without rows, a re-cut that would change a level
// (nothing stays changed), the company's own plan (its company rule and the headless run of the
// propagation) and the cost centres.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPAlterarClassifPlanoCentroCusto_U.h"
#include "core/plan/VornDPAlterarClassifPlanoEspecifico_U.h"
#include "core/plan/VornDPAlterarClassifPlanoPadrao_U.h"
#include "core/plan/WoconstsAlterarClassif_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMGlobal_U.h"

#include <QDate>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// Checks the change of group masks on a standard plan, a company's own plan and cost centres, each
// against a small database filled afresh by the fixture. A test queues the dialog answers, builds
// a process with its parameters, runs it and then compares the stored classifications and masks as
// text, along with the questions asked and the messages left in the process. Answers have to be
// queued before the run that asks for them, and the process object has to outlive the run because
// its messages are read afterwards.
const char* const kOk = "";

TEST(RecorteClassificacao, CadaNivelGuardaSeuNumero)
{
    // The last field is the answer expected from MesmosNiveis for the old and the re-cut
    // classification, so false marks a re-cut that loses or alters a level.
    struct Caso { const char* mascara; const char* antiga; const char* nova; bool mesmos; };
    const Caso casos[] = {
        {"9.999.999", "1.01.001", "1.001.001", true},
        {"9.999.999", "1.01", "1.001", true},
        {"9.999.999", "1", "1", true},
        {"9.99.99", "1.010.001", "1.10.01", true},     // narrower levels that still hold the numbers
        {"9.99.99", "2.01.100", "2.01.10", false},     // 100 does not fit in two positions
        {"9.99.999", "1.01.001.01", "1.01.001", false}, // one level more than the mask
    };
    // Recortar returns a text even when a number does not fit: 2.01.100 on 9.99.99 comes back as
    // 2.01.10. Only the comparison made by MesmosNiveis shows the loss, as level 3 went from 100
    // to 10. Padding is no loss: 01 and 001 count as the same number.
    for (const Caso& c : casos) {
        const QString nova = TVornDPAlterarClassifPlano::Recortar(c.mascara, c.antiga);
        EXPECT_EQ(nova, QString(c.nova)) << c.mascara << " " << c.antiga;
        EXPECT_EQ(TVornDPAlterarClassifPlano::MesmosNiveis(c.antiga, nova), c.mesmos) << c.mascara << " " << c.antiga;
    }
}

// Standard plan 1, masks 9.99.999 (groups 1, 2) and 9.9 (group 3, no accounts):
//   1 S 1, 2 S 1.01, 3 A 1.01.001, 4 A 1.01.002, 5 S 2, 6 S 2.01, 7 A 2.01.100
// Company 1 follows plan 1 (range 1000..4000) and holds, on 9.99.999:
//   500 1.01.001 (own, below the range), 2000 1.01.002 (standard), 4500 1.01.003, 5000 1.01.004,
//   5001 1.01.005 (own, above it)
// Company 2 has its own plan on 9.9.99: 1 1, 2 1.1, 3 1.1.01; and cost centres of company 1 on
// 9.9.99: 1 1, 2 1.1, 3 1.1.01.
class AlterarClassif : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        // The base has to prepare the database first, since the inserts below depend on its
        // connection.
        BancoPlanoPadrao::SetUp();
        VornTestKit::SemearEmpresa(Con(), 2);
        // Accounts 1000 to 4000 are the range the standard plan owns in a company that follows it;
        // the company accounts below are placed on both sides of it and inside it.
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, MASCGRUPO1, MASCGRUPO2, "
             "MASCGRUPO3) values (1, 'PADRAO', 1000, 4000, '9.99.999', '9.99.999', '9.9')");
        // Type 1 is a synthetic account and type 2 an analytic one, the S and A of the list above.
        struct C { qint64 conta; int tipo; const char* classif; };
        const C contas[] = {{1, 1, "1"},   {2, 1, "1.01"}, {3, 2, "1.01.001"}, {4, 2, "1.01.002"},
                            {5, 1, "2"},   {6, 1, "2.01"}, {7, 2, "2.01.100"}};
        for (const C& c : contas)
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, c.classif, QStringLiteral("CONTA %1").arg(c.conta)});
        const QDate ini(2026, 1, 1), fim(2026, 12, 31);
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (1, 1, ?, ?)",
             {ini, fim});
        // Company 2 gets no CODIGOPADRAO, and that is what makes its plan its own; company 1
        // points to plan 1 above.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (2, ?, ?)", {ini, fim});
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1) values (1, '9.99.999')");
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1) values (2, '9.9.99')");
        int i = 1;
        // The counter is padded to three digits, so the accounts receive 1.01.001 to 1.01.005 in
        // the order listed: 500 gets 001 and 5001 gets 005.
        for (qint64 conta : {500, 2000, 4500, 5000, 5001})
            Conta(1, conta, 2, QStringLiteral("1.01.%1").arg(i++, 3, 10, QLatin1Char('0')));
        Conta(2, 1, 1, "1");
        Conta(2, 2, 1, "1.1");
        Conta(2, 3, 2, "1.1.01");
        Exec("insert into CFGCENTROCUSTO (CODIGOEMPRESA, MASCGRUPO1) values (1, '9.9.99')");
        const char* centros[] = {"1", "1.1", "1.1.01"};
        // Codes run from 1 to 3; the first two centres are synthetic and only the deepest, 1.1.01,
        // is analytic.
        for (int c = 0; c < 3; ++c)
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
                 "DESCRCENTROCUSTO) values (1, ?, ?, ?, 'CENTRO')",
                 {c + 1, c < 2 ? 1 : 2, centros[c]});
        // Company 1 is the active one unless a test sets another before its run.
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
    }

    // Only builds the process and fills its parameters, each passed as text under its alias;
    // running it is left to the test. The caller owns the result and can still read its messages
    // and tree after the run.
    template<class T> std::unique_ptr<T> Processo(const std::vector<std::pair<QString, QString>>& params)
    {
        auto dp = std::make_unique<T>();
        for (const auto& [alias, valor] : params)
            dp->npqPowerParam.Param(alias).SetAsString(valor);
        return dp;
    }
    // The host's run of a process a user asked for; the refusal's text.
    QString Rodar(TnDMPowerParam& dp) { return Erro([&] { ExecutarProcesso(dp, false); }); }
    // Rows are joined by ";" and columns by ",", so the whole plan compares as one text such as
    // "1,1;2,1.01". The order by keeps that text stable.
    QString Padrao() { return Linhas("select CONTACTB, CLASSIFCONTA from PLANOPADRAO order by CONTACTB"); }
    QString MascarasPadrao() { return Linhas("select MASCGRUPO1, MASCGRUPO2, MASCGRUPO3 from CFGPLANOPADRAO"); }
    QString Empresa(int empresa)
    {
        return Linhas("select CONTACTB, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = ? order by CONTACTB", {empresa});
    }
    // Joins every question asked so far in the test with "|". A single question therefore appears
    // without a separator, and no question gives an empty text.
    QString Perguntas()
    {
        QStringList l;
        for (const auto& r : m_dialogos->Transcricao())
            l << r.texto;
        return l.join(QLatin1Char('|'));
    }
};

using P = std::vector<std::pair<QString, QString>>;

TEST_F(AlterarClassif, PadraoAlargaONivelSemRenumerar)
{
    // Answer 0 accepts the confirmation; answer 1, used further down, is "Não".
    m_dialogos->Responder(0);
    // The blanks around the mask are deliberate: the stored value is expected without them.
    auto dp = Processo<TVornDPAlterarClassifPlanoPadrao>({{"pPlanoPadrao", "1"}, {"pNewMascGrupo1", " 9.999.999 "}});
    ASSERT_EQ(Rodar(*dp), kOk);
    // Only level 2 of group 1 widens: 1.01.001 becomes 1.001.001 and account 1 keeps its single
    // level. Accounts 5 to 7 belong to group 2, whose mask was not given, and stay as they were.
    EXPECT_EQ(Padrao(), "1,1;2,1.001;3,1.001.001;4,1.001.002;5,2;6,2.01;7,2.01.100");
    EXPECT_EQ(MascarasPadrao(), "9.999.999,9.99.999,9.9");
    // The warning and the confirmation are one dialog with a line break between them, not two
    // questions.
    EXPECT_EQ(Perguntas(), Woconsts::VornSAlterarEstrPPadraoAtencao() + '\n' + Woconsts::VornSAlterarEstrPPadraoConfirmacao());
    const QString msgs = dp->ListaMensagem().Texto();
    // The count is 4, the accounts 1 to 4 of group 1. Account 1 is included although its
    // classification did not change.
    EXPECT_TRUE(msgs.contains(Format(Woconsts::VornSAlterarEstrPPadraoResultado(), {4}))) << msgs.toStdString();
    EXPECT_TRUE(msgs.contains("Tempo decorrido: ")) << msgs.toStdString();
    EXPECT_TRUE(msgs.contains("Operação concluída! É necessário atualizar as empresas que utilizam este Plano Padrão"))
        << msgs.toStdString();
    // The standard plan reports through its message list alone; the company plan and the cost
    // centres report through the tree.
    EXPECT_TRUE(dp->Tree().Texto().isEmpty());
    // the companies that follow the plan are left to their next update
    EXPECT_EQ(Empresa(1), "500,1.01.001;2000,1.01.002;4500,1.01.003;5000,1.01.004;5001,1.01.005");
}

TEST_F(AlterarClassif, MascarasRecusadasNaOrdem)
{
    // Two characters plus 28 give a mask of 30, the longest one accepted; the case below adds one
    // more digit to reach 31.
    const QString trinta = QStringLiteral("9.") + QString(28, QLatin1Char('9'));
    // The refusal names the old classification and its failed re-cut, so the user can find the
    // account that does not fit.
    const QString naoCabe = Woconsts::VornSAlterarEstrPPadraoErroFinal() + '\n'
                            + Format(Woconsts::VornSAlterarEstrPPadraoErroFormato(), {"2.01.100", "2.01.10"});
    // The flag tells whether the run gets as far as the confirmation. The mask checks refuse
    // before it, while a level that does not fit is found only during the re-cut, after the user
    // has agreed.
    struct Caso { const char* nome; P mascaras; QString msg; bool pergunta; };
    const Caso casos[] = {
        {"grupo de duas posições", {{"pNewMascGrupo1", "99.999"}},
         Format(Woconsts::VornSValidarPrimDigClassificacao(), {1}), false},
        {"31 caracteres", {{"pNewMascGrupo3", trinta + '9'}}, Format(Woconsts::VornSAlterarEstrPPadraoMascMaior(), {3}), false},
        {"nível vazio", {{"pNewMascGrupo2", "9..99"}}, Format(Woconsts::VornSAlterarEstrPPadraoMascFormatoIvalido(), {2}),
         false},
        {"todas iguais às atuais", {{"pNewMascGrupo1", "9.99.999"}, {"pNewMascGrupo2", "9.99.999"}},
         Woconsts::VornSAlterarEstrPPadraoMascNaoInformada(), false},
        // group 1's rows come first and are re-cut before 2.01.100 fails: they go back too
        {"um nível não cabe", {{"pNewMascGrupo1", "9.999.999"}, {"pNewMascGrupo2", "9.99.99"}}, naoCabe, true},
    };
    // The cases share one database without a reset, so each must leave plan and masks untouched or
    // the following ones would start from wrong data.
    for (const Caso& c : casos) {
        if (c.pergunta)
            m_dialogos->Responder(0);
        P params = c.mascaras;
        params.push_back({"pPlanoPadrao", "1"});
        auto dp = Processo<TVornDPAlterarClassifPlanoPadrao>(params);
        EXPECT_EQ(Rodar(*dp), c.msg) << c.nome;
        EXPECT_EQ(Padrao(), "1,1;2,1.01;3,1.01.001;4,1.01.002;5,2;6,2.01;7,2.01.100") << c.nome;
        EXPECT_EQ(MascarasPadrao(), "9.99.999,9.99.999,9.9") << c.nome;
    }
    // The transcript covers all five runs: one question in total proves that the four mask
    // refusals came before asking.
    EXPECT_EQ(int(m_dialogos->Transcricao().size()), 1);
}

TEST_F(AlterarClassif, MascaraIgualEGrupoSemContas)
{
    // group 1 equal to the current mask: a note and no change; group 3 has no account: its mask
    // of 30 characters is still stored
    const QString trinta = QStringLiteral("9.") + QString(28, QLatin1Char('9'));
    m_dialogos->Responder(0);
    // An equal mask is refused only when no other given mask differs. Here group 3 brings a new
    // one, so the run goes on and group 1 just gets a note.
    auto dp = Processo<TVornDPAlterarClassifPlanoPadrao>(
        {{"pPlanoPadrao", "1"}, {"pNewMascGrupo1", "9.99.999"}, {"pNewMascGrupo3", trinta}});
    ASSERT_EQ(Rodar(*dp), kOk);
    EXPECT_EQ(MascarasPadrao(), "9.99.999,9.99.999," + trinta);
    EXPECT_EQ(Padrao(), "1,1;2,1.01;3,1.01.001;4,1.01.002;5,2;6,2.01;7,2.01.100");
    const QString msgs = dp->ListaMensagem().Texto();
    EXPECT_TRUE(msgs.contains("[OBS] " + Format(Woconsts::VornSAlterarEstrPPadraoMascIgual(), {1})))
        << msgs.toStdString();
    // The count is 0 although a mask was stored, because it counts accounts and no account starts
    // with 3.
    EXPECT_TRUE(msgs.contains(Format(Woconsts::VornSAlterarEstrPPadraoResultado(), {0}))) << msgs.toStdString();

    // "Não" changes nothing
    m_dialogos->Responder(1);
    // This run starts from what the previous one stored, hence the long mask of group 3 in the
    // checks. Declining counts as a normal end, not as an error.
    auto nao = Processo<TVornDPAlterarClassifPlanoPadrao>({{"pPlanoPadrao", "1"}, {"pNewMascGrupo2", "9.999.999"}});
    EXPECT_EQ(Rodar(*nao), kOk);
    EXPECT_EQ(MascarasPadrao(), "9.99.999,9.99.999," + trinta);
    EXPECT_EQ(Padrao(), "1,1;2,1.01;3,1.01.001;4,1.01.002;5,2;6,2.01;7,2.01.100");
    // a plan without configuration
    auto semCfg = Processo<TVornDPAlterarClassifPlanoPadrao>({{"pPlanoPadrao", "9"}, {"pNewMascGrupo2", "9.999.999"}});
    // Plan 9 has no row in CFGPLANOPADRAO, and no answer is queued for it: the refusal is expected
    // without a question.
    EXPECT_EQ(Rodar(*semCfg), Woconsts::VornSAlterarEstrPPadraoInexistente());
}

TEST_F(AlterarClassif, EspecificoDaEmpresa)
{
    // Each company fails or passes by its configuration alone: 1 has a CODIGOPADRAO, 3 has no
    // CFGPLANOESPEC row, and 2 has the row and no standard plan.
    struct Caso { const char* nome; const char* empresa; QString msg; };
    const Caso casos[] = {
        {"empresa que segue um plano padrão", "1", Woconsts::VornSAlterarEstrPEspecUtilizaPPadrao()},
        {"empresa sem configuração do plano", "3", Woconsts::VornSAlterarEstrPEspecInexistente()},
        {"empresa de plano próprio", "2", kOk},
    };
    for (const Caso& c : casos) {
        // No company parameter is passed here, so the process takes the active company.
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QString::fromLatin1(c.empresa));
        if (c.msg.isEmpty())
            m_dialogos->Responder(0);
        auto dp = Processo<TVornDPAlterarClassifPlanoEspecifico>({{"pNewMascGrupo1", "9.99.999"}});
        EXPECT_EQ(Rodar(*dp), c.msg) << c.nome;
        if (c.msg.isEmpty())
            EXPECT_TRUE(dp->Tree().Texto().contains("Operação concluída!")) << dp->Tree().Texto().toStdString();
    }
    // From 9.9.99 to 9.99.999 levels 2 and 3 each gain a position: 1.1.01 becomes 1.01.001.
    EXPECT_EQ(Empresa(2), "1,1;2,1.01;3,1.01.001");
    EXPECT_EQ(Valor("select MASCGRUPO1 from CFGPLANOESPEC where CODIGOEMPRESA = 2").toString(), "9.99.999");
    // The transcript spans all three runs, so this also shows that the two refused companies were
    // not asked.
    EXPECT_EQ(Perguntas(), Woconsts::VornSAlterarEstrPEspecAtencao() + '\n' + Woconsts::VornSAlterarEstrPEspecConfirmacao());
}

TEST_F(AlterarClassif, EspecificoDaAtualizacaoDasEmpresas)
{
    // as the propagation runs it, after writing the company's new masks itself
    SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("2"));
    // The stored mask already equals the one passed below. The run still has to re-cut the
    // accounts, so with pAtualizandoEmpresaPlano equal masks are no reason to stop, and neither is
    // the standard plan company 1 follows.
    Exec("update CFGPLANOESPEC set MASCGRUPO1 = '9.999.999' where CODIGOEMPRESA = 1");
    auto dp = Processo<TVornDPAlterarClassifPlanoEspecifico>(
        {{"pCodigoEmpresa", "1"}, {"pAtualizandoEmpresaPlano", "1"}, {"pNewMascGrupo1", "9.999.999"}});
    // Called directly instead of through Rodar, as another process would do it; an exception would
    // fail the test.
    dp->Executar();
    // the standard range 1000..4000 is left to the propagation; every own account is re-cut
    EXPECT_EQ(Empresa(1), "500,1.001.001;2000,1.01.002;4500,1.001.003;5000,1.001.004;5001,1.001.005");
    EXPECT_EQ(Perguntas(), "");
    const QString arvore = dp->Tree().Texto();
    // The four are 500, 4500, 5000 and 5001; account 2000 lies within 1000 to 4000 and is not
    // counted.
    EXPECT_TRUE(arvore.contains(Format(Woconsts::VornSAlterarEstrPEspecResultado(), {4}))) << arvore.toStdString();
    EXPECT_FALSE(arvore.contains("Operação concluída!")) << arvore.toStdString();
    // Company 2 is the active one and must stay unchanged: the pCodigoEmpresa parameter takes
    // precedence over it.
    EXPECT_EQ(Empresa(2), "1,1;2,1.1;3,1.1.01");
}

TEST_F(AlterarClassif, CentrosDeCustoDaEmpresaAtiva)
{
    m_dialogos->Responder(0);
    auto dp = Processo<TVornDPAlterarClassifPlanoCentroCusto>({{"pNewMascGrupo1", "9.99.999"}});
    ASSERT_EQ(Rodar(*dp), kOk);
    // No company filter is needed, as only company 1 has cost centres in the fixture.
    EXPECT_EQ(Linhas("select CODIGOCENTROCUSTO, CLASSIFCENTROCUSTO from CENTROCUSTO order by CODIGOCENTROCUSTO"),
              "1,1;2,1.01;3,1.01.001");
    EXPECT_EQ(Valor("select MASCGRUPO1 from CFGCENTROCUSTO where CODIGOEMPRESA = 1").toString(), "9.99.999");
    EXPECT_TRUE(dp->Tree().Texto().contains(Format(Woconsts::VornSAlterarEstrPCCustoResultado(), {3})));

    // Company 2 has no CFGCENTROCUSTO row, so the run is refused and no answer is queued.
    SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("2"));
    auto semCfg = Processo<TVornDPAlterarClassifPlanoCentroCusto>({{"pNewMascGrupo1", "9.99.999"}});
    EXPECT_EQ(Rodar(*semCfg), Woconsts::VornSAlterarEstrPCCustoInexistente());
}
} // namespace
