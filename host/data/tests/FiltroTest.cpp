// Filter texts and record filters of the in-memory dataset.
#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"

#include <gtest/gtest.h>

namespace {

// Posts five accounts in ascending CONTACTB order, so the expected lists below can be compared in
// walk order without sorting.
std::unique_ptr<TnClientDataSet> Contas()
{
    auto ds = std::make_unique<TnClientDataSetMem>("cdsContas");
    ds->AddField("CONTACTB", ftInteger);
    ds->AddField("CLASSIFCONTA", ftString, 30);
    ds->AddField("DESCRCONTA", ftString, 40);
    ds->AddField("TIPOCONTA", ftSmallint);
    ds->AddField("SALDO", ftFMTBcd, 2, false, 18);
    ds->AddField("DATA", ftDate);
    ds->CreateDataSet();
    struct L
    {
        int conta;
        const char* classif;
        const char* descr;
        int tipo;
        const char* saldo;
        QDate data;
    };
    // The rows are picked to tell conditions apart: SALDO is zero twice, negative once and 0.01
    // once, account 3 has an invalid QDate that must end up as a null DATA, and account 4 has an
    // apostrophe that filter texts must write doubled.
    const L linhas[] = {
        {1, "1", "ATIVO", 1, "0", QDate(2026, 1, 1)},
        {2, "1.1", "Caixa", 2, "150.25", QDate(2026, 1, 15)},
        {3, "2", "PASSIVO", 1, "0", QDate()},
        {4, "2.1", "Fornecedor D'Ávila", 2, "-80.00", QDate(2026, 2, 1)},
        {5, "3", "Receitas", 2, "0.01", QDate(2026, 3, 1)},
    };
    for (const L& l : linhas) {
        ds->Append();
        ds->FieldByName("CONTACTB")->SetAsInteger(l.conta);
        ds->FieldByName("CLASSIFCONTA")->SetAsString(l.classif);
        ds->FieldByName("DESCRCONTA")->SetAsString(l.descr);
        ds->FieldByName("TIPOCONTA")->SetAsInteger(l.tipo);
        // The amounts go in as text, so 150.25 and 0.01 do not pass through a double on the way to
        // the field.
        ds->FieldByName("SALDO")->SetAsString(l.saldo);
        ds->FieldByName("DATA")->SetAsDate(l.data);
        ds->Post();
    }
    return ds;
}

// Returns the CONTACTB of each record the filter lets through, in walk order. The filter stays on
// afterwards, and a handler set in OnFilterRecord is left in place and takes part too.
QList<int> Filtrar(TnClientDataSet& ds, const QString& filtro, TFilterOptions opcoes = 0)
{
    // Switched off first, so that the text of an earlier call is not live while the options and
    // the text change. The new pair takes effect together at SetFiltered(true).
    ds.SetFiltered(false);
    ds.FilterOptions = opcoes;
    ds.SetFilter(filtro);
    ds.SetFiltered(true);
    QList<int> r;
    ds.First();
    while (!ds.Eof()) {
        r << ds.FieldByName("CONTACTB")->AsInteger();
        ds.Next();
    }
    return r;
}

} // namespace

