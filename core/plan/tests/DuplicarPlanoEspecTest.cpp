// Duplication of a company's accounts into other companies: the insert/update decision with the
// title check, the descriptions, languages and referential links, one transaction per company,
// the cancel between companies and the refusals before anything is written.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPDuplicarPlanoEspec_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QDate>
#include <QRegularExpression>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// Source company 1:   5 A 3.1.01 (listed before its parent)   10 S 1   11 S 1.1   12 A 1.1.01
//                     20 A 2.1.01 (no parent anywhere)        30 S 3.1
// Account 12 has a complete description, a language row and two referential links.
// Destinations 2..5 have an accounting configuration; 6 has none. Company 3 already holds every
// source account (descriptions "OLD") and 21 S 2.1, and one of 12's links.
class DuplicarPlanoEspec : public BancoPlanoPadrao
{
protected:
    // The base SetUp must run first because everything below is written through the connection it
    // prepares. The tests count on exact account codes, so a new account in this chart changes
    // their expected texts and totals.
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        // Companies 2 to 6 are seeded here, but the configuration loop stops at 5. That difference
        // leaves 6 as the company that exists and is still refused as a destination.
        for (int e = 2; e <= 6; ++e)
            VornTestKit::SemearEmpresa(Con(), e);
        for (int e = 1; e <= 5; ++e)
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (?, ?, ?)",
                 {e, QDate(2026, 1, 1), QDate(2026, 12, 31)});
        struct C { qint64 conta; int tipo; const char* classif; };
        // Type 1 is a title (S) and type 2 a posting account (A). The classification "3.1.01" of
        // account 5 sits under "3.1", which belongs to account 30, so a walk by account number
        // meets the child before its title.
        const C contas[] = {{5, 2, "3.1.01"}, {10, 1, "1"}, {11, 1, "1.1"}, {12, 2, "1.1.01"}, {20, 2, "2.1.01"}, {30, 1, "3.1"}};
        for (const C& c : contas) {
            Conta(1, c.conta, c.tipo, c.classif);
            // User 77 marks the rows that were there before the run.
            // DescricoesIdiomasEReferenciais uses it to tell an updated row from one left as it
            // was.
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGOUSUARIO) "
                 "values (3, ?, ?, ?, 'OLD', 77)",
                 {c.conta, c.tipo, c.classif});
        }
        // Title "2.1" gives account 20 a parent in company 3 that it lacks in the source. Account
        // 21 is not in the source, so its description must survive each run.
        Conta(3, 21, 1, "2.1");
        Exec("insert into PLANOESPECDESCR (CODIGOEMPRESA, CONTACTB, DESCRCOMPLCONTA) values (1, 12, 'COMPLETA')");
        // Language 2 may already be in the table, and the insert is skipped then so that the seed
        // does not add it twice.
        if (Valor("select count(*) from IDIOMA where CODIGOIDIOMA = 2").toInt() == 0)
            Exec("insert into IDIOMA (CODIGOIDIOMA, DESCRIDIOMA) values (2, 'INGLES')");
        Exec("insert into PLANOESPECIDIOMA (CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA) values (1, 12, 2, 'CASH')");
        for (int c : {100, 200})
            Exec("insert into PLANOESPECPLANOREFER (CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA) values (1, 12, 1, ?)",
                 {c});
        // Link 100 is already in company 3 while 200 is missing there, so one run has to cope with
        // an existing link and a new one for the same account.
        Exec("insert into PLANOESPECPLANOREFER (CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA) values (3, 12, 1, 100)");
    }
    // The flags are passed as text: "1" accepts inserting or updating and "2" refuses it. The
    // single extras value feeds the three options for descriptions, languages and referential
    // links together, and its default "0" leaves them off. The range 1..99 covers the source
    // accounts, which run from 5 to 30.
    std::unique_ptr<TVornDPDuplicarPlanoEspec> Processo(const QString& destinos, const QString& incluir,
                                                        const QString& alterar, const QString& extras = "0")
    {
        auto dp = std::make_unique<TVornDPDuplicarPlanoEspec>();
        const std::pair<const char*, QString> params[] = {
            {"pCodigoEmpresaOrigem", "1"}, {"pContaCtb", "1..99"},       {"pCodigoEmpresaDestino", destinos},
            {"pIncluir", incluir},         {"pAlterar", alterar},        {"pDupDescrComplConta", extras},
            {"pDupOutrosIdiomas", extras}, {"pDupContasRefer", extras}};
        for (const auto& [alias, valor] : params)
            dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetAsString(valor);
        return dp;
    }
    // Runs after answering "Sim" to the backup warning; the error raised ("" when none).
    QString Rodar(TVornDPDuplicarPlanoEspec& dp)
    {
        // The answer has to be in place before Executar, since the question is raised inside that
        // call.
        m_dialogos->Responder(QStringLiteral("Sim"));
        return Erro([&] { dp.Executar(); });
    }
    // Rows are joined by ";" and columns by ",", as in "5,OLD;10,OLD". A company without accounts
    // gives "".
    QString Plano(int empresa)
    {
        return Linhas("select CONTACTB, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? order by CONTACTB", {empresa});
    }
    // The company's node and the messages under it.
    QString No(TVornDPDuplicarPlanoEspec& dp, int empresa)
    {
        const QString arvore = dp.Tree().Texto();
        // The code is padded to four digits, so company 3 is searched as "] 0003 - ". Including
        // the bracket that closes the icon keeps the match on a node heading.
        const QString inicio = QStringLiteral("] %1 - ").arg(empresa, 4, 10, QLatin1Char('0'));
        qsizetype i = arvore.indexOf(inicio);
        if (i < 0)
            return QString();
        // The match starts at the icon's closing bracket. Stepping back to its "[" makes the
        // result begin with the icon, for example "[OK] 0004 - ".
        i = arvore.lastIndexOf(QLatin1Char('['), i);
        // A node ends where a later line starts with "[" in its first column. Message lines are
        // indented by two spaces, so they stay inside the node. Without a following node, fim is
        // negative and the text is taken to its end.
        const qsizetype fim = arvore.indexOf(QRegularExpression(QStringLiteral("\n\\[")), i);
        return arvore.mid(i, fim < 0 ? -1 : fim - i).trimmed();
    }
};

