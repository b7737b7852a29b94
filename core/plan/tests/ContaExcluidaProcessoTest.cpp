// Disabling and enabling an account with its dependents (deepest first, the in-use check and the
// classification checker, the range, the closing counterpart, "Não") and the transport and
// synchronisation of deactivated accounts between companies, one transaction per destination.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPContaExcluida_U.h"
#include "core/plan/VornDPTransportarContaExcluida_U.h"
#include "core/plan/WoconstsContaExcluida_U.h"
#include "host/core/Formatacao_U.h"

#include <QDate>
#include <QDateTime>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
const char* const kOk = "";

// Standard plan 1, range 10..40; plan 2 empty.
//   10 S 1       11 S 1.1     12 A 1.1.01    13 A 1.1.02 (entry in company 1)
//   41 A 1.1.04 (outside the range)           14 S 1.2     15 A 1.2.01
//   17 S 1.3     16 A 1.3.01 (company 1's closing counterpart)
// Companies 1, 3 and 5 follow plan 1 and hold every account; company 3 has 12 deactivated (so
// not in its plan); company 2 has no standard plan; company 4 follows plan 2.
class ContaExcluidaProcesso : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornDPContaExcluida>(QStringLiteral("TVornDPContaExcluida"),
                                                                                Nutilform::TnTipoClasse::Processo));
        const QDate ini(2026, 1, 1), fim(2026, 12, 31);
        for (int e : {2, 3, 4, 5})
            VornTestKit::SemearEmpresa(Con(), e);
        // Standard plan of companies 1 to 5 by position. The 0 of company 2 is not stored: it
        // becomes a typed integer null in the insert below, which is how a company without a
        // standard plan is represented here.
        const int planos[] = {1, 0, 1, 2, 1};
        for (int e = 1; e <= 5; ++e)
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, ?, ?, ?)",
                 {e, planos[e - 1] ? QVariant(planos[e - 1]) : QVariant(QMetaType(QMetaType::Int)), ini, fim});
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'PADRAO', 10, 40)");
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (2, 'OUTRO', 10, 40)");
        struct C { qint64 conta; int tipo; const char* classif; };
        const C contas[] = {{10, 1, "1"},      {11, 1, "1.1"}, {12, 2, "1.1.01"}, {13, 2, "1.1.02"}, {41, 2, "1.1.04"},
                            {14, 1, "1.2"},    {15, 2, "1.2.01"}, {17, 1, "1.3"}, {16, 2, "1.3.01"}};
        for (const C& c : contas) {
            // The description is built from the number, as in "CONTA 14", and the expected
            // questions and failure messages quote it together with the classification.
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, c.classif, QStringLiteral("CONTA %1").arg(c.conta)});
            for (int e : {1, 3, 5})
                if (e != 3 || c.conta != 12)
                    Conta(e, c.conta, c.tipo, c.classif);
        }
        // Goes with the loop above, which leaves 12 out of company 3's plan: a deactivated account
        // has a row here and none in PLANOESPEC. Changing one side alone would start the tests
        // from an inconsistent company.
        Exec("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) values (3, 1, 12)");
        Exec("insert into CFGZERAMENTOCTB (CODIGOEMPRESA, TIPOLCTOCTB, CONTACTBCONPART, CODIGOHISTCTBCONPART, "
             "CODIGOHISTCTBCONREST) values (1, 1, 16, 1, 1)");
        // This one entry on 13 is what blocks its deactivation, and through it that of its parent
        // 11.
        Lancamento(1, 1, 13);
    }
    void TearDown() override
    {
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPContaExcluida"));
        BancoPlanoPadrao::TearDown();
    }
    // `chave` is unique within a company, not across companies: SetUp uses 1 for company 1 and a
    // later test uses 1 again for company 3. The account goes on the debit side, which is the
    // column the orphan check of the disabling test reads.
    void Lancamento(int empresa, int chave, qint64 conta)
    {
        const QDate dia(2026, 3, 10);
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, VALORLCTOCTB, "
             "DATAHORALCTOCTB, ORIGEMDADO) values (?, ?, 1, ?, ?, 100, ?, 2)",
             {empresa, chave, dia, conta, QDateTime(dia, QTime(9, 0))});
    }
    // Creates the process and fills its parameters by alias as text, without running it, so that
    // malformed values such as "x1" reach the process's own validation.
    template<class T> std::unique_ptr<T> Processo(const std::vector<std::pair<QString, QString>>& params)
    {
        auto dp = std::make_unique<T>();
        for (const auto& [alias, valor] : params)
            dp->npqPowerParam.Param(alias).SetAsString(valor);
        return dp;
    }
    // Turns an exception raised by the run into its text. Failures that the process merely records
    // do not show up here; callers find those in the process's message list.
    QString Rodar(TnDMPowerParam& dp) { return Erro([&] { ExecutarProcesso(dp, false); }); }
    // Disables (tipo 1) or enables (0) `conta` of `empresa`, answering `resposta` (-1: no question).
    std::unique_ptr<TVornDPContaExcluida> ContaExcluida(int tipo, int empresa, const QString& conta, QString* erro,
                                                        int resposta = 0)
    {
        // The answer has to be scripted before the run because the question is asked inside it.
        // Answer 0 accepts and 1 declines.
        if (resposta >= 0)
            m_dialogos->Responder(resposta);
        auto dp = Processo<TVornDPContaExcluida>(
            {{"pTipoProcesso", QString::number(tipo)}, {"pCodigoEmpresa", QString::number(empresa)}, {"pContaOrigem", conta}});
        *erro = Rodar(*dp);
        // The process is handed back after its run so the caller can still inspect its messages
        // and error state.
        return dp;
    }
    QString Excluidas(int empresa)
    {
        return Linhas("select CONTACTB from CONTAEXCLUIDA where CODIGOEMPRESA = ? order by CONTACTB", {empresa});
    }
    QString Plano(int empresa)
    {
        return Linhas("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = ? order by CONTACTB", {empresa});
    }
    // The questions asked since the transcript had `desde` entries.
    QString Perguntas(size_t desde)
    {
        // The transcript keeps growing during a test, so the caller notes its size before a run
        // and passes it here to see that run's questions alone.
        QStringList l;
        for (size_t i = desde; i < m_dialogos->Transcricao().size(); ++i)
            l << m_dialogos->Transcricao().at(i).texto;
        return l.join(QLatin1Char('|'));
    }
    // The transport's run over the destinations "1..5".
    std::unique_ptr<TVornDPTransportarContaExcluida> Transportar(int tipo, QString* erro, const QString& destinos = "1..5")
    {
        // The origin is company 1 in each run. The default range "1..5" deliberately includes the
        // origin itself and companies that cannot take part, so the skipping of destinations is
        // exercised too.
        auto dp = Processo<TVornDPTransportarContaExcluida>({{"pTipoProcesso", QString::number(tipo)},
                                                             {"pCodigoEmpresaOrigem", "1"},
                                                             {"pCodigoEmpresaDestino", destinos}});
        *erro = Rodar(*dp);
        return dp;
    }
};

