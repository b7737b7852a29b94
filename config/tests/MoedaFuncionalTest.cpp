// Functional-currency options of a branch: consecutive periods, only the latest end may
// change, none may leave functional-currency movement uncovered.
#include "ConfigComum.h"

#include "host/product/NUtilOpcaoMoedaFuncional_U.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules for functional-currency options by seeding options and movement with SQL, then
// inserting, changing or deleting options through the register and comparing the field that
// refuses. The last test skips the register and queries the option control directly. Seeded rows
// bypass the register's checks, so a case can begin from any history. Movement comes from two
// tables, managerial entries and currency balances, and either one can block an option.
class MoedaFuncional : public ConfigFixture
{
protected:
    static void Opcao(int estab, const QDate& ini, const QDate& fim, int moeda = 2)
    {
        // An invalid fim becomes a null of type date, which stores an option that is still
        // running.
        ProdutoTeste::Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, DATAFINAL, "
                           "CODIGOMOEDA) values (1, ?, ?, ?, ?)",
                           {estab, ini, fim.isValid() ? QVariant(fim) : QVariant(QMetaType(QMetaType::QDate)), moeda});
    }
    // Managerial entry of company 1 with an amount in currency on `data` (any branch).
    static void Movimento(const QDate& data)
    {
        // The key is derived from the date, so entries on nearby days don't collide: 2026-03-01 is
        // Julian day 2461101 and gives 61101. Two entries on the same day would get the same key.
        ProdutoTeste::Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, "
                           "CONTACTB, DATALCTOCTB, VALORLCTOGER, VALORLCTOGERMOEDA, ORIGEMDADO) "
                           "values (1, ?, 1, 1, 1, ?, 10, 5, 2)",
                           {data.toJulianDay() % 100000, data});
    }
    static void SaldoMoeda(const QDate& data)
    {
        // The balance sits on branch 7 while the tests create options for branch 1, which shows
        // that movement of another branch counts too.
        ProdutoTeste::Exec("insert into SALDOCTBMOEDA (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, "
                           "TIPOLANCAMENTO, VALORDEB, VALORCRED) values (1, 7, 2, 1, ?, 'LN', 0, 3)",
                           {data});
    }
};

TEST_F(MoedaFuncional, NovasOpcoes)
{
    // An empty erro means the option must be saved. After an option ending 2025-12-31, a start on
    // 2026-01-01 passes, while a previous option without an end refuses the same start. With no
    // earlier option, a start on 2026-01-01 is refused if movement exists on 2026-03-01, but
    // passes if the movement is from 2025-03-01. An end equal to the start is accepted as a
    // one-day period.
    struct Caso {
        const char* nome; std::vector<std::pair<QDate, QDate>> existentes; QDate movimento; bool saldo;
        QDate ini, fim; const char* erro;
    } casos[] = {
        {"primeira", {}, QDate(), false, QDate(2026, 1, 1), QDate(), ""},
        {"anterior sem fim", {{QDate(2025, 1, 1), QDate()}}, QDate(), false, QDate(2026, 1, 1), QDate(), "DATAINICIAL"},
        {"mesmo dia da última", {{QDate(2025, 1, 1), QDate(2025, 6, 30)}}, QDate(), false, QDate(2025, 1, 1), QDate(),
         "DATAINICIAL"},
        {"dia seguinte ao fim", {{QDate(2025, 1, 1), QDate(2025, 12, 31)}}, QDate(), false, QDate(2026, 1, 1), QDate(),
         ""},
        {"antes de movimento gerencial", {}, QDate(2026, 3, 1), false, QDate(2026, 1, 1), QDate(), "DATAINICIAL"},
        {"antes de saldo em moeda de outra filial", {}, QDate(2026, 3, 1), true, QDate(2026, 1, 1), QDate(),
         "DATAINICIAL"},
        {"depois do movimento", {}, QDate(2025, 3, 1), false, QDate(2026, 1, 1), QDate(), ""},
        {"fim antes do início", {}, QDate(), false, QDate(2026, 1, 1), QDate(2025, 12, 31), "DATAFINAL"},
        {"fim no mesmo dia", {}, QDate(), false, QDate(2026, 1, 1), QDate(2026, 1, 1), ""},
    };
    for (const Caso& c : casos) {
        // All three tables are emptied because an option saved or movement seeded by one case
        // would change the verdict of the next.
        for (const char* t : {"OPCAOMOEDAFUNCIONAL", "LCTOGER", "SALDOCTBMOEDA"})
            ProdutoTeste::Exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
        for (const auto& [i, f] : c.existentes)
            Opcao(1, i, f);
        if (c.movimento.isValid())
            c.saldo ? SaldoMoeda(c.movimento) : Movimento(c.movimento);
        auto* dm = Abrir("TVornDMOpcaoMoedaFuncional");
        dm->nClientDataSet->Append();
        dm->Campo("CODIGOESTAB")->SetAsInteger(1);
        dm->Campo("DATAINICIAL")->SetAsDate(c.ini);
        // Leaving DATAFINAL untouched is how a case asks for an option without an end.
        if (c.fim.isValid())
            dm->Campo("DATAFINAL")->SetAsDate(c.fim);
        dm->Campo("CODIGOMOEDA")->SetAsInteger(2);
        EXPECT_EQ(Gravar(dm), QString::fromLatin1(c.erro)) << c.nome;
        // The next case gets a newly created register, opened after its own rows are seeded.
        Nutilform::DestruirTodosDM();
    }
}