// Each case runs once over companies 2 and 3 together, so the same flags are seen on an empty
// chart and on a full one. Inserting shows in company 2 and updating in company 3.
TEST_F(DuplicarPlanoEspec, DecisaoETituloPorEmpresa)
{
    struct Caso
    {
        const char* nome;
        const char* incluir;
        const char* alterar;
        QString plano2, plano3;   // company 2 starts empty, company 3 holds every account
        QStringList no2, no3;     // message lines under each company's node
        bool erro3;               // company 3's node shows the error icon
    };
    // This is also the source chart itself, so comparing Plano(1) with it shows that the run left
    // the source as it was.
    const QString todas = "5,CONTA 5;10,CONTA 10;11,CONTA 11;12,CONTA 12;20,CONTA 20;30,CONTA 30";
    const QString velhas = "5,OLD;10,OLD;11,OLD;12,OLD;20,OLD;21,OLD;30,OLD";
    const QString todas3 = "5,CONTA 5;10,CONTA 10;11,CONTA 11;12,CONTA 12;20,CONTA 20;21,OLD;30,CONTA 30";
    const Caso casos[] = {
        {"incluir e alterar", "1", "1", todas, todas3, {"[INFO] Registros Inseridos: 6"}, {"[INFO] Registros Alterados: 6"},
         false},
        // nothing to do in company 3, where every skipped account has its title
        {"só incluir", "1", "2", todas, velhas, {"[INFO] Registros Inseridos: 6"}, {"[OBS] Não houve nenhuma alteração."},
         true},
        // absent accounts are not added when inserting is refused; skipped without a title, they are counted
        {"só alterar", "2", "1", "", todas3, {"[OBS] Registros sem Conta Título: 6"}, {"[INFO] Registros Alterados: 6"},
         false},
    };
    for (const Caso& c : casos) {
        // What one case writes is still there for the next. Company 2 is emptied, while company 3
        // keeps its rows through all cases and needs just its descriptions put back to "OLD".
        Exec("delete from PLANOESPEC where CODIGOEMPRESA = 2");
        Exec("update PLANOESPEC set DESCRCONTA = 'OLD' where CODIGOEMPRESA = 3");
        // The range takes in company 1 on purpose, to show that the source drops out of its own
        // destinations.
        auto dp = Processo("1..4", c.incluir, c.alterar);
        ASSERT_EQ(Rodar(*dp), "") << c.nome;
        EXPECT_EQ(Plano(1), todas) << c.nome;
        EXPECT_EQ(Plano(2), c.plano2) << c.nome;
        EXPECT_EQ(Plano(3), c.plano3) << c.nome;
        const QString no2 = No(*dp, 2), no3 = No(*dp, 3);
        for (const QString& l : c.no2)
            EXPECT_TRUE(no2.contains(l)) << c.nome << "\n" << no2.toStdString();
        for (const QString& l : c.no3)
            EXPECT_TRUE(no3.contains(l)) << c.nome << "\n" << no3.toStdString();
        EXPECT_EQ(no3.startsWith("[ERRO] 0003 - "), c.erro3) << c.nome << "\n" << no3.toStdString();
        // the source is never a destination
        EXPECT_EQ(No(*dp, 1), "") << c.nome;
        EXPECT_TRUE(dp->Tree().Texto().contains("Operação concluída! Tempo decorrido: ")) << c.nome;
    }
    // company 4 holds only 12: skipped, it finds its title 11 written earlier in the run
    Exec("delete from PLANOESPEC where CODIGOEMPRESA = 4");
    // Six source accounts less the 12 already present make the five inserts expected below.
    Conta(4, 12, 2, "1.1.01");
    auto dp = Processo("4", "1", "2");
    ASSERT_EQ(Rodar(*dp), "");
    // The whole node is compared here, not searched for a line, so an extra message about missing
    // titles or an error icon would fail the test.
    EXPECT_EQ(No(*dp, 4), "[OK] 0004 - EMPRESA TESTE 4\n  [INFO] Registros Inseridos: 5");
}