TEST_F(ContaExcluidaProcesso, DesabilitarComDependentes)
{
    const QString movimento = Woconsts::VornSContaComMovimento();
    struct Caso
    {
        const char* nome;
        const char* conta;
        int resposta;
        // `excluidas` and `plano` are company 1's accounts after the run, in account order. An
        // empty `pergunta` means the process must stop before asking, and then no answer is
        // scripted.
        QString erro, excluidas, plano, pergunta;
        QStringList mensagens;   // the failures, in the order they happen
        // Compared with FErros, which is not the number of error messages: the closing counterpart
        // case records one message and still expects 0.
        int erros;
    };
    // In the case of account 11, 12 is disabled, 13 is refused for its entry, and 11 is then
    // refused because 13 remains: two failures and one account gone. Account 41 on its own is
    // asked about and accepted, yet stays without any failure, since 41 is beyond the final
    // account 40.
    const Caso casos[] = {
        {"sintética: as dependentes primeiro", "14", 0, kOk, "14;15", "10;11;12;13;16;17;41",
         "Deseja desabilitar a conta 1.2 - CONTA 14 e suas dependentes?", {}, 0},
        // 13 has an entry, so 1.1 keeps a sub-account; 41 lies outside the range and stays
        {"subconta com lançamento", "11", 0, kOk, "12", "10;11;13;14;15;16;17;41",
         "Deseja desabilitar a conta 1.1 - CONTA 11 e suas dependentes?",
         {"A conta 1.1.02 - CONTA 13 não foi desabilitada. " + movimento,
          "A conta 1.1 - CONTA 11 não foi desabilitada. Conta com subordinadas no plano!"},
         2},
        {"analítica", "12", 0, kOk, "12", "10;11;13;14;15;16;17;41", "Deseja desabilitar a conta 1.1.01 - CONTA 12?", {}, 0},
        {"resposta Não", "14", 1, kOk, "", "10;11;12;13;14;15;16;17;41",
         "Deseja desabilitar a conta 1.2 - CONTA 14 e suas dependentes?", {}, 0},
        {"fora do intervalo", "41", 0, kOk, "", "10;11;12;13;14;15;16;17;41", "Deseja desabilitar a conta 1.1.04 - CONTA 41?",
         {}, 0},
        {"contrapartida do zeramento", "16", 0, kOk, "", "10;11;12;13;14;15;16;17;41", "",
         {"A conta 16 não pode ser desabilitada, a mesma encontra-se em uso no Zeramento de Saldos Contabéis"}, 0},
        {"conta que não é número", "x1", 0, Woconsts::VornSContaExcluidaInvalida(), "", "10;11;12;13;14;15;16;17;41", "",
         {}, 0},
        {"conta fora do plano padrão", "99", 0, Woconsts::VornSContaExcluidaInvalida(), "", "10;11;12;13;14;15;16;17;41",
         "", {}, 0},
    };
    for (const Caso& c : casos) {
        // Each case starts from the same state. Company 5 is never the target in this test, so its
        // plan still has the nine seeded accounts and serves as the template for company 1;
        // without the reset, accounts removed by one case would be missing in the next.
        Exec("delete from CONTAEXCLUIDA where CODIGOEMPRESA = 1");
        Exec("delete from PLANOESPEC where CODIGOEMPRESA = 1");
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) select 1, CONTACTB, "
             "TIPOCONTA, CLASSIFCONTA, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = 5");
        const size_t perguntas = m_dialogos->Transcricao().size();
        QString erro;
        auto dp = ContaExcluida(1, 1, c.conta, &erro, c.pergunta.isEmpty() ? -1 : c.resposta);
        EXPECT_EQ(erro, c.erro) << c.nome;
        EXPECT_EQ(Excluidas(1), c.excluidas) << c.nome;
        EXPECT_EQ(Plano(1), c.plano) << c.nome;
        EXPECT_EQ(Perguntas(perguntas), c.pergunta) << c.nome;
        QStringList falhas;
        for (const auto& m : dp->ListaMensagem().Itens())
            if (m.tipo == ntmErro)
                falhas << m.mensagem;
        EXPECT_EQ(falhas, c.mensagens) << c.nome;
        EXPECT_EQ(dp->FErros, c.erros) << c.nome;
        const bool concluiu = dp->ListaMensagem().Texto().contains("Operação concluída! Tempo decorrido: ");
        // The closing line is expected just when a question was asked and accepted. The
        // counterpart case raises no exception, but it ends before the question and so must not
        // report completion.
        EXPECT_EQ(concluiu, c.erro.isEmpty() && !c.pergunta.isEmpty() && c.resposta == 0) << c.nome;
        // no entry is left on an account missing from the company's plan
        EXPECT_EQ(Valor("select count(*) from LCTOCTB L where not exists (select 1 from PLANOESPEC P where "
                        "P.CODIGOEMPRESA = L.CODIGOEMPRESA and P.CONTACTB = L.CONTACTBDEB)")
                      .toInt(),
                  0)
            << c.nome;
    }
}

