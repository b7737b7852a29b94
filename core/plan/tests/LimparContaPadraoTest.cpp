// Purge of the company accounts inside the standard range that the standard plan lacks: unused
// ones deleted, used ones moved with every record (entries of any year, opening balances, budgets,
// managerial rows) to consecutive codes above the range and below the person-account ranges,
// nested synthetic accounts deepest first, a refused account left whole, a failed company undone.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPLimparContaPadraoPlanoEspec_U.h"
#include "core/processing/VornDPTransferirLctoCtbContaCtb_U.h"
#include "host/db/NSQLCursor_U.h"

#include <QDate>
#include <QDateTime>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// Name the transfer process is registered under. SetUp registers it, TearDown removes it, and the
// last test creates a fresh instance through it.
const QString kTransferir = QStringLiteral("TVornDPTransferirLctoCtbContaCtb");

/* Standard plan 1, range 1..99: 1 "1", 2 "1.1" synthetic, 3 "1.1.01" analytic.
   Companies 1 and 2 follow it and hold those three accounts; company 3 has no standard plan. */
class LimparContaPadrao : public BancoPlanoPadrao
{
protected:
    // Runs before each test. The base set-up comes first because the inserts below need its
    // database. Every test then adds its own invalid accounts, with codes from 4 up, on top of
    // this common chart.
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Nutilform::nRegisterClass(
            Nutilform::ClassInfoDe<TVornDPTransferirLctoCtbContaCtb>(kTransferir, Nutilform::TnTipoClasse::Processo));
        // Only 2 and 3 are seeded here, although company 1 gets accounts and a configuration below
        // like the others.
        for (int e : {2, 3})
            VornTestKit::SemearEmpresa(Con(), e);
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'PADRAO', 1, 99)");
        // Only the first element spells out std::tuple. It fixes the element type of the list, and
        // the braced entries after it convert to that type.
        for (const auto& [conta, tipo, classif] : {std::tuple{1, 1, "1"}, {2, 1, "1.1"}, {3, 2, "1.1.01"}}) {
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, 'PADRAO')",
                 {conta, tipo, QString::fromLatin1(classif)});
            // Same code, type and classification as the standard row, so these accounts are valid
            // and must survive every purge.
            for (int e : {1, 2})
                Conta(e, conta, tipo, QString::fromLatin1(classif));
        }
        for (int e : {1, 2, 3})
            Empresa(e, e != 3);
    }
    void TearDown() override
    {
        Nutilform::nUnRegisterClass(kTransferir);
        BancoPlanoPadrao::TearDown();
    }
    // Gives the company its accounting configuration with 2026 as fiscal year. Without a standard
    // plan CODIGOPADRAO is a typed null, which is what makes the purge skip the company.
    void Empresa(int e, bool comPadrao)
    {
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, ?, ?, ?)",
             {e, comPadrao ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)), QDate(2026, 1, 1), QDate(2026, 12, 31)});
    }
    // Inserts one entry in branch 1, with `valor` in whole currency units; Saldos reports the same
    // amount in cents, so 100 here reads as 10000 there. `chave` has to differ within a company.
    void Lcto(int empresa, int chave, const QDate& dia, QVariant deb, QVariant cred, int valor)
    {
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
             "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (?, ?, 1, ?, ?, ?, ?, ?, 2)",
             {empresa, chave, dia, deb, cred, valor, QDateTime(dia, QTime(9, 0))});
    }
    // Opening balance dated the day before the 2026 fiscal year starts. It counts as a debit:
    // account 20 of the first test, with a debit entry of 100 and a balance of 50, ends with 15000
    // cents of debit.
    void Saldo(int empresa, qint64 conta, int valor)
    {
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
             "VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (?, 1, 0, 'LN', ?, ?, 1, ?, 2, ?)",
             {empresa, conta, QDate(2025, 12, 31), valor, QDateTime(QDate(2026, 1, 2), QTime(8, 0))});
    }
    // The purge of `empresas` answered `resposta`; the error it raised ("" when none).
    QString Rodar(const QString& empresas, const QString& resposta = QStringLiteral("Sim"))
    {
        // Each run gets a new process, kept in m_dp so that Arvore can read its messages after
        // Rodar returns. A second Rodar discards the tree of the first.
        m_dp = std::make_unique<TVornDPLimparContaPadraoPlanoEspec>();
        m_dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(empresas);
        // The answer is queued before the run, because the question comes up inside Executar.
        m_dialogos->Responder(resposta);
        return Erro([&] { m_dp->Executar(); });
    }
    // The message tree: "kind text", two blanks per level.
    QStringList Arvore()
    {
        QStringList l;
        for (const auto& n : m_dp->Tree().Nos()) {
            int nivel = 0;
            // The depth is found by climbing the parent codes until FindNo returns null; a root
            // node has no parent and gets no indent.
            for (auto* p = m_dp->Tree().FindNo(n.pai); p; p = m_dp->Tree().FindNo(p->pai))
                ++nivel;
            l << QString(nivel * 2, QLatin1Char(' ')) + QString::number(n.tipo) + QLatin1Char(' ') + n.texto;
        }
        return l;
    }
    QString Plano(int empresa)
    {
        return Linhas("select CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? order by CONTACTB",
                      {empresa});
    }
    QString Lctos(int empresa)
    {
        return Linhas("select CHAVELCTOCTB, CONTACTBDEB, CONTACTBCRED from LCTOCTB where CODIGOEMPRESA = ? order by CHAVELCTOCTB",
                      {empresa});
    }
    // The stored balances of the company per account, in cents.
    QString Saldos(int empresa)
    {
        // Multiplying by 100 and casting to integer keeps the expected text free of decimal
        // formatting.
        return Linhas("select CONTACTB, cast(sum(VALORDEB) * 100 as integer), cast(sum(VALORCRED) * 100 as integer) from SALDOCTB "
                      "where CODIGOEMPRESA = ? group by CONTACTB order by CONTACTB",
                      {empresa});
    }
    QString Nome(int e) { return Valor("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = ?", {e}).toString(); }

    std::unique_ptr<TVornDPLimparContaPadraoPlanoEspec> m_dp;
};
} // namespace

