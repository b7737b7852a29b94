// Duplication of a standard plan: the seven statement rules (none, shared, new copy), the
// sub-registers chosen by whole options, the new codes reported, and a failure leaving nothing.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPDuplicarPlanoPadrao_U.h"

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// The order matters: position i here matches character i of the type string given to Duplicar, and
// "p" plus the name forms the parameter.
const char* const kSiglas[] = {"DRE", "DRA", "DOAR", "DVA", "DFCD", "DFCI", "DLPA"};
// The sub-registers and the option that copies each.
const std::pair<const char*, const char*> kOpcoes[] = {
    {"PLPADINDICE", "0"},      {"PLPADINDICESEQ", "0"},      {"PLPADRECEITA", "1"},      {"PLPADRECEITASEQ", "1"},
    {"PLPADREGRAAUDCTB", "2"}, {"PLPADREGRAAUDCTBSEQ", "2"}, {"DEFPLANOPADRAO", "3"},    {"PLPADGRHISTCTB", "4"},
    {"PLANOPADRAODESCR", "5"}, {"PLANOPADRAOIDIOMA", "6"},   {"PLANOPADRAOPLANOREFER", "7"}};

// Plan 1 names DRE 5, DRA 6 and DOAR 7 (no DVA ... DLPA); its accounts 10 (synthetic) and 11
// carry their DRE, DRA and DOAR lines; statements 5, 6 and 7 have their configuration, two
// lines and one detail each. Plan 3 exists, so the copy is plan 4 and new statements 8, 9 ...
// Every sub-register holds one row of plan 1.
class DuplicarPlanoPadrao : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, CODIGODRE, CODIGODRA, "
             "CODIGODOAR) values (1, 'PADRAO', 1, 99, 5, 6, 7)");
        // Code 2 is left free, so a copy that comes out as 4 shows that the new code follows the
        // highest one and does not fill the gap.
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO) values (3, 'OUTRO')");
        for (int conta : {10, 11})
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGODRE, "
                 "CONTADRE, CODIGODRA, CONTADRA, CODIGODOAR, CONTADOAR) values (1, ?, ?, ?, 'C', 5, ?, 6, ?, 7, ?)",
                 {conta, conta == 10 ? 1 : 2, conta == 10 ? "1" : "1.1", 500 + conta, 600 + conta, 700 + conta});
        for (int d : {5, 6, 7}) {
            Exec("insert into CFGDRE (CODIGODRE, DESCRDRE) values (?, ?)", {d, QStringLiteral("DEMONST %1").arg(d)});
            for (int l : {1, 2})
                Exec("insert into DRE (CODIGODRE, CONTADRE, DESCRCONTADRE) values (?, ?, 'L')", {d, d * 100 + l});
            Exec("insert into DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) values (?, ?, ?, 1)",
                 {d, d * 100 + 1, d * 100 + 2});
        }
        // The seed and Copiados walk the same table list, so a sub-register added to kOpcoes is
        // both filled and checked.
        for (const auto& [tabela, opcao] : kOpcoes)
            LinhaMinima(QString::fromLatin1(tabela), QStringLiteral("CODIGOPADRAO"), 1, 11);
    }
    // Runs the copy of plan 1 with the seven types ("0000000" ...) and the options.
    std::unique_ptr<TVornDPDuplicarPlanoPadrao> Duplicar(const char* tipos, const QString& lista)
    {
        auto dp = std::make_unique<TVornDPDuplicarPlanoPadrao>();
        dp->npqPowerParam.Param(QStringLiteral("pCodigoPadrao")).SetAsString("1");
        // Character "0" asks for no statement, "1" shares the source's and "2" makes a new copy.
        // With "2121111", pDRE and pDOAR receive 2 and the other five receive 1.
        for (int i = 0; i < 7; ++i)
            dp->npqPowerParam.Param(QStringLiteral("p") + kSiglas[i]).SetAsString(QString(QLatin1Char(tipos[i])));
        dp->npqPowerParam.Param(QStringLiteral("pListaDuplicar")).SetAsString(lista);
        // A failure while copying is expected to arrive as a message and not as an exception, so
        // this check also holds in FalhaNaoDeixaNada.
        EXPECT_EQ(Erro([&] { dp->Executar(); }), "");
        return dp;
    }
    // The statement code and line columns of the copy's configuration and accounts.
    QString Demonstracoes(int plano)
    {
        // A null column is shown as "-". Plan 1, which has no DVA, therefore reads "5,6,7,-"
        // before the bar.
        return Linhas("select CODIGODRE, CODIGODRA, CODIGODOAR, CODIGODVA from CFGPLANOPADRAO where CODIGOPADRAO = ?",
                      {plano})
            + "|"
            + Linhas("select CONTACTB, CODIGODRE, CONTADRE, CODIGODRA, CONTADRA, CODIGODOAR, CONTADOAR from PLANOPADRAO "
                     "where CODIGOPADRAO = ? order by CONTACTB",
                     {plano});
    }
    // The sub-registers the copy holds.
    QStringList Copiados(int plano)
    {
        // Names come out in the order of kOpcoes, and the expected lists must follow that order.
        QStringList l;
        for (const auto& [tabela, opcao] : kOpcoes)
            if (Valor(QStringLiteral("select count(*) from %1 where CODIGOPADRAO = ?").arg(tabela), {plano}).toInt() > 0)
                l << QString::fromLatin1(tabela);
        return l;
    }
    // A snapshot of headings, line counts and details, separated by bars. Taken before and after a
    // run, it shows whether any statement was added or lost.
    QString Estruturas()
    {
        return Linhas("select CODIGODRE, DESCRDRE from CFGDRE order by CODIGODRE") + "|"
            + Linhas("select CODIGODRE, count(*) from DRE group by CODIGODRE order by CODIGODRE") + "|"
            + Linhas("select CODIGODRE, CONTADRE, CONTADRECALC from DREDETALHE order by CODIGODRE");
    }
    // Keeps the order in which the run issued the messages, which the comparison of new codes
    // relies on.
    QStringList Mensagens(TnDMPowerParam& dp, int tipo)
    {
        QStringList l;
        for (const auto& m : dp.ListaMensagem().Itens())
            if (m.tipo == tipo)
                l << m.mensagem;
        return l;
    }
};