TEST(Filtro, Expressoes)
{
    struct Caso
    {
        const char* filtro;
        QList<int> contas;
        // Defaults to no options, so only the rows that need foCaseInsensitive name it.
        TFilterOptions opcoes = 0;
    };
    // Some rows settle a rule by their result. '01/02/2026' is day first: read as 2 January it
    // would lose account 2, dated 15 January. "and" binds tighter than "or": accounts 3, 4 and 5
    // pass the two inequalities and account 1 comes in through CLASSIFCONTA. "not like '%a%'" is
    // case-sensitive, as ATIVO and PASSIVO pass while Caixa does not.
    const Caso casos[] = {
        {"TIPOCONTA = 2", {2, 4, 5}},
        {"TipoConta = 2 and ((Saldo <> 0) or (CONTACTB > 4))", {2, 4, 5}},
        {"TipoConta = 2 and Saldo <> 0 and not (Saldo < 0)", {2, 5}},
        {"SALDO >= -80 and SALDO <= 0", {1, 3, 4}},
        {"SALDO > 150.2", {2}},
        {"ClassifConta like '1%'", {1, 2}},
        {"ClassifConta like '_._'", {2, 4}},
        {"DESCRCONTA not like '%a%'", {1, 3}},
        {"DESCRCONTA = 'Fornecedor D''Ávila'", {4}},
        {"DESCRCONTA = 'caixa'", {}},
        {"DESCRCONTA = 'caixa'", {2}, foCaseInsensitive},
        {"upper(DESCRCONTA) = 'RECEITAS'", {5}},
        {"DATA is null", {3}},
        {"DATA is not null and DATA < '01/02/2026'", {1, 2}},
        // comparing with NULL tests for an empty cell
        {"DATA = NULL", {3}},
        {"DATA <> null and TIPOCONTA = 2", {2, 4, 5}},
        {"DATA >= '2026-02-01'", {4, 5}},
        {"CONTACTB in (1, 3, 9)", {1, 3}},
        {"(CONTACTB between 2 and 4 or CONTACTB = 5) and TIPOCONTA = 2", {2, 4, 5}},
        {"CONTACTB not between 2 and 4", {1, 5}},
        {"DATA between '2026-01-10' and '2026-02-01'", {2, 4}},
        {"not CONTACTB in (1, 3)", {2, 4, 5}},
        {"CONTACTB <> 1 and CONTACTB != 2 or CLASSIFCONTA = '1'", {1, 3, 4, 5}},
        {"[CONTACTB] = 5", {5}},
        // equalities only: literals converted to the field once, null cells never equal
        {"TIPOCONTA = '2' and CLASSIFCONTA = '2.1'", {4}},
        {"SALDO = 150.25 and DATA = '15/01/2026'", {2}},
        {"DATA = '2026-01-01' and 1 = CONTACTB", {1}},
        {"DESCRCONTA = 'CAIXA' and TIPOCONTA = 2", {2}, foCaseInsensitive},
        {"SALDO = 0 and TIPOCONTA = 1", {1, 3}},
        {"CONTACTB = null", {}},
        {"t_t.CONTACTB = 5", {5}},
        {"", {1, 2, 3, 4, 5}},
    };
    // One dataset serves the whole table, so a row also shows that nothing of the previous filter
    // lingers; the empty text at the end must bring back all five accounts.
    auto ds = Contas();
    for (const Caso& c : casos)
        EXPECT_EQ(Filtrar(*ds, c.filtro, c.opcoes), c.contas) << c.filtro;
}

TEST(Filtro, ErrosDeSintaxe)
{
    auto ds = Contas();
    // In order: a missing operand, an unknown field, an open parenthesis, an open string, an
    // unknown operator, and a literal that cannot become the date its field needs.
    for (const char* ruim : {"CONTACTB = ", "NAOEXISTE = 1", "(CONTACTB = 1", "DESCRCONTA = 'aberto",
                             "CONTACTB = 1 xor 2", "DATA = 'nao e data'"}) {
        EXPECT_THROW(Filtrar(*ds, ruim), Exception) << ruim;
    }
}

TEST(Filtro, EventoERegistrosNovos)
{
    auto ds = Contas();
    // The handler accepts odd accounts only. It works together with the filter text: a record has
    // to pass both.
    ds->OnFilterRecord = [](TnClientDataSet* d, bool& aceitar) {
        aceitar = d->FieldByName("CONTACTB")->AsInteger() % 2 == 1;
    };
    // TIPOCONTA = 2 alone gives 2, 4 and 5, and the handler leaves 5. With the empty text below,
    // only the handler decides.
    EXPECT_EQ(Filtrar(*ds, "TIPOCONTA = 2"), QList<int>({5}));
    EXPECT_EQ(Filtrar(*ds, ""), QList<int>({1, 3, 5}));
    // a posted row that does not pass leaves the view
    ds->Append();
    ds->FieldByName("CONTACTB")->SetAsInteger(6);
    ds->Post();
    // RecordCount counts the records in view, not those stored: account 6 is even, so the count
    // stays at 1, 3 and 5.
    EXPECT_EQ(ds->RecordCount(), 3);
    ds->Append();
    ds->FieldByName("CONTACTB")->SetAsInteger(7);
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 4);
    // After Post the cursor is still on the new record, since it passes the filter.
    EXPECT_EQ(ds->FieldByName("CONTACTB")->AsInteger(), 7);
    ds->SetFiltered(false);
    // With the filter off the hidden rows count again: the five of the fixture plus 6 and 7.
    EXPECT_EQ(ds->RecordCount(), 7);
    EXPECT_TRUE(ds->AvaliarExpressao("CONTACTB = 1"));
}