TEST_F(DuplicarPlanoEspec, DescricoesIdiomasEReferenciais)
{
    const int usuario = Nutilsessao::CodigoUsuario();
    // If the running user were 77, rows of company 3 that kept their old user would pass the count
    // below.
    ASSERT_NE(usuario, 77);
    // Company 2 takes the insert path and company 3 the update path, and both must end with the
    // same satellite rows.
    auto dp = Processo("2..3", "1", "1", "1");
    ASSERT_EQ(Rodar(*dp), "");
    for (int e : {2, 3}) {
        EXPECT_EQ(Linhas("select CONTACTB, DESCRCOMPLCONTA from PLANOESPECDESCR where CODIGOEMPRESA = ?", {e}), "12,COMPLETA");
        EXPECT_EQ(Linhas("select CONTACTB, CODIGOIDIOMA, DESCRCONTA from PLANOESPECIDIOMA where CODIGOEMPRESA = ?", {e}),
                  "12,2,CASH");
        // Company 3 had link 100 beforehand, so "100;200" also shows that it was not doubled.
        EXPECT_EQ(Linhas("select CODIGOCONTA from PLANOESPECPLANOREFER where CODIGOEMPRESA = ? order by CODIGOCONTA", {e}),
                  "100;200");
        // creation user and time become the running user and now
        EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CODIGOEMPRESA = ? and CODIGOUSUARIO = ? and "
                        "DATAHORACADAST is not null",
                        {e, usuario})
                      .toInt(),
                  6);
    }
    // "Não" leaves the registers alone
    auto dp4 = Processo("4", "1", "1", "0");
    ASSERT_EQ(Rodar(*dp4), "");
    EXPECT_EQ(Valor("select count(*) from PLANOESPECDESCR where CODIGOEMPRESA = 4").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from PLANOESPECIDIOMA where CODIGOEMPRESA = 4").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from PLANOESPECPLANOREFER where CODIGOEMPRESA = 4").toInt(), 0);
}

// The cancel is driven from the progress callback, which stands in for a user clicking during the
// run.
TEST_F(DuplicarPlanoEspec, CancelarDepoisDaSegundaEmpresa)
{
    auto dp = Processo("2..5", "1", "1");
    TnFraProgresso* p = dp->CriarProgresso();
    // The lambda keeps its own clicado flag between calls, hence mutable. It holds dp by
    // reference, which is valid because dp outlives the run.
    p->OnProcessMessages = [&dp, p, clicado = false, this]() mutable {
        // The click waits until the node of company 3 is in the tree, so the cancel falls after
        // company 2 and before 4.
        if (!clicado && dp->Tree().Texto().count(" - ") >= 2 && No(*dp, 3) != "") {
            // The flag is set before the click, so a callback that arrives while the click is
            // being handled does not click again.
            clicado = true;
            // This "Sim" is for the cancel question; the one given by Rodar belongs to the backup
            // warning.
            m_dialogos->Responder(QStringLiteral("Sim"));
            p->btnCancelarClick();
        }
    };
    // A cancelled run ends normally, without an error. Companies 4 and 5 start empty and so prove
    // where it stopped, whereas company 3 had accounts from the start and would prove nothing.
    ASSERT_EQ(Rodar(*dp), "");
    EXPECT_NE(Plano(2), "");
    EXPECT_EQ(Plano(4), "");
    EXPECT_EQ(Plano(5), "");
    EXPECT_TRUE(dp->Tree().Texto().trimmed().endsWith("[OBS] Operação cancelada!")) << dp->Tree().Texto().toStdString();
}

