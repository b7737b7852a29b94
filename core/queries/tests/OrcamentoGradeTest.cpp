// The monthly budget grid on both engines: a table of edits after which the stored rows equal
// the grid, a save failing on its last statement that changes nothing and keeps every pending
// edit, the entry dialog's months, and the synthetic totals by classification.
//
// Company 3, branch 1, type 1, currency 0, year 2026; it uses cost centres (10, 20, 40
// analytic, 30 synthetic).
//   1 S   1.1 S   1.1.01 A (111)   1.2 A (12)
// Stored: 111 Jan 100, Feb 50, Mar 0; 12 Jan 50, Apr 10 on day 1 and 5 on day 15;
// cost centres 111/10 Jan 30, 111/20 Feb 40; rows of type 2 and of branch 2 that no edit touches.
#include "OrcamentoTeste.h"

#include "core/queries/VornDPOrcamentoCtbGer_U.h"
#include "core/queries/VornFrmOrcamentoLctoCtbGer_U.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/testkit/BancoTeste.h"

#include <QScopeGuard>

#include <functional>

namespace {

using OrcamentoTeste::OrcamentoTest;
using ProdutoTeste::ErroDe;
using ProdutoTeste::Exec;

// Loads the monthly grid from seeded rows, edits its account and cost-centre datasets, saves, and
// compares the grid with the tables. The comparison works on text: one helper renders the cells of
// the grid, another the stored rows, both in the same notation and sorted, so equal lists mean
// equal budgets. A test first moves a dataset to the row it wants and then edits it, because edits
// apply to the current row. Failures are read as error text, and a fresh load shows what a save
// really left behind.
class OrcamentoGradeTest : public OrcamentoTest
{
protected:
    void SetUp() override
    {
        OrcamentoTest::SetUp();
        VornTestKit::SemearEmpresa(Con(), 3);
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO) "
             "values (3, ?, ?, '1')",
             {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        Exec("insert into TIPOORCAMENTO (CODIGOEMPRESA, CODIGOTIPOORCAM, DESCRTIPOORCAM) values (3, 1, 'TIPO 1')");
        // Account type 1 is synthetic and 2 is analytic. The classification text carries the
        // hierarchy: 1.1.01 lies under 1.1, and 1.1 and 1.2 lie under 1.
        struct { qint64 conta; int tipo; const char* classif; } contas[] = {
            {1, 1, "1"}, {11, 1, "1.1"}, {111, 2, "1.1.01"}, {12, 2, "1.2"}};
        for (const auto& c : contas)
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (3, ?, ?, ?, ?)",
                 {c.conta, c.tipo, QString::fromLatin1(c.classif), QStringLiteral("CONTA %1").arg(c.conta)});
        // Type 2 is analytic and 1 is synthetic. Centre 30 exists to be refused, and 40 has no
        // stored budget, so it is free as the target of a change of code.
        for (const auto& [centro, tipo] : std::vector<std::pair<int, int>>{{10, 2}, {20, 2}, {30, 1}, {40, 2}})
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
                 "DESCRCENTROCUSTO) values (3, ?, ?, ?, 'C')",
                 {centro, tipo, QStringLiteral("%1").arg(centro)});
        Orc(1, 1, 111, 1, 1, "100");
        Orc(1, 1, 111, 2, 1, "50");
        // A stored 0 is a row of its own, which neither text picture shows. It is checked by a
        // count instead.
        Orc(1, 1, 111, 3, 1, "0");
        Orc(1, 1, 12, 1, 1, "50");
        // April of account 12 is spread over two days, which the grid shows as one cell of 15.00.
        Orc(1, 1, 12, 4, 1, "10");
        Orc(1, 1, 12, 4, 15, "5");
        // This row and the next differ from the grid's key by type and by branch. They are there
        // to show that a save stays inside its key.
        Orc(1, 2, 111, 1, 1, "999");
        Orc(2, 1, 111, 1, 1, "888");
        Ger3(111, 10, 1, "30");
        Ger3(111, 20, 2, "40");
    }
    // Inserts one accounting row with company 3, currency 0 and year 2026 fixed. The amount is
    // text with a decimal point, turned into a Decimal before it is bound.
    static void Orc(int estab, int tipo, qint64 conta, int mes, int dia, const char* valor)
    {
        Exec("insert into ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, DATAORCAM, "
             "VALORORCAM) values (3, ?, ?, 0, ?, ?, ?)",
             {estab, tipo, conta, QDate(2026, mes, dia), Decimal::FromText(QString::fromLatin1(valor))});
    }
    // Inserts one cost-centre row. Branch, type and currency are fixed to the grid's key and the
    // day to the first, so such a row belongs to the loaded grid.
    static void Ger3(qint64 conta, qint64 centro, int mes, const char* valor)
    {
        Exec("insert into ORCAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, "
             "CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER) values (3, 1, 1, 0, ?, ?, ?, ?)",
             {conta, centro, QDate(2026, mes, 1), Decimal::FromText(QString::fromLatin1(valor))});
    }
    // Builds a new grid from what is stored at that moment and hands its ownership to the caller.
    // Calling it after a save therefore reads the result back instead of reusing the edited
    // datasets.
    std::unique_ptr<TVornDPOrcamentoCtbGer> Grade()
    {
        std::unique_ptr<TVornDPOrcamentoCtbGer> g(
            Nutilform::CriarDMNovo<TVornDPOrcamentoCtbGer>(QStringLiteral("TVornDPOrcamentoCtbGer")));
        for (const auto& [a, v] : std::vector<std::pair<const char*, const char*>>{
                 {"pCodigoEmpresa", "3"}, {"pCodigoEstab", "1"}, {"pMoeda", "0"}, {"pCompet", "2026"}, {"pCodigoTipoOrca", "1"}})
            g->npqPowerParam.Param(QString::fromLatin1(a)).SetValue(QString::fromLatin1(v));
        // The parameters are set first, then validated, and only then does the run fill the
        // datasets.
        g->ValidarDado();
        g->Executar();
        return g;
    }
    // Months run from 1 to 12 and the column list from 0, so January is element 0. A month outside
    // that range would index outside the list.
    static QString Mes(int m) { return TVornDPOrcamentoCtbGer::ColunasMes()[m - 1]; }
    // Types `valor` ("" clears) into month `m` of the row, posting it as the grid does.
    static void Digitar(TnClientDataSet& ds, int m, const char* valor)
    {
        ds.Edit();
        TField* f = ds.FieldByName(Mes(m));
        // An empty text makes the cell null, while "0" stores a zero value in it. The cases below
        // use both.
        if (*valor)
            f->SetAsDecimal(Decimal::FromText(QString::fromLatin1(valor)));
        else
            f->Clear();
        ds.Post();
    }
    // Moves the grid's own cursor to the account and returns that same dataset, so a later call
    // moves the row under a reference kept from an earlier one. An account that is not found fails
    // the test but does not stop it.
    static TnClientDataSet& Conta(TVornDPOrcamentoCtbGer& g, qint64 conta)
    {
        EXPECT_TRUE(g.CDSLctoCtb().Locate(QStringLiteral("CONTACTB"), conta));
        return g.CDSLctoCtb();
    }
    // Needs both columns to find the row, as a centre may appear under several accounts. The code
    // searched for is the one in the dataset now, including changes not yet saved.
    static TnClientDataSet& Centro(TVornDPOrcamentoCtbGer& g, qint64 conta, qint64 centro)
    {
        EXPECT_TRUE(g.CDSLctoGer().Locate(QStringLiteral("CONTACTB;CODIGOCENTROCUSTO"), QVariantList{conta, centro}));
        return g.CDSLctoGer();
    }
    // The analytic and cost-centre cells holding a value other than 0: "111:1=100.00", "111/10:1=30.00".
    static QStringList DaGrade(TVornDPOrcamentoCtbGer& g)
    {
        QStringList r;
        auto ler = [&r](TnClientDataSet& ds, bool centro) {
            // Walks a clone, so that taking the picture does not move the cursor the edits depend
            // on.
            std::unique_ptr<TnClientDataSet> c = ds.CloneCursor(false);
            for (c->First(); !c->Eof(); c->Next()) {
                // Synthetic rows hold totals that are never stored, so including them would make
                // the picture differ from the tables.
                if (c->FieldByName("TIPOCONTA")->AsString() != "A")
                    continue;
                QString chave = c->FieldByName("CONTACTB")->AsString();
                if (centro)
                    chave += "/" + c->FieldByName("CODIGOCENTROCUSTO")->AsString();
                for (int m = 1; m <= 12; ++m) {
                    // Null and 0 are both left out, so clearing a cell and typing 0 into it give
                    // the same picture.
                    TField* f = c->FieldByName(Mes(m));
                    if (!f->IsNull() && !f->AsDecimal().IsZero())
                        r << QStringLiteral("%1:%2=%3").arg(chave).arg(m).arg(f->AsDecimal().ToString(2));
                }
            }
        };
        ler(g.CDSLctoCtb(), false);
        ler(g.CDSLctoGer(), true);
        // Sorted so that the comparison does not depend on the order of the rows.
        r.sort();
        return r;
    }
    // The same from the stored rows of the grid's key (a month's rows summed), rows of 0 left out.
    static QStringList Gravado()
    {
        QStringList r;
        // Accounting rows get 0 in the cost-centre column, which lets both tables share one
        // result. A centre of 0 then means that the key has no "/centre" part.
        for (const QVariantList& l : Nutilproduto::PegarLinhas(
                 "select CONTACTB, 0, DATAORCAM, VALORORCAM from ORCAMENTOCTB where CODIGOEMPRESA = 3 and CODIGOESTAB = 1 "
                 "and CODIGOTIPOORCAM = 1 union all select CONTACTB, CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER from "
                 "ORCAMENTOGER where CODIGOEMPRESA = 3 and CODIGOESTAB = 1 and CODIGOTIPOORCAM = 1",
                 {})) {
            QString chave = l[0].toString();
            if (l[1].toLongLong())
                chave += "/" + l[1].toString();
            // Only the month of the date goes into the key, so the rows of 1 and 15 April both
            // start with "12:4".
            r << QStringLiteral("%1:%2").arg(chave).arg(l[2].toDate().month()) + "=" + Decimal::FromVariant(l[3]).ToString(2);
        }
        // a month's rows as one cell
        QMap<QString, Decimal> soma;
        for (const QString& s : r) {
            // Splits each text at the equals sign and adds up by key: "12:4=10.00" and "12:4=5.00"
            // become 15.00 under "12:4". A key met for the first time starts from a default
            // Decimal.
            const int p = s.indexOf('=');
            soma[s.left(p)] += Decimal::FromText(s.mid(p + 1));
        }
        QStringList out;
        for (auto it = soma.begin(); it != soma.end(); ++it)
            if (!it.value().IsZero())
                out << it.key() + "=" + it.value().ToString(2);
        // The map's key order is not enough, because the appended "=" changes it: "111:1" comes
        // before "111:10", but "111:10=7.00" sorts before "111:1=100.00". Sorting the finished
        // texts gives the same order as the grid's list.
        out.sort();
        return out;
    }
    static int Contar(const char* sql) { return Nutilproduto::PegarValor(QString::fromLatin1(sql), {}).toInt(); }
};