TEST(Filtro, TrocaDeValoresComOFiltroLigado)
{
    // one filter set again and again with other values, as a walk over keys does
    auto ds = Contas();
    ds->SetFilter("CONTACTB = 1");
    ds->SetFiltered(true);
    struct Caso
    {
        const char* filtro;
        QList<int> contas;
    };
    // Neighbouring rows keep their shape and change a literal or an operator, so a value or
    // comparison left over from the row before shows up as a wrong list. The third row differs
    // from the second only in TIPOCONTA and must match nothing, as account 2 has type 2.
    const Caso casos[] = {
        {"CONTACTB = 1 and TIPOCONTA = 1", {1}},
        {"CONTACTB = 2 and TIPOCONTA = 2", {2}},
        {"CONTACTB = 2 and TIPOCONTA = 1", {}},
        {"CONTACTB = 5 and TIPOCONTA = 2", {5}},
        {"DESCRCONTA = 'Caixa' and TIPOCONTA = 2", {2}},
        {"DESCRCONTA = 'Receitas' and TIPOCONTA = 2", {5}},
        {"DESCRCONTA = 'Fornecedor D''Ávila' and TIPOCONTA = 2", {4}},
        {"SALDO = 150.25", {2}},
        {"SALDO = 0", {1, 3}},
        {"SALDO = -80", {4}},
        {"SALDO = - 80", {4}},
        {"SALDO = 0.01", {5}},
        {"CONTACTB != 1 and TIPOCONTA = 2", {2, 4, 5}},
        {"CONTACTB != 2 and TIPOCONTA = 2", {4, 5}},
        {"CONTACTB > 3", {4, 5}},
        {"CONTACTB < 3", {1, 2}},
        {"CLASSIFCONTA like '2%'", {3, 4}},
        {"CLASSIFCONTA like '1%'", {1, 2}},
    };
    for (const Caso& c : casos) {
        // The filter is not switched off here, unlike in Filtrar: the new text has to act on the
        // live view at once.
        ds->SetFilter(c.filtro);
        QList<int> r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName("CONTACTB")->AsInteger();
        EXPECT_EQ(r, c.contas) << c.filtro;
    }
    ds->SetFilter("DATA = '15/01/2026'");
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_THROW(ds->SetFilter("DATA = 'nao e data'"), Exception);
    // texts the grammar refuses stay refused when only a literal seems to change
    for (const char* ruim : {"SALDO = +-80", "SALDO = 1.2.3", "DESCRCONTA = 'aberto", "SALDO = 80x"}) {
        // An accepted text is put back before each bad one, so every refusal is tested as a change
        // from a working filter.
        ds->SetFilter("SALDO = 0");
        EXPECT_THROW(ds->SetFilter(ruim), Exception) << ruim;
    }
}

TEST(Filtro, CamposRefeitosComOFiltroLigado)
{
    // the fields are made again, in other places, under a set filter: it reads the new ones
    auto ds = Contas();
    // Matches accounts 4 and 5 in the fixture, where CONTACTB is the first field and TIPOCONTA the
    // fourth.
    ds->SetFilter("TIPOCONTA = 2 and CONTACTB > 2");
    ds->SetFiltered(true);
    EXPECT_EQ(ds->RecordCount(), 2);
    TnClientDataSetMem outro("cdsOutro");
    // Here TIPOCONTA comes first and CONTACTB second, so a filter still reading cells by their
    // former places would test the wrong values.
    outro.AddField("TIPOCONTA", ftSmallint);
    outro.AddField("CONTACTB", ftInteger);
    outro.CreateDataSet();
    // The pairs 2, 4 and 2, 7 pass; 1, 3 fails on the type and 2, 1 on the account number.
    for (auto [tipo, conta] : {std::pair{2, 4}, {1, 3}, {2, 1}, {2, 7}}) {
        outro.Append();
        outro.FieldByName("TIPOCONTA")->SetAsInteger(tipo);
        outro.FieldByName("CONTACTB")->SetAsInteger(conta);
        outro.Post();
    }
    // Fields first, then the empty dataset, then the rows. The filter is not set again in between,
    // so the walk below shows that it survived the rebuild.
    ds->CopyStructure(outro);
    ds->CreateDataSet();
    ds->CopyData(outro);
    QList<int> r;
    for (ds->First(); !ds->Eof(); ds->Next())
        r << ds->FieldByName("CONTACTB")->AsInteger();
    EXPECT_EQ(r, QList<int>({4, 7}));
}