TEST_F(LimparContaPadrao, ContasInvalidasDeDuasEmpresas)
{
    Conta(1, 10, 2, "1.1.02");   // unused
    Conta(1, 20, 2, "1.1.03");   // entries of this year and of 2024, opening balance, budget, managerial row
    Conta(1, 21, 2, "1.1.04");   // opening balance only
    Conta(1, 30, 1, "1.2");
    Conta(1, 31, 1, "1.2.01");
    Conta(1, 32, 2, "1.2.01.001");   // unused: its parents are left childless
    Conta(1, 40, 1, "1.3");
    Conta(1, 41, 2, "1.3.01");   // an entry: its parent keeps a child
    Lcto(1, 1, QDate(2026, 3, 10), 20, 3, 100);
    Lcto(1, 2, QDate(2024, 5, 5), 3, 20, 40);
    Lcto(1, 3, QDate(2026, 4, 1), 41, 3, 10);
    Saldo(1, 20, 50);
    Saldo(1, 21, 30);
    Exec("insert into ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, DATAORCAM, VALORORCAM) "
         "values (1, 1, 1, 0, 20, ?, 5)",
         {QDate(2026, 1, 1)});
    // Managerial row of entry 1: it repeats that entry's key, date and value, so account 20 is
    // referenced here as well as in LCTOCTB.
    Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, VALORLCTOGER, "
         "ORIGEMDADO) values (1, 1, 1, 7, 20, ?, 100, 2)",
         {QDate(2026, 3, 10)});
    // company 2 has its own account 20
    Conta(2, 20, 2, "1.1.03");
    // Same account code and entry key as in company 1 but another value, so a move that ignored
    // the company would show up in the checks.
    Lcto(2, 1, QDate(2026, 3, 10), 20, 3, 7);

    ASSERT_EQ(Rodar("1;2"), "");
    // New codes start at 100 because the range ends at 99, and the numbering starts again for
    // company 2. Analytic accounts come first: 10 and 32 are deleted, then 20, 21 and 41 move. The
    // synthetic ones follow as 40 (1.3), 31 (1.2.01) and 30 (1.2), child before parent: 31 can go
    // because 32 has gone, and 30 because 31 has. 40 still has a child, so it moves to 103.
    EXPECT_EQ(Arvore(), (QStringList{
                            "77 0001  " + Nome(1),
                            "  6 Conta inválida excluída: 10 - CONTA 10",
                            "  6 Conta inválida excluída: 32 - CONTA 32",
                            "  1 Alterada Conta Inválida: 20  Nova Conta: 100 - CONTA 20",
                            "  1 Alterada Conta Inválida: 21  Nova Conta: 101 - CONTA 21",
                            "  1 Alterada Conta Inválida: 41  Nova Conta: 102 - CONTA 41",
                            "  1 Alterada conta inválida: 40  Nova conta: 103 - CONTA 40",
                            "  6 Conta inválida excluída: 31 - CONTA 31",
                            "  6 Conta inválida excluída: 30 - CONTA 30",
                            "77 0002  " + Nome(2),
                            "  1 Alterada Conta Inválida: 20  Nova Conta: 100 - CONTA 20",
                            "4 Operação Concluída!",
                        }));
    // Only the code changes; type, classification and description stay. Account 40 becomes 103,
    // above its child 102, and the hierarchy still holds because it rests on the classification.
    EXPECT_EQ(Plano(1), "1,1,1,CONTA 1;2,1,1.1,CONTA 2;3,2,1.1.01,CONTA 3;100,2,1.1.03,CONTA 20;101,2,1.1.04,CONTA 21;"
                        "102,2,1.3.01,CONTA 41;103,1,1.3,CONTA 40");
    // the entries of every year moved, each company only its own
    EXPECT_EQ(Lctos(1), "1,100,3;2,3,100;3,102,3");
    EXPECT_EQ(Lctos(2), "1,100,3");
    EXPECT_EQ(Linhas("select CONTACTB, cast(VALORSALDO as integer) from IMPLSALDOCTB where CODIGOEMPRESA = 1 order by CONTACTB"), "100,50;101,30");
    EXPECT_EQ(Linhas("select CONTACTB from ORCAMENTOCTB"), "100");
    EXPECT_EQ(Linhas("select CONTACTB from LCTOGER"), "100");
    // the stored balances follow: nothing left on the old codes
    EXPECT_EQ(Saldos(1), "3,4000,11000;100,15000,4000;101,3000,0;102,1000,0");
    EXPECT_EQ(Saldos(2), "3,0,700;100,700,0");
}