TEST_F(MoedaFuncional, AlteracoesEExclusao)
{
    Opcao(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    Opcao(1, QDate(2025, 1, 1), QDate());
    Movimento(QDate(2025, 6, 10));
    auto* dm = Abrir("TVornDMOpcaoMoedaFuncional");
    // The cases share one register and run in order. The three refused edits are cancelled by
    // Gravar, so only the last one alters the table, leaving the latest option ending on
    // 2025-06-10. A change that isn't allowed at all is reported on DATAINICIAL, whichever field
    // was edited; an end that cuts off movement is reported on DATAFINAL.
    struct { QDate opcao; const char* campo; QVariant valor; const char* erro; } casos[] = {
        {QDate(2025, 1, 1), "CODIGOMOEDA", 3, "DATAINICIAL"},                  // only the end may change
        {QDate(2024, 1, 1), "DATAFINAL", QDate(2024, 11, 30), "DATAINICIAL"},  // only the latest option
        {QDate(2025, 1, 1), "DATAFINAL", QDate(2025, 6, 9), "DATAFINAL"},      // before its last movement
        {QDate(2025, 1, 1), "DATAFINAL", QDate(2025, 6, 10), ""},              // on the day of it
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(dm->nClientDataSet->Locate("DATAINICIAL", c.opcao));
        dm->nClientDataSet->Edit();
        dm->Campo(QString::fromLatin1(c.campo))->SetValue(c.valor);
        EXPECT_EQ(Gravar(dm), QString::fromLatin1(c.erro)) << c.campo;
    }
    // an option holding movement stays; one without goes
    struct { QDate opcao; bool fica; } exclusoes[] = {{QDate(2025, 1, 1), true}, {QDate(2024, 1, 1), false}};
    // The 2025 option now ends on 2025-06-10, the very day of the movement, so it still holds it
    // and its deletion is refused. That refusal comes from Delete itself, before any update is
    // applied.
    for (const auto& e : exclusoes) {
        ASSERT_TRUE(dm->nClientDataSet->Locate("DATAINICIAL", e.opcao));
        if (e.fica) {
            EXPECT_THROW(dm->nClientDataSet->Delete(), EnField);
        } else {
            dm->nClientDataSet->Delete();
            EXPECT_EQ(dm->ApplyUpdates(0), 0);
        }
    }
    EXPECT_EQ(Contar("select count(*) from OPCAOMOEDAFUNCIONAL"), 1);
}

// What the balance engine asks: some branch of the filter opted for the currency in the period.
TEST_F(MoedaFuncional, FilialComOpcaoValida)
{
    Opcao(1, QDate(2025, 1, 1), QDate(2025, 12, 31));
    Opcao(3, QDate(2026, 1, 1), QDate());
    // An empty filter takes in all branches, "3" a single one and "1..2" a range. Overlap is
    // enough: December 2025 to January 2026 is valid for branch 3 although its option starts only
    // on 2026-01-01. February 2026 fails for "1..2" because branch 1 ended on 2025-12-31 and
    // branch 3 is outside the range.
    struct { int moeda; const char* filtro; QDate ini, fim; bool valida; } casos[] = {
        {2, "", QDate(2025, 6, 1), QDate(2025, 6, 30), true},
        {3, "", QDate(2025, 6, 1), QDate(2025, 6, 30), false},     // another currency
        {2, "3", QDate(2025, 6, 1), QDate(2025, 6, 30), false},    // branch 3 opted later
        {2, "3", QDate(2025, 12, 1), QDate(2026, 1, 31), true},    // overlaps the running option
        {2, "1..2", QDate(2026, 2, 1), QDate(2026, 2, 28), false}, // branch 1 finished
    };
    for (const auto& c : casos)
        EXPECT_EQ(ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(1, c.moeda, QString::fromLatin1(c.filtro), c.ini,
                                                                         c.fim),
                  c.valida)
            << c.moeda << " " << c.filtro;
}

} // namespace