TEST_F(DuplicarPlanoEspec, EmpresaQueFalhaParaOProcesso)
{
    if (Con().EhSQLite()) {
        // In SQLite, raise(abort) undoes the failing statement and leaves the transaction open.
        // Rows written earlier for company 3 therefore disappear only if the process rolls back.
        Exec("create trigger RECUSAR_IDIOMA before insert on PLANOESPECIDIOMA when NEW.CODIGOEMPRESA = 3 begin "
             "select raise(abort, 'idioma recusado'); end");
    } else {
        // PostgreSQL needs a trigger function, and a before-row trigger must return NEW for the
        // rows of the other companies to be stored.
        Exec("create function RECUSAR_IDIOMA() returns trigger language plpgsql as $$ begin if NEW.CODIGOEMPRESA = 3 then "
             "raise exception 'idioma recusado'; end if; return NEW; end $$");
        Exec("create trigger RECUSAR_IDIOMA before insert on PLANOESPECIDIOMA for each row execute function RECUSAR_IDIOMA()");
    }
    // Emptied first, so that an account found in company 3 afterwards could only come from the
    // failed run.
    Exec("delete from PLANOESPEC where CODIGOEMPRESA = 3");
    auto dp = Processo("2..4", "1", "1", "1");
    const QString erro = Rodar(*dp);
    // The message has a fixed first line followed by the database's own text, which differs by
    // driver. That is why the second part is searched with contains.
    EXPECT_TRUE(erro.startsWith("Copia cancelada! Não foi possível copiar as contas contábeis no banco de dados "
                                "(Tabela: PLANOESPEC).\r\n"))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains("idioma recusado")) << erro.toStdString();
    // Company 2 was finished before the failure and keeps its accounts, and company 4 shows that
    // the run does not go on to the next one.
    EXPECT_NE(Plano(2), "");
    EXPECT_EQ(Plano(3), "");
    EXPECT_EQ(Valor("select count(*) from PLANOESPECDESCR where CODIGOEMPRESA = 3").toInt(), 0);
    EXPECT_EQ(Plano(4), "");
    // The cascade also removes the trigger that depends on the function.
    if (!Con().EhSQLite())
        Exec("drop function RECUSAR_IDIOMA() cascade");
}

TEST_F(DuplicarPlanoEspec, RecusasAntesDeGravar)
{
    struct Caso { const char* destinos; const char* contas; QString erro; };
    // The refusals come from a destination that is the source itself, a company without accounting
    // configuration, and an account range starting at 40 when the highest source account is 30.
    const Caso casos[] = {
        {"1", "1..99", "Não foram encontradas empresas de destino. Processo cancelado."},
        {"6", "1..99", "Não foram encontradas empresas de destino. Processo cancelado."},
        {"2", "40..99", "Não foram encontradas contas contábeis na empresa de origem. Processo cancelado."},
    };
    for (const Caso& c : casos) {
        auto dp = Processo(c.destinos, "1", "1");
        // Replaces the 1..99 range that Processo has set.
        dp->npqPowerParam.Param(QStringLiteral("pContaCtb")).SetAsString(c.contas);
        EXPECT_EQ(Rodar(*dp), c.erro) << c.destinos;
        EXPECT_EQ(Plano(2), "") << c.destinos;
    }
    // "Não" to the backup warning: nothing happens
    auto dp = Processo("2", "1", "1");
    // Rodar is bypassed because it would answer "Sim". Declining is not an error, so the expected
    // text is empty.
    m_dialogos->Responder(QStringLiteral("Não"));
    EXPECT_EQ(Erro([&] { dp->Executar(); }), "");
    EXPECT_EQ(Plano(2), "");
}
} // namespace