TEST_F(LimparContaPadrao, EmpresaSemPlanoPadraoSemContaInvalidaOuNao)
{
    // Inside 1..99 and absent from the standard plan, yet it must survive because company 3
    // follows no plan.
    Conta(3, 20, 2, "1.1.03");
    Conta(1, 20, 2, "1.1.03");
    // "Não" changes nothing and says nothing
    EXPECT_EQ(Rodar("1..3", QStringLiteral("Não")), "");
    // Even the closing "Operação Concluída!" is missing when the question is declined.
    EXPECT_EQ(Arvore(), QStringList());
    EXPECT_EQ(Plano(1), "1,1,1,CONTA 1;2,1,1.1,CONTA 2;3,2,1.1.01,CONTA 3;20,2,1.1.03,CONTA 20");

    ASSERT_EQ(Rodar("2;3"), "");
    // A company without a plan gets a single root line of kind 0, whereas one with nothing to
    // purge gets its usual heading with a notice below it. Neither stops the run.
    EXPECT_EQ(Arvore(), (QStringList{
                            "77 0002  " + Nome(2),
                            "  4 Não existe nenhuma conta específica inválida!",
                            "0 0003  " + Nome(3) + " - Não está configurada para utilizar Plano Padrão!",
                            "4 Operação Concluída!",
                        }));
    EXPECT_EQ(Plano(3), "20,2,1.1.03,CONTA 20");
}