TEST_F(ContaExcluidaProcesso, HabilitarComDependentes)
{
    QString erro;
    ContaExcluida(1, 1, "14", &erro);
    ASSERT_EQ(erro, kOk);
    // Account 41 is written straight to the table because the process leaves accounts outside the
    // range alone. It then shows that enabling respects the range as well.
    Exec("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) values (1, 1, 41)");
    ASSERT_EQ(Excluidas(1), "14;15;41");
    auto dp = ContaExcluida(0, 1, "14", &erro);
    EXPECT_EQ(erro, kOk);
    // Enabling 14 also lifts its dependent 15, while 41 stays listed.
    EXPECT_EQ(Excluidas(1), "41");
    EXPECT_TRUE(dp->ListaMensagem().Texto().contains(Woconsts::VornSAtualizarEmpresaParaAlteracao()));
    EXPECT_FALSE(dp->TeveErro());
    // an account outside the range is not enabled; one not deactivated is no failure
    for (const char* conta : {"11", "41"}) {
        dp = ContaExcluida(0, 1, conta, &erro);
        EXPECT_EQ(erro, kOk) << conta;
        EXPECT_FALSE(dp->TeveErro()) << conta;
    }
    EXPECT_EQ(Excluidas(1), "41");
    // a company without a standard plan
    ContaExcluida(0, 2, "14", &erro, -1);
    // Company 2 is refused before any question, which is why the call above passes -1 and scripts
    // no answer.
    EXPECT_EQ(erro, Woconsts::VornSEmpresaNaoUsaPlanoPadrao());
}