TEST_F(OrcamentoGradeTest, AfterTheSaveTheStoredRowsEqualTheGrid)
{
    using Edicao = std::function<void(TVornDPOrcamentoCtbGer&)>;
    // Each edit receives a freshly loaded grid and changes it without saving. The loop below does
    // the saving and the checks, so a new case needs just a name and an edit.
    const struct { const char* nome; Edicao edicao; } casos[] = {
        {"typing into an empty cell", [](auto& g) { Digitar(Conta(g, 111), 5, "7"); }},
        {"clearing a stored cell", [](auto& g) { Digitar(Conta(g, 111), 1, ""); }},
        {"changing a value", [](auto& g) { Digitar(Conta(g, 111), 2, "60"); }},
        {"typing 0 into a stored cell", [](auto& g) { Digitar(Conta(g, 12), 1, "0"); }},
        {"editing a stored 0", [](auto& g) { Digitar(Conta(g, 111), 3, "5"); }},
        {"a cell typed and changed again",
         [](auto& g) {
             // Two posts to one cell before any save must end as the last value. Stored months are
             // summed, so a row left over from the first post would show as 3.00 instead of 2.00.
             Digitar(Conta(g, 111), 6, "1");
             Digitar(Conta(g, 111), 6, "2");
         }},
        {"a cost-centre code changed",
         [](auto& g) {
             // The centre is part of what identifies the row, so the save has to remove 111/20 as
             // well as write 111/40, with February still at 40.00.
             TnClientDataSet& ds = Centro(g, 111, 20);
             ds.Edit();
             ds.FieldByName("CODIGOCENTROCUSTO")->SetValue(40);
             ds.Post();
         }},
        {"two cost centres swapped",
         [](auto& g) {
             // Centre 40 serves as a spare place. Moving 20 to 10 at once would leave two rows
             // with code 10, and the lookup by code could not tell them apart. At the end
             // January's 30.00 is under 20 and February's 40.00 under 10.
             for (auto [de, para] : {std::pair{10, 40}, std::pair{20, 10}, std::pair{40, 20}}) {
                 TnClientDataSet& ds = Centro(g, 111, de);
                 ds.Edit();
                 ds.FieldByName("CODIGOCENTROCUSTO")->SetValue(para);
                 ds.Post();
             }
         }},
        {"a cost-centre row appended and deleted",
         [](auto& g) {
             // The new row's account is not set here, so the dataset is first placed on 111, the
             // account it is appended under. The row is gone again before the save, which must
             // leave the tables as they were.
             Conta(g, 111);
             g.ActAppendDetail();
             g.CDSLctoGer().FieldByName("CODIGOCENTROCUSTO")->SetValue(40);
             g.CDSLctoGer().FieldByName(Mes(1))->SetAsDecimal(Decimal(5));
             g.CDSLctoGer().Post();
             g.CDSLctoGer().Delete();
         }},
        {"a stored cost-centre row deleted", [](auto& g) { Centro(g, 111, 10).Delete(); }},
        {"a month stored on days 1 and 15", [](auto& g) { Digitar(Conta(g, 12), 4, "20"); }},
        {"a month stored on days 1 and 15 cleared", [](auto& g) { Digitar(Conta(g, 12), 4, ""); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto g = Grade();
        EXPECT_EQ(g->npqPowerParam.Param("pTeveAlteracao").GetAsString(), "0");
        c.edicao(*g);
        EXPECT_EQ(g->npqPowerParam.Param("pTeveAlteracao").GetAsString(), "1");
        // Taken before the save, so the stored rows are compared with what was typed and not with
        // anything the save may change in the datasets.
        const QStringList grade = DaGrade(*g);
        g->GravarAlteracoes();
        // For the month kept on two days this proves replacement: typing 20 over 10 and 5 must
        // leave a sum of 20.00, and clearing it must leave no amount from either day.
        EXPECT_EQ(Gravado(), grade);
        EXPECT_EQ(DaGrade(*Grade()), grade) << "loaded again";
        // The two rows outside the grid's key, by type and by branch, must still be there after
        // each save.
        EXPECT_EQ(Contar("select count(*) from ORCAMENTOCTB where CODIGOTIPOORCAM = 2 or CODIGOESTAB = 2"), 2);
        // the next case starts from the stored rows of the fixture
        Exec("delete from ORCAMENTOCTB where CODIGOEMPRESA = 3");
        // The inserts that follow repeat the ones in SetUp and must stay equal to them, or later
        // cases would start from other data. They also run after the last case, which the check
        // below the loop relies on.
        Exec("delete from ORCAMENTOGER where CODIGOEMPRESA = 3");
        Orc(1, 1, 111, 1, 1, "100");
        Orc(1, 1, 111, 2, 1, "50");
        Orc(1, 1, 111, 3, 1, "0");
        Orc(1, 1, 12, 1, 1, "50");
        Orc(1, 1, 12, 4, 1, "10");
        Orc(1, 1, 12, 4, 15, "5");
        Orc(1, 2, 111, 1, 1, "999");
        Orc(2, 1, 111, 1, 1, "888");
        Ger3(111, 10, 1, "30");
        Ger3(111, 20, 2, "40");
    }
    // the stored 0 not touched stays
    auto g = Grade();
    // Saves without any edit. The count then shows that the row with 0 is neither deleted nor
    // doubled.
    g->GravarAlteracoes();
    EXPECT_EQ(Contar("select count(*) from ORCAMENTOCTB where CODIGOEMPRESA = 3 and CONTACTB = 111 and VALORORCAM = 0"), 1);
}

TEST_F(OrcamentoGradeTest, AFailedSaveChangesNothingAndKeepsThePendingEdits)
{
    // PostgreSQL needs a function for its trigger, while SQLite takes the body in the trigger
    // itself. Both refuse just the cost-centre amount 999, so the other statements of the save
    // succeed first.
    if (EhPG())
        Exec("create function orc_falha() returns trigger as $$ begin if new.VALORORCAMGER = 999 then raise exception "
             "'falha simulada'; end if; return new; end $$ language plpgsql; create trigger T_ORC_FALHA before insert on "
             "ORCAMENTOGER for each row execute function orc_falha()");
    else
        Exec("create trigger T_ORC_FALHA before insert on ORCAMENTOGER when new.VALORORCAMGER = 999 begin "
             "select raise(abort, 'falha simulada'); end");
    auto g = Grade();
    const QStringList antes = Gravado();
    // The edits cover both tables with a change, a clearing and a deletion, so there is work to
    // roll back when the 999 is refused.
    Digitar(Conta(*g, 111), 1, "1");
    Digitar(Conta(*g, 12), 4, "");
    Centro(*g, 111, 10).Delete();
    Digitar(Centro(*g, 111, 20), 5, "999");
    const QStringList grade = DaGrade(*g);
    const QString erro = ErroDe([&] { g->GravarAlteracoes(); });
    // The message opens with a fixed line, and the line break after it separates the cause, which
    // differs between the engines.
    EXPECT_TRUE(erro.startsWith("Erro ao gravar os lançamentos!\r\n")) << erro.toStdString();
    EXPECT_EQ(Gravado(), antes);
    EXPECT_EQ(DaGrade(*g), grade);
    // PostgreSQL requires the table name when dropping a trigger, and SQLite does not accept it.
    Exec("drop trigger T_ORC_FALHA" + QString(EhPG() ? " on ORCAMENTOGER" : ""));
    // Saves the same grid again without retyping. It can match only if the failed attempt kept the
    // pending changes of both datasets, the deletion included.
    g->GravarAlteracoes();
    EXPECT_EQ(Gravado(), grade);
}

TEST_F(OrcamentoGradeTest, EntryDialogSetsTheMonthsOfItsRange)
{
    auto g = Grade();
    // Both ends must lie in 2026, the year the grid was loaded for, and the end may not precede
    // the start. The error texts are compared exactly as spelled.
    struct { const char* ini; const char* fim; QString erro; } casos[] = {
        {"03/2026", "05/2026", QString()},
        {"12/2025", "05/2026", "Data Inicial incompatível com a Data dos Parâmetros!"},
        {"03/2026", "01/2027", "Data Final incompatível com a Data dos Parâmetros!"},
        {"05/2026", "03/2026", "Data Final não pode ser inferiror a Data Inicial!"},
    };
    for (const auto& c : casos) {
        // Takes the place of the user: it fills in the dialog's parameters and returns true to
        // accept. It holds references to the current case, so it must not stay installed beyond
        // this pass of the loop.
        const auto anterior = Nutilform::SetTratadorModal([&](TnDM* dm, Nutilform::TnForm*) {
            auto* d = static_cast<TVornFrmOrcamentoLctoCtbGer*>(dm);
            EXPECT_EQ(d->Titulo(), "Orçamento Contábil");
            d->npqPowerParam.Param("pDataIni").SetValue(QString::fromLatin1(c.ini));
            d->npqPowerParam.Param("pDataFim").SetValue(QString::fromLatin1(c.fim));
            d->npqPowerParam.Param("pValorLcto").SetValue(QStringLiteral("8,50"));
            return true;
        });
        // Puts the previous handler back even when the pass ends early.
        const auto fim = qScopeGuard([&] { Nutilform::SetTratadorModal(anterior); });
        Conta(*g, 12);
        EXPECT_EQ(ErroDe([&] { g->ActLctoCtb(); }), c.erro) << c.ini;
    }
    // One grid served all the cases, so this also shows that the refused ranges wrote nothing.
    // March to May hold 8.50, replacing April's 15.00, January keeps 50.00, and untouched months
    // stay null instead of becoming 0.00.
    TnClientDataSet& ds = Conta(*g, 12);
    QStringList meses;
    for (int m = 1; m <= 12; ++m)
        meses << (ds.FieldByName(Mes(m))->IsNull() ? QString() : ds.FieldByName(Mes(m))->AsDecimal().ToString(2));
    EXPECT_EQ(meses, QStringList({"50.00", "", "8.50", "8.50", "8.50", "", "", "", "", "", "", ""}));
    // a synthetic row opens nothing and cannot be typed into
    Conta(*g, 11);
    g->ActLctoCtb();
    EXPECT_NE(ErroDe([&] { Digitar(Conta(*g, 11), 1, "5"); }), QString());
}

TEST_F(OrcamentoGradeTest, SyntheticTotalsByClassification)
{
    // Clears the accounting rows alone. The cost-centre row of 30 for account 111 in January
    // stays, and the totals below show that it is not added in.
    Exec("delete from ORCAMENTOCTB where CODIGOEMPRESA = 3");
    Orc(1, 1, 111, 1, 1, "100");
    Orc(1, 1, 12, 1, 1, "50");
    auto g = Grade();
    // Account 11 sums its one child to 100.00. Account 1 gets 100 + 50 = 150.00, so the subtotal
    // of 11 is not counted a second time.
    EXPECT_EQ(Conta(*g, 11).FieldByName(Mes(1))->AsDecimal().ToString(2), "100.00");
    EXPECT_EQ(Conta(*g, 1).FieldByName(Mes(1))->AsDecimal().ToString(2), "150.00");
    // saving writes nothing for the synthetic rows
    Digitar(Conta(*g, 12), 2, "1");
    g->GravarAlteracoes();
    EXPECT_EQ(Contar("select count(*) from ORCAMENTOCTB where CODIGOEMPRESA = 3 and CONTACTB in (1, 11)"), 0);
}

TEST_F(OrcamentoGradeTest, CostCentreChecks)
{
    auto g = Grade();
    QString campo;
    // Centre 77 does not exist and 30 is synthetic. Each has its own message, and both errors name
    // the cost-centre field.
    for (const auto& [centro, erro] : std::vector<std::pair<int, QString>>{
             {77, "Código do Centro de Custo inválido!"}, {30, "Código do Centro de Custo não pode ser do Tipo Sintético!"}}) {
        TnClientDataSet& ds = Centro(*g, 111, 10);
        ds.Edit();
        ds.FieldByName("CODIGOCENTROCUSTO")->SetValue(centro);
        EXPECT_EQ(ErroDe([&] { ds.Post(); }, &campo), erro);
        EXPECT_EQ(campo, "CODIGOCENTROCUSTO");
        // Gives the row its code 10 back after the refused post, so that the next lookup of 111/10
        // finds it.
        ds.Cancel();
    }
    // the same cost centre twice under one account writes nothing
    TnClientDataSet& ds = Centro(*g, 111, 10);
    ds.Edit();
    ds.FieldByName("CODIGOCENTROCUSTO")->SetValue(20);
    // The post accepts the repeated code, since 111/20 is a valid centre by itself. The clash
    // comes out when the whole grid is saved.
    ds.Post();
    EXPECT_NE(ErroDe([&] { g->GravarAlteracoes(); }), QString());
    // The two seeded rows are still the only ones of the company.
    EXPECT_EQ(Contar("select count(*) from ORCAMENTOGER where CODIGOEMPRESA = 3"), 2);
}

} // namespace