// New codes stay at or below the start of the company's person group ranges.
TEST_F(LimparContaPadrao, LimiteDosIntervalosDePessoas)
{
    // Moves the first free code to 4999, right below the person ranges used in the cases.
    Exec("update CFGPLANOPADRAO set CONTAFINAL = 4998");
    // `contas` is the number of invalid accounts in use, coded from 20 up. `plano` lists the codes
    // expected afterwards, in the chart and in the opening balances alike.
    struct Caso { const char* nome; int empresa; QVariant forIni, cliIni; bool usaGrupo; int contas; QString plano, erro; };
    const QVariant nulo(QMetaType(QMetaType::LongLong));
    // The limit is the lower of the two range starts, itself included, and a null start is
    // ignored. With 5000 only 4999 and 5000 are available, so a third account raises the error and
    // all three keep their old codes. When the company does not use the group, the limit does not
    // apply and 5001 is handed out.
    const Caso casos[] = {
        {"fornecedores desde 5000", 4, 5000, 6000, true, 2, "4999;5000", ""},
        {"clientes antes dos fornecedores", 5, 7000, 5000, true, 2, "4999;5000", ""},
        {"grupo sem clientes", 6, 5000, nulo, true, 2, "4999;5000", ""},
        {"uma conta além do limite", 7, 5000, 6000, true, 3, "20;21;22",
         "Falha na geração da numeração da conta contábil! Não há código livre entre 4999 e 5000."},
        {"empresa sem o grupo", 8, 5000, 6000, false, 3, "4999;5000;5001", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VornTestKit::SemearEmpresa(Con(), c.empresa);
        Empresa(c.empresa, true);
        // The group takes the company's number, which keeps the groups of the cases apart. Each
        // range spans 1000 codes, and a null start also gets a null end.
        Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, INTCONTAFORFIM) "
             "values (?, 'GRUPO', ?, ?, ?, ?)",
             {c.empresa, c.cliIni, c.cliIni.isNull() ? nulo : QVariant(c.cliIni.toLongLong() + 999), c.forIni,
              c.forIni.toLongLong() + 999});
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CODIGOGRUPESSOA) values (?, ?)", {c.empresa, c.empresa});
        Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (?, ?)", {c.empresa, c.usaGrupo ? 1 : 0});
        for (int i = 0; i < c.contas; ++i) {
            Conta(c.empresa, 20 + i, 2, QStringLiteral("1.1.%1").arg(20 + i));
            // The balance puts the account in use; without it the purge would delete the account
            // and no new code would be needed.
            Saldo(c.empresa, 20 + i, 10);
        }
        EXPECT_EQ(Rodar(QString::number(c.empresa)), c.erro);
        EXPECT_EQ(Linhas("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = ? order by CONTACTB", {c.empresa}).replace(',', ';'),
                  c.plano);
        EXPECT_EQ(Linhas("select CONTACTB from IMPLSALDOCTB where CODIGOEMPRESA = ? order by CONTACTB", {c.empresa}), c.plano);
    }
}