// The cases start from the same state because the loop removes what each one created, so plan 4
// and statements 8 and 9 can be written as constants.
TEST_F(DuplicarPlanoPadrao, RegrasDasDemonstracoes)
{
    const QString estruturas = Estruturas();
    struct Caso
    {
        const char* nome;
        const char* tipos;
        QString demonstracoes;
        QStringList novas;   // "Código da nova ..." lines
    };
    // In the last case the highest statement is 7, so the new DRE becomes 8 and the new DOAR 9.
    // The accounts change their statement code but keep the line: 5,510 turns into 8,510.
    const Caso casos[] = {
        {"nenhuma", "0000000", "-,-,-,-|10,-,-,-,-,-,-;11,-,-,-,-,-,-", {}},
        {"todas as da origem", "1111111", "5,6,7,-|10,5,510,6,610,7,710;11,5,511,6,611,7,711", {}},
        {"sem DRE", "0111111", "-,6,7,-|10,-,-,6,610,7,710;11,-,-,6,611,7,711", {}},
        {"DRE e DOAR novas", "2121111", "8,6,9,-|10,8,510,6,610,9,710;11,8,511,6,611,9,711",
         {"Código da nova DRE: 8", "Código da nova DOAR: 9"}},
    };
    for (const Caso& c : casos) {
        auto dp = Duplicar(c.tipos, "");
        EXPECT_EQ(Demonstracoes(4), c.demonstracoes) << c.nome;
        EXPECT_EQ(Copiados(4), QStringList()) << c.nome;
        QStringList info = Mensagens(*dp, ntmInformacao);
        ASSERT_FALSE(info.isEmpty()) << c.nome;
        // The plan's code must come first. Taking it off the list leaves just the lines about new
        // statements to compare with novas.
        EXPECT_EQ(info.takeFirst(), "Código do novo Plano Padrão: 4") << c.nome;
        EXPECT_EQ(info, c.novas) << c.nome;
        EXPECT_EQ(Mensagens(*dp, ntmSucesso), QStringList{"Operação concluída!"}) << c.nome;
        if (c.novas.isEmpty()) {
            // Leaving statements out or sharing them must not touch the statement tables.
            EXPECT_EQ(Estruturas(), estruturas) << c.nome;
        } else {
            // Statement 8 repeats the heading, two lines and detail of 5, and 9 those of 7. Line
            // numbers stay 501 and 701 under the new codes.
            EXPECT_EQ(Estruturas(), "5,DEMONST 5;6,DEMONST 6;7,DEMONST 7;8,DEMONST 5;9,DEMONST 7|5,2;6,2;7,2;8,2;9,2|"
                                    "5,501,502;6,601,602;7,701,702;8,501,502;9,701,702")
                << c.nome;
            // Codes above 7 are the ones this case made. If they stayed, the next new statement
            // would no longer be 8.
            Exec("delete from CFGDRE where CODIGODRE > 7");
            Exec("delete from DRE where CODIGODRE > 7");
            Exec("delete from DREDETALHE where CODIGODRE > 7");
        }
        // the source is untouched
        EXPECT_EQ(Demonstracoes(1), "5,6,7,-|10,5,510,6,610,7,710;11,5,511,6,611,7,711") << c.nome;
        // Removing plan 4 makes the next case receive code 4 again.
        Exec("delete from PLANOPADRAO where CODIGOPADRAO = 4");
        Exec("delete from CFGPLANOPADRAO where CODIGOPADRAO = 4");
    }
}