TEST_F(ContaExcluidaProcesso, TransportarESincronizar)
{
    QString erro;
    // Gives the origin its list: disabling 14 takes 15 along, so company 1 has 14 and 15 to hand
    // on.
    ContaExcluida(1, 1, "14", &erro);
    ASSERT_EQ(erro, kOk);
    // Arguments for the warning texts: the code padded to four digits, such as 0002, and the
    // company's name without surrounding blanks.
    const auto empresa = [this](int e) {
        return QVariantList{FormatFloat(QStringLiteral("0000"), e),
                            Valor("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = ?", {e}).toString().trimmed()};
    };
    struct Caso { const char* nome; int tipo; QString e3, e5; };
    // Company 3 starts with 12 deactivated. Transport adds the origin's accounts and gives 12, 14
    // and 15; synchronisation also lifts 12, leaving 14 and 15. Company 5 starts with none, so
    // both modes end alike there.
    const Caso casos[] = {
        {"transporte soma às desativadas", 0, "12;14;15", "14;15"},
        {"sincronismo iguala à origem", 1, "14;15", "14;15"},
    };
    for (const Caso& c : casos) {
        // Resets the deactivated lists but not the plans. The second run therefore finds 14 and 15
        // already gone from the plans of 3 and 5 and must still list them without an error.
        Exec("delete from CONTAEXCLUIDA where CODIGOEMPRESA in (3, 5)");
        Exec("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) values (3, 1, 12)");
        auto dp = Transportar(c.tipo, &erro);
        EXPECT_EQ(erro, kOk) << c.nome;
        EXPECT_EQ(Excluidas(3), c.e3) << c.nome;
        EXPECT_EQ(Excluidas(5), c.e5) << c.nome;
        EXPECT_EQ(Excluidas(1), "14;15") << c.nome;
        const QString nome = c.tipo ? "Sincronismo" : "Transporte";
        QStringList avisos;
        for (const auto& m : dp->ListaMensagem().Itens())
            if (m.tipo == ntmAviso)
                avisos << m.mensagem;
        // Destinations that cannot take part give a warning and do not stop the run: 1 is the
        // origin, 2 has no standard plan and 4 follows another one. The comparison also fixes
        // their order, by company code.
        EXPECT_EQ(avisos, (QStringList{nome + Format(Woconsts::VornSTCExcluidaEmpDestIgualEmpOrigem(), empresa(1)),
                                       nome + Format(Woconsts::VornSTCExcluidaEmpDestNaoUtilizaPPadrao(), empresa(2)),
                                       nome + Format(Woconsts::VornSTCExcluidaEmpDestPPadraoDiferente(), empresa(4))}))
            << c.nome;
        EXPECT_TRUE(dp->ListaMensagem().Texto().contains(nome + " concluído! Tempo decorrido: ")) << c.nome;
        EXPECT_FALSE(dp->TeveErro()) << c.nome;
    }
    // Account 12 is still missing from company 3 although synchronisation lifted its deactivation:
    // enabling removes the row from CONTAEXCLUIDA and does not put the account back in the plan.
    EXPECT_EQ(Plano(3), "10;11;13;16;17;41");
    EXPECT_EQ(Plano(5), "10;11;12;13;16;17;41");
}

TEST_F(ContaExcluidaProcesso, DestinoComFalhaVoltaInteiro)
{
    QString erro;
    ContaExcluida(1, 1, "14", &erro);
    ASSERT_EQ(erro, kOk);
    // An entry on 15 in company 3 makes that destination fail, while company 1's own deactivation
    // above had nothing in its way.
    Lancamento(3, 1, 15);
    auto dp = Transportar(1, &erro);
    EXPECT_EQ(erro, "As contas não foram transportadas/sincronizadas! Processo cancelado.");
    // company 3 rolled back whole (its deactivated 12 back too); company 5 not reached
    EXPECT_EQ(Excluidas(3), "12");
    EXPECT_EQ(Plano(3), "10;11;13;14;15;16;17;41");
    // Company 5 could have taken both accounts, so its empty list shows that the run stopped at
    // company 3.
    EXPECT_EQ(Excluidas(5), "");
    // the headless disabling wrote its failures into the transport's own list
    QStringList erros;
    for (const auto& m : dp->ListaMensagem().Itens())
        if (m.tipo == ntmErro)
            erros << m.mensagem;
    const QString quinze = "A conta 1.2.01 - CONTA 15 não foi desabilitada. " + Woconsts::VornSContaComMovimento();
    // Account 15 is reported twice: first as a dependent of 14, which then fails for still having
    // a subordinate, and again as an account of the origin's list. The cancellation comes last, so
    // a destination's failures are gathered before it is given up.
    EXPECT_EQ(erros, (QStringList{quinze, "A conta 1.2 - CONTA 14 não foi desabilitada. Conta com subordinadas no plano!",
                                  quinze,
                                  "As contas não foram transportadas/sincronizadas! Processo cancelado."}));

    // an origin without deactivated accounts
    Exec("delete from CONTAEXCLUIDA where CODIGOEMPRESA = 1");
    Transportar(0, &erro);
    // With nothing to hand on, the run is refused with an exception, whose text starts with the
    // name of the mode just like the warnings do.
    EXPECT_EQ(erro, "Transporte" + Woconsts::VornSTCExcluidaEmpOrigemInvalida());
}
} // namespace