// An entry the transfer refuses keeps its account in use: the account stays whole and its code
// goes to the next account.
TEST_F(LimparContaPadrao, ContaQueAindaTemRegistrosFicaEDizPorque)
{
    Conta(1, 20, 2, "1.1.03");
    Conta(1, 21, 2, "1.1.04");
    // Account 20 is on both the debit and the credit side, which is the entry the transfer
    // refuses.
    Lcto(1, 1, QDate(2026, 3, 10), 20, 20, 100);
    Saldo(1, 20, 50);
    Saldo(1, 21, 30);
    ASSERT_EQ(Rodar("1"), "");
    const QStringList arvore = Arvore();
    // Stops here on a wrong size, since the at() calls below need these four lines: company,
    // account 20, account 21 and the closing message.
    ASSERT_EQ(arvore.size(), 4) << arvore.join('\n').toStdString();
    EXPECT_TRUE(arvore.at(1).startsWith("  0 Não foi possível arrumar a conta: 20 - CONTA 20 (a conta ainda é usada em "))
        << arvore.at(1).toStdString();
    EXPECT_EQ(arvore.at(2), "  1 Alterada Conta Inválida: 21  Nova Conta: 100 - CONTA 21");
    EXPECT_EQ(Lctos(1), "1,20,20");
    // The balance of 20 stays too, although only the entry was refused; 21 receives 100, the code
    // 20 would have had.
    EXPECT_EQ(Linhas("select CONTACTB from IMPLSALDOCTB order by CONTACTB"), "20;100");
    EXPECT_EQ(Linhas("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB > 3 order by CONTACTB"), "20;100");
}

// A failure in the second company undoes that company whole; the first keeps its changes.
TEST_F(LimparContaPadrao, FalhaDesfazAEmpresaInteira)
{
    for (int e : {1, 2}) {
        Conta(e, 20, 2, "1.1.03");
        Lcto(e, 1, QDate(2026, 3, 10), 20, 3, 100);
    }
    // Makes deletes on PLANOESPEC fail for company 2. Company 1 runs first and is not affected.
    Falhar("PLANOESPEC", 2, "DELETE");
    // The failure must reach the caller as an error, besides being written to the tree.
    EXPECT_NE(Rodar("1;2"), "");
    SemFalha("PLANOESPEC");
    EXPECT_EQ(Lctos(1), "1,100,3");
    EXPECT_EQ(Lctos(2), "1,20,3");
    EXPECT_EQ(Linhas("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = 2 order by CONTACTB"), "1;2;3;20");
    EXPECT_EQ(Saldos(2), "3,0,10000;20,10000,0");
    // The notice sits under company 2 and is the last node, so no closing success message follows
    // a failure.
    EXPECT_TRUE(Arvore().last().startsWith("  0 Nenhuma alteração da empresa foi gravada: ")) << Arvore().join('\n').toStdString();
}

// Values the user saved on the transfer's form neither narrow the move nor get erased by it.
TEST_F(LimparContaPadrao, ValoresSalvosDaTransferenciaFicamDeFora)
{
    {
        // The saved branch is 2 while Lcto writes to branch 1. If the purge's transfer picked up
        // the saved value, it would pass over the entry and account 20 would remain on it.
        TVornDPTransferirLctoCtbContaCtb salvo;
        salvo.npqPowerParam.Param(QStringLiteral("pCodigoEstab")).SetAsString(QStringLiteral("2"));
        salvo.SalvarParamsINI();
    }
    Conta(1, 20, 2, "1.1.03");
    Lcto(1, 1, QDate(2026, 3, 10), 20, 3, 100);
    ASSERT_EQ(Rodar("1"), "");
    EXPECT_EQ(Lctos(1), "1,100,3");
    // A new instance created by name loads the saved values, which shows that the purge did not
    // overwrite them.
    std::unique_ptr<TnDMPowerParam> depois(Nutilform::CriarDMNovo<TnDMPowerParam>(kTransferir));
    EXPECT_EQ(depois->npqPowerParam.Param(QStringLiteral("pCodigoEstab")).GetAsString().trimmed(), "2");
    // Clears the stored values so that they do not carry over into later tests.
    depois->LimparParamsINI();
}