// Options are compared as whole elements between semicolons. The list "10" contains the characters
// 1 and 0 but is neither option, so nothing is copied.
TEST_F(DuplicarPlanoPadrao, OpcoesPorElementoInteiro)
{
    struct Caso { const char* lista; QStringList copiados; };
    const Caso casos[] = {
        {"10", {}},
        {"1", {"PLPADRECEITA", "PLPADRECEITASEQ"}},
        {"0;3;5;7", {"PLPADINDICE", "PLPADINDICESEQ", "DEFPLANOPADRAO", "PLANOPADRAODESCR", "PLANOPADRAOPLANOREFER"}},
        {"0;1;2;3;4;5;6;7", {"PLPADINDICE", "PLPADINDICESEQ", "PLPADRECEITA", "PLPADRECEITASEQ", "PLPADREGRAAUDCTB",
                             "PLPADREGRAAUDCTBSEQ", "DEFPLANOPADRAO", "PLPADGRHISTCTB", "PLANOPADRAODESCR",
                             "PLANOPADRAOIDIOMA", "PLANOPADRAOPLANOREFER"}},
    };
    // Here the copies are kept, so the four cases produce plans 4, 5, 6 and 7 in turn.
    int plano = 4;
    for (const Caso& c : casos) {
        Duplicar("1111111", c.lista);
        EXPECT_EQ(Copiados(plano), c.copiados) << c.lista;
        ++plano;
    }
}

TEST_F(DuplicarPlanoPadrao, PlanoDeOrigemInexistente)
{
    for (const char* plano : {"9", "0"}) {
        TVornDPDuplicarPlanoPadrao dp;
        dp.npqPowerParam.Param(QStringLiteral("pCodigoPadrao")).SetAsString(plano);
        // An unknown source plan is raised as an error, unlike a failure in the middle of the
        // copy, which becomes a message.
        EXPECT_EQ(Erro([&] { dp.Executar(); }), "Plano Padrão de origem não encontrado!") << plano;
    }
    // Just the seeded plans 1 and 3 remain, so no heading was written before the refusal.
    EXPECT_EQ(Valor("select count(*) from CFGPLANOPADRAO").toInt(), 2);
}

TEST_F(DuplicarPlanoPadrao, DemonstracaoQueAOrigemNaoTem)
{
    // DVA is not named by plan 1: the copy has none either, and no new code is reported
    auto dp = Duplicar("1112111", "");
    EXPECT_EQ(Demonstracoes(4), "5,6,7,-|10,5,510,6,610,7,710;11,5,511,6,611,7,711");
    // The fourth character asks for a new DVA, but there is nothing to copy. The run succeeds,
    // gives one warning and reports the plan's code alone.
    EXPECT_EQ(Mensagens(*dp, ntmInformacao), QStringList{"Código do novo Plano Padrão: 4"});
    EXPECT_EQ(Mensagens(*dp, ntmAviso).size(), 1);
    EXPECT_EQ(Valor("select count(*) from CFGDRE").toInt(), 3);
}

TEST_F(DuplicarPlanoPadrao, FalhaNaoDeixaNada)
{
    // the last statement of the run is refused
    if (Con().EhSQLite()) {
        // Refusing the last sub-register lets the earlier writes happen first. In SQLite the abort
        // undoes a single statement, so the checks below need the run to roll back the rest.
        Exec("create trigger RECUSAR_REFER before insert on PLANOPADRAOPLANOREFER begin select raise(abort, 'x'); end");
    } else {
        Exec("create function RECUSAR_REFER() returns trigger language plpgsql as $$ begin raise exception 'x'; end $$");
        Exec("create trigger RECUSAR_REFER before insert on PLANOPADRAOPLANOREFER for each row execute function "
             "RECUSAR_REFER()");
    }
    const QString estruturas = Estruturas();
    // Type 2 throughout makes the run create statements too, so the snapshot comparison covers
    // them as well as the plan.
    auto dp = Duplicar("2222222", "0;1;2;3;4;5;6;7");
    EXPECT_EQ(Mensagens(*dp, ntmErro), QStringList{"Ocorreu um erro durante a execução!"});
    // New codes must not be announced when the plan and statements they name are gone.
    EXPECT_EQ(Mensagens(*dp, ntmInformacao), QStringList());
    EXPECT_EQ(Valor("select count(*) from CFGPLANOPADRAO where CODIGOPADRAO = 4").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from PLANOPADRAO where CODIGOPADRAO = 4").toInt(), 0);
    EXPECT_EQ(Copiados(4), QStringList());
    EXPECT_EQ(Estruturas(), estruturas);
    if (!Con().EhSQLite())
        Exec("drop function RECUSAR_REFER() cascade");
}
} // namespace
