// In-memory dataset: indexes, searches, change log, clones, save points, master/detail,
// field conversions and events.
#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"

#include <gtest/gtest.h>

namespace {

// One input row for Tabela. The amount stays text so that it enters through the field's own
// conversion; a point is read there as the decimal mark, so "10.50" is ten and a half.
struct Linha
{
    int empresa;
    QString nome;
    QString valor;   // decimal text
    QDate data;
};

// Small table of accounts: EMPRESA, NOME, VALOR (18,2), DATA.
std::unique_ptr<TnClientDataSet> Tabela(const std::vector<Linha>& linhas)
{
    // The rows come back in the order given, with no index, filter or range set. The posts made
    // here are themselves recorded in the change log, so a test that counts changes calls
    // MergeChangeLog first.
    auto ds = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsTeste"));
    // EMPRESA is the required field: a Post without it raises EnField, so a test that appends to
    // this table fills it or gets it from a master link.
    ds->AddField("EMPRESA", ftInteger, 0, true);
    ds->AddField("NOME", ftString, 20);
    // For this type the third argument is the number of decimal places and the last the total
    // digits: 2 places within 18 digits.
    ds->AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds->AddField("DATA", ftDate);
    ds->CreateDataSet();
    for (const Linha& l : linhas) {
        ds->Append();
        ds->FieldByName("EMPRESA")->SetAsInteger(l.empresa);
        ds->FieldByName("NOME")->SetAsString(l.nome);
        ds->FieldByName("VALOR")->SetAsString(l.valor);
        // An invalid QDate() is stored as null, which is how the tests get rows without a date.
        ds->FieldByName("DATA")->SetAsDate(l.data);
        ds->Post();
    }
    return ds;
}

// The tests depend on the position of these rows: without an index they are records 1 to 5. They
// mix upper and lower case names, repeated companies, a negative amount and a null date. The
// amounts add up to 112.76.
const std::vector<Linha> kLinhas = {
    {2, "beta", "10.50", QDate(2026, 1, 3)},  {1, "Alfa", "3.25", QDate(2026, 1, 1)},
    {2, "alfa", "-1.00", QDate(2026, 2, 1)},  {1, "gama", "100", QDate(2025, 12, 31)},
    {3, "Beta", "0.01", QDate()},
};

QStringList Coluna(TnClientDataSet& ds, const QString& campo)
{
    // The walk follows the index, filter and range in force, so the list shows the view and not
    // the stored order. It moves the cursor and ends at Eof with the last row still current; a
    // caller that needs another row must reposition afterwards. AsString drops trailing zeros and
    // uses a decimal comma, so 10.50 reads "10,5".
    QStringList r;
    ds.First();
    while (!ds.Eof()) {
        r << ds.FieldByName(campo)->AsString();
        ds.Next();
    }
    return r;
}

QStringList Pares(TnClientDataSet& ds)
{
    // Company and name together tell apart rows that share one of them. A null name reads as empty
    // text, so such a row shows as "1:". Like Coluna, this leaves the cursor at the end of the
    // view.
    QStringList r;
    ds.First();
    while (!ds.Eof()) {
        r << ds.FieldByName("EMPRESA")->AsString() + ":" + ds.FieldByName("NOME")->AsString();
        ds.Next();
    }
    return r;
}

} // namespace

// A result of 18 digits at 2 places past 16 integer digits (a sum of accepted books beyond the
// money range) keeps every digit: read back, summed, ordered, searched and filtered beside the
// ordinary amounts of its column.
TEST(ClientDataSet, ResultadosAlemDeDezesseisDigitos)
{
    // Counted in cents, 999999999999999999.99 is about 1e20, more than a 64-bit integer holds
    // (about 9.2e18), while 9999999999999999.99 still fits. Rows "e" and "f" differ by one cent on
    // either side of the 16-digit boundary, so a comparison that loses precision would tie or swap
    // them.
    const std::vector<Linha> linhas = {
        {1, "a", "999999999999999999.99", QDate()},   {2, "b", "10.50", QDate()},
        {3, "c", "-123456789012345678901.25", QDate()}, {4, "d", "-1.00", QDate()},
        {5, "e", "10000000000000000.00", QDate()},     {6, "f", "9999999999999999.99", QDate()},
    };
    auto ds = Tabela(linhas);
    QStringList lidos = Coluna(*ds, "VALOR");
    QStringList esperados;
    Decimal soma;
    for (const Linha& l : linhas) {
        const Decimal d = Decimal::Parse(l.valor).value();
        esperados << d.ToString(2);
        soma += d;
    }
    // Both sides go through ToString(2) because the field's text drops trailing zeros: 10.50 is
    // read as "10,5", and parsing and printing it again makes the two lists comparable.
    for (QString& t : lidos)
        t = Decimal::Parse(t).value().ToString(2);
    EXPECT_EQ(lidos, esperados);
    EXPECT_EQ(ds->SumFloatValue("VALOR"), soma);
    ds->SetIndexFieldNames("VALOR");
    EXPECT_EQ(Coluna(*ds, "NOME"), QStringList({"c", "d", "b", "f", "e", "a"}));
    // The fourth argument names the fields of the key that run downwards; the third holds options
    // for the whole index, and 0 means none.
    ds->AddIndex("ixDesc", "VALOR", 0, "VALOR", "");
    ds->SetIndexName("ixDesc");
    EXPECT_EQ(Coluna(*ds, "NOME"), QStringList({"a", "e", "f", "b", "d", "c"}));
    ASSERT_TRUE(ds->Locate("VALOR", QVariant::fromValue(Decimal::Parse(u"-123456789012345678901.25").value()), 0));
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "c");
    // The comparison is strict, so row "b" with exactly 10.50 stays out. The descending index is
    // still active, hence a, e, f and not the order of insertion.
    ds->SetFilter("VALOR > 10.50");
    ds->SetFiltered(true);
    EXPECT_EQ(Coluna(*ds, "NOME"), QStringList({"a", "e", "f"}));
}

// Keys of texts with empty (null) cells: nulls first, last when descending; ties in order of the
// next key.
TEST(ClientDataSet, OrdemDeTextosComNulos)
{
    auto ds = Tabela({{2, "b", "1", QDate()}, {1, "", "2", QDate()}, {3, "a", "3", QDate()}, {1, "b", "4", QDate()}});
    // The second text of a case lists the fields that descend; the others keep ascending. With
    // only NOME descending the two "b" rows still come as company 1, then 2, and with both
    // descending they come as 2, then 1. The row with the null name moves from first to last along
    // with the direction of NOME.
    const std::tuple<const char*, const char*, QStringList> casos[] = {
        {"NOME;EMPRESA", "", {"1:", "3:a", "1:b", "2:b"}},
        {"NOME;EMPRESA", "NOME", {"1:b", "2:b", "3:a", "1:"}},
        {"NOME;EMPRESA", "NOME;EMPRESA", {"2:b", "1:b", "3:a", "1:"}},
        {"EMPRESA;NOME", "", {"1:", "1:b", "2:b", "3:a"}},
    };
    for (const auto& [campos, desc, esperado] : casos) {
        // Adding an index under a name already in use redefines it. Selecting it again after that
        // makes the view follow the new keys, so every pass sorts by its own case.
        ds->AddIndex("ix", campos, 0, desc, "");
        ds->SetIndexName("ix");
        EXPECT_EQ(Pares(*ds), esperado) << campos << " " << desc;
    }
}

// Keys of floats (an account code kept as a float) with ties, nulls and a key of a kind the
// sort does not copy (a boolean), and rows already in the index's order.
TEST(ClientDataSet, OrdemDeReaisComEmpates)
{
    auto ds = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsReais"));
    ds->AddField("CONTA", ftFloat);
    ds->AddField("FILIAL", ftSmallint);
    ds->AddField("ATIVO", ftBoolean);
    ds->AddField("NOME", ftString, 10);
    ds->CreateDataSet();
    const std::tuple<QVariant, int, bool, const char*> linhas[] = {
        {3.0, 2, true, "c"}, {1.0, 1, false, "a"}, {3.0, 1, true, "b"}, {QVariant(), 1, false, "n"}, {2.5, 1, true, "d"},
    };
    for (const auto& [conta, filial, ativo, nome] : linhas) {
        ds->Append();
        // The account goes through SetValue because one row passes an empty QVariant, which must
        // be stored as null and not as 0.
        ds->FieldByName("CONTA")->SetValue(conta);
        ds->FieldByName("FILIAL")->SetAsInteger(filial);
        ds->FieldByName("ATIVO")->SetAsBoolean(ativo);
        ds->FieldByName("NOME")->SetAsString(QString::fromLatin1(nome));
        ds->Post();
    }
    // Worked case: by FILIAL, ATIVO and NOME descending, branch 1 comes first, with its inactive
    // rows n and a before its active rows d and b, and branch 2 leaves c at the end. False sorts
    // before true, and the null account of n sorts before 1.0.
    const std::tuple<const char*, const char*, QStringList> casos[] = {
        {"CONTA;FILIAL", "", {"n", "a", "d", "b", "c"}},
        {"CONTA;FILIAL", "CONTA", {"b", "c", "d", "a", "n"}},
        {"FILIAL;CONTA", "", {"n", "a", "d", "b", "c"}},
        {"ATIVO;NOME", "", {"a", "n", "b", "c", "d"}},
        {"FILIAL;ATIVO;NOME", "NOME", {"n", "a", "d", "b", "c"}},
    };
    for (const auto& [campos, desc, esperado] : casos) {
        ds->AddIndex("ix", campos, 0, desc, "");
        ds->SetIndexName("ix");
        EXPECT_EQ(Coluna(*ds, "NOME"), esperado) << campos << " " << desc;
    }
    // a copy loaded in the index's order keeps it
    auto copia = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsCopia"));
    // CopyStructure brings the fields, so it must come before CreateDataSet, and the dataset must
    // be created before CopyData can put rows in it.
    copia->CopyStructure(*ds);
    copia->CreateDataSet();
    // The source is ordered first because CopyData reads its rows through the current view. The
    // copy therefore receives them already sorted, and setting the same index on it must leave
    // them as they are.
    ds->SetIndexFieldNames("CONTA;FILIAL");
    copia->CopyData(*ds);
    copia->SetIndexFieldNames("CONTA;FILIAL");
    EXPECT_EQ(Coluna(*copia, "NOME"), QStringList({"n", "a", "d", "b", "c"}));
}

// A cell of another dataset's field stored as SetValue would store that field's value: an amount
// of the same places as it is, of other places rounded, into a whole number as the number (not
// its scaled cents), a text cut to the field's size.
TEST(ClientDataSet, CelulaDeOutroCampo)
{
    auto origem = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsOrigem"));
    origem->AddField("V2", ftFMTBcd, 2, false, 18);
    origem->AddField("V4", ftFMTBcd, 4, false, 18);
    origem->AddField("V7", ftFMTBcd, 2, false, 18);
    origem->AddField("N", ftInteger);
    origem->AddField("T", ftString, 20);
    origem->CreateDataSet();
    origem->Append();
    origem->FieldByName("V2")->SetAsString("12.50");
    origem->FieldByName("V4")->SetAsString("-3.4567");
    origem->FieldByName("V7")->SetAsString("7.00");
    origem->FieldByName("N")->SetAsInteger(42);
    origem->FieldByName("T")->SetAsString("abcdef");
    origem->Post();

    auto destino = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsDestino"));
    destino->AddField("D2", ftFMTBcd, 2, false, 18);
    destino->AddField("D0", ftFMTBcd, 0, false, 18);
    destino->AddField("L", ftLargeint);
    destino->AddField("S", ftString, 3);
    destino->AddField("S20", ftString, 20);
    destino->CreateDataSet();
    // Target field, source field, text expected. Halves round away from zero, so 12.50 becomes 13
    // at 0 places, and -3.4567 becomes -3,46 at 2. The amount 7.00 must reach the integer field as
    // 7, not as the 700 of its cents, and "abcdef" is cut to "abc" in a field of size 3.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"D2", "V2", "12,5"}, {"D2", "V4", "-3,46"}, {"D0", "V2", "13"},        {"L", "V7", "7"},
        {"L", "N", "42"},     {"D2", "N", "42"},     {"S20", "T", "abcdef"}, {"S", "T", "abc"},
    };
    for (const auto& [para, de, esperado] : casos) {
        const TField* f = origem->FieldByName(de);
        TField* d = destino->FieldByName(para);
        // Coluna() is the position of the field's cell within the row, so this reads the stored
        // cell as it is, without the conversion that Value() may apply.
        const QVariant& celula = (*origem->CelulasAtuais())[size_t(f->Coluna())];
        // the same as the field stores for the value, and read back as that value
        const QVariant guardada = d->CelulaDe(*f, celula);
        // The direct path from cell to cell must give the same stored value as the path through
        // Value(); a change to one conversion has to be made in the other as well.
        EXPECT_EQ(guardada, d->Armazenar(f->Value())) << para << " <- " << de;
        // One slot for each of the five fields of the target. The slots left empty are null cells,
        // and the filled one is placed by Coluna(), not by the order of the cases.
        std::vector<QVariant> linha(5);
        linha[size_t(d->Coluna())] = guardada;
        // Rows are loaded between IniciarCarga and TerminarCarga instead of through Append and
        // Post. Each pass adds one row at the end, which is why Last() then stands on the row just
        // loaded.
        destino->IniciarCarga(false);
        destino->AdicionarLinhaCarregada(std::move(linha));
        destino->TerminarCarga();
        destino->Last();
        EXPECT_EQ(d->AsString(), QString::fromUtf8(esperado)) << para << " <- " << de;
    }
}

TEST(ClientDataSet, OrdemDosIndices)
{
    struct Caso
    {
        const char* campos;
        TIndexOptions opcoes;
        const char* desc;
        const char* ci;
        QStringList esperado;
    };
    // The comparison is case-sensitive unless ixCaseInsensitive is given, and capitals come first:
    // Alfa, Beta, alfa, beta, gama. Ignoring case makes Alfa and alfa equal, and the next key,
    // EMPRESA, decides between them. A field named as descending reverses that key alone, while
    // ixDescending reverses the whole order. A null date is first going up and last going down.
    const Caso casos[] = {
        {"", 0, "", "", {"2:beta", "1:Alfa", "2:alfa", "1:gama", "3:Beta"}},
        {"EMPRESA;NOME", 0, "", "", {"1:Alfa", "1:gama", "2:alfa", "2:beta", "3:Beta"}},
        {"EMPRESA;NOME", 0, "NOME", "", {"1:gama", "1:Alfa", "2:beta", "2:alfa", "3:Beta"}},
        {"EMPRESA;NOME", ixDescending, "", "", {"3:Beta", "2:beta", "2:alfa", "1:gama", "1:Alfa"}},
        {"NOME;EMPRESA", ixCaseInsensitive, "", "", {"1:Alfa", "2:alfa", "2:beta", "3:Beta", "1:gama"}},
        {"NOME", 0, "", "", {"1:Alfa", "3:Beta", "2:alfa", "2:beta", "1:gama"}},
        {"VALOR", 0, "", "", {"2:alfa", "3:Beta", "1:Alfa", "2:beta", "1:gama"}},
        {"DATA;EMPRESA", 0, "", "", {"3:Beta", "1:gama", "1:Alfa", "2:beta", "2:alfa"}},
        {"DATA", ixDescending, "", "", {"2:alfa", "2:beta", "1:Alfa", "1:gama", "3:Beta"}},
        {"EMPRESA;VALOR", 0, "VALOR", "", {"1:gama", "1:Alfa", "2:beta", "2:alfa", "3:Beta"}},
    };
    auto ds = Tabela(kLinhas);
    for (const Caso& c : casos) {
        ds->AddIndex("ix", c.campos, c.opcoes, c.desc, c.ci);
        // An empty field list stands for no index at all. The order of insertion is restored by
        // clearing the index fields, not by selecting an index without keys.
        if (QString(c.campos).isEmpty())
            ds->SetIndexFieldNames(QString());
        else
            ds->SetIndexName("ix");
        EXPECT_EQ(Pares(*ds), c.esperado) << c.campos << " " << c.desc;
    }
    // the order follows posted changes of key fields
    ds->SetIndexFieldNames("VALOR");
    // The smallest amount is the -1.00 of "alfa". Raised to 1000, the row moves to the end when
    // posted and the cursor goes with it, so RecNo becomes 5 although no navigation was asked for.
    ds->First();
    ds->Edit();
    ds->FieldByName("VALOR")->SetAsString("1000");
    ds->Post();
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "alfa");
    EXPECT_EQ(ds->RecNo(), 5);
    EXPECT_EQ(Coluna(*ds, "VALOR"), QStringList({"0,01", "3,25", "10,5", "100", "1000"}));
    // a key changed back and forth keeps the order right; so does a filtered view
    for (const char* v : {"-7", "50", "0"}) {
        // Coluna left the dataset at Eof, where the last row is still current, so these edits fall
        // on the row that holds 1000. It moves to the front with -7, between 10,5 and 100 with 50,
        // and to the front again with 0; the cursor follows it each time.
        ds->Edit();
        ds->FieldByName("VALOR")->SetAsString(v);
        ds->Post();
        EXPECT_EQ(ds->FieldByName("VALOR")->AsString(), v);
    }
    EXPECT_EQ(Coluna(*ds, "VALOR"), QStringList({"0", "0,01", "3,25", "10,5", "100"}));
    ds->SetFilter("VALOR < 50");
    ds->SetFiltered(true);
    // In the filtered view the last row is the one with 10,5. Posting 75 makes it fail the filter,
    // so it leaves the view by that Post, without the filter being set again.
    ds->Last();
    ds->Edit();
    ds->FieldByName("VALOR")->SetAsString("75");
    ds->Post();
    EXPECT_EQ(Coluna(*ds, "VALOR"), QStringList({"0", "0,01", "3,25"}));
}

TEST(ClientDataSet, BuscasPorChave)
{
    auto ds = Tabela(kLinhas);
    ds->SetIndexFieldNames("EMPRESA;NOME");
    struct Caso
    {
        QVariantList chave;
        bool achou;
        QString nomeDepois;   // FindKey leaves the cursor where it was on a miss
    };
    // A key may give just the leading fields of the index: {2} stops at the first row of company
    // 2, "alfa". Values are converted to the type of the field, so the text "3" finds company 3.
    const Caso casos[] = {
        {{1, "gama"}, true, "gama"},
        {{2}, true, "alfa"},
        {{"3", "Beta"}, true, "Beta"},
        {{2, "zeta"}, false, "Beta"},
        {{4}, false, "Beta"},
    };
    ds->Last();
    for (const Caso& c : casos) {
        EXPECT_EQ(ds->FindKey(c.chave), c.achou) << c.chave.size();
        EXPECT_EQ(ds->FieldByName("NOME")->AsString(), c.achou ? c.nomeDepois : ds->FieldByName("NOME")->AsString());
    }
    struct Perto
    {
        QVariantList chave;
        QString nome;
        bool eof;
    };
    // FindNearest stops at the first row whose key is equal or greater. {2, "c"} is past 2:beta
    // and lands on 3:Beta, and {0} lands on the first row. {9} is beyond every key, so the cursor
    // stays on the last row with Eof set, which tells this outcome from a real hit on it.
    const Perto pertos[] = {
        {{1, "b"}, "gama", false},
        {{2, "alfa"}, "alfa", false},
        {{2, "c"}, "Beta", false},
        {{0}, "Alfa", false},
        {{9}, "Beta", true},
    };
    for (const Perto& p : pertos) {
        ds->FindNearest(p.chave);
        EXPECT_EQ(ds->FieldByName("NOME")->AsString(), p.nome);
        EXPECT_EQ(ds->Eof(), p.eof);
    }
    ds->SetIndexFieldNames(QString());
    // Searching by key needs an index to define the key. With the index cleared the call raises an
    // exception and does not fall back to a scan.
    EXPECT_THROW(ds->FindKey({1}), Exception);
}

TEST(ClientDataSet, LocateELookup)
{
    auto ds = Tabela(kLinhas);
    struct Caso
    {
        const char* campos;
        QVariant valores;
        TLocateOptions opcoes;
        int recno;   // 0 = not found
        const char* indice;
    };
    // The record number is the position in the index of that case. "ALFA" without regard to case
    // gives 2, because Alfa was inserted before alfa. The partial "b" with company 2 gives 4, the
    // place of 2:beta in the order 1:Alfa, 1:gama, 2:alfa, 2:beta, 3:Beta. A null value is a valid
    // search and finds the row without a date.
    const Caso casos[] = {
        {"NOME", "alfa", 0, 3, ""},
        {"NOME", "ALFA", loCaseInsensitive, 2, ""},
        {"NOME", "ALFA", 0, 0, ""},
        {"NOME", "ga", loPartialKey, 4, ""},
        {"NOME", "BE", loPartialKey | loCaseInsensitive, 1, ""},
        {"EMPRESA;NOME", QVariantList{2, "alfa"}, 0, 3, ""},
        {"EMPRESA;NOME", QVariantList{2, "alfa"}, 0, 3, "EMPRESA;NOME"},
        {"EMPRESA;NOME", QVariantList{2, "b"}, loPartialKey, 4, "EMPRESA;NOME"},
        {"EMPRESA", 3, 0, 5, "EMPRESA;NOME"},
        {"EMPRESA", 7, 0, 0, "EMPRESA;NOME"},
        {"VALOR", "-1", 0, 3, ""},
        {"DATA", QDate(2025, 12, 31), 0, 4, ""},
        {"DATA", QVariant(), 0, 5, ""},
    };
    for (const Caso& c : casos) {
        ds->SetIndexFieldNames(c.indice);
        // Starting on the first row gives the miss a known position: after a failed Locate the
        // record number must still be 1.
        ds->First();
        const bool achou = ds->Locate(c.campos, c.valores, c.opcoes);
        EXPECT_EQ(achou, c.recno != 0) << c.campos << " " << c.valores.toString().toStdString();
        if (achou)
            EXPECT_EQ(ds->RecNo(), c.recno) << c.campos;
        else
            EXPECT_EQ(ds->RecNo(), 1);
    }
    ds->SetIndexFieldNames(QString());
    ds->First();
    // Lookup reads from the matching row without moving the cursor. One result field gives the
    // bare value, several give a QVariantList in the order asked, and no match gives an invalid
    // QVariant.
    EXPECT_EQ(ds->Lookup("EMPRESA;NOME", QVariantList{1, "gama"}, "VALOR").value<Decimal>(), Decimal(100));
    EXPECT_EQ(ds->Lookup("NOME", "beta", "EMPRESA;DATA"), QVariant(QVariantList{2, QDate(2026, 1, 3)}));
    EXPECT_FALSE(ds->Lookup("NOME", "nada", "EMPRESA").isValid());
    EXPECT_EQ(ds->RecNo(), 1);
}

TEST(ClientDataSet, IntervaloEMestreDetalhe)
{
    auto ds = Tabela(kLinhas);
    ds->SetIndexFieldNames("EMPRESA;NOME");
    // Both ends are included, and a bound may give only the leading key, so {2} to {2} is the
    // whole of company 2.
    ds->SetRange({2}, {2});
    EXPECT_EQ(Pares(*ds), QStringList({"2:alfa", "2:beta"}));
    // The bounds are compared as whole keys, not field by field. 1:Alfa is before {1, "b"} because
    // capitals sort first, 1:gama and 2:alfa lie between the bounds, and 2:beta is after {2, "b"}.
    ds->SetRange({1, "b"}, {2, "b"});
    EXPECT_EQ(Pares(*ds), QStringList({"1:gama", "2:alfa"}));
    ds->CancelRange();
    EXPECT_EQ(ds->RecordCount(), 5);

    auto mestre = std::make_unique<TnClientDataSetMem>("cdsEmpresa");
    mestre->AddField("CODIGO", ftInteger);
    mestre->CreateDataSet();
    for (int e : {1, 2, 4}) {
        mestre->Append();
        mestre->FieldByName("CODIGO")->SetAsInteger(e);
        mestre->Post();
    }
    // The master's CODIGO is matched with the leading field of the detail's index, EMPRESA, so the
    // index on EMPRESA;NOME set above must still be active for the link.
    ds->SetMasterFields("CODIGO");
    ds->SetMasterSource(mestre.get());
    struct Caso
    {
        int codigo;
        QStringList esperado;
    };
    // Company 4 has no rows in the detail, which must then show an empty view and not keep the
    // rows of the master's previous position.
    for (const Caso& c : {Caso{1, {"1:Alfa", "1:gama"}}, Caso{4, {}}, Caso{2, {"2:alfa", "2:beta"}}}) {
        ASSERT_TRUE(mestre->Locate("CODIGO", c.codigo));
        EXPECT_EQ(Pares(*ds), c.esperado) << c.codigo;
    }
    // a detail row appended under the master gets the link values
    ds->Append();
    // EMPRESA is not set here although it is required. The link filled in 2 from the master's
    // current row; without that the Post would be refused.
    ds->FieldByName("NOME")->SetAsString("novo");
    ds->Post();
    EXPECT_EQ(Pares(*ds), QStringList({"2:alfa", "2:beta", "2:novo"}));
    mestre.reset();   // the detail outlives its master
    EXPECT_EQ(ds->MasterSource(), nullptr);
}

TEST(ClientDataSet, RegistroDeAlteracoes)
{
    for (bool log : {true, false}) {
        auto ds = Tabela(kLinhas);
        // The five appended rows are in the log as insertions. Merging makes them the starting
        // point, so the counts below cover only the changes of this test.
        ds->MergeChangeLog();
        ds->SetLogChanges(log);
        EXPECT_EQ(ds->ChangeCount(), 0);
        ds->First();
        ds->Edit();
        ds->FieldByName("NOME")->SetAsString("mudado");
        EXPECT_EQ(ds->FieldByName("NOME")->OldValue().toString(), "beta");
        ds->Post();
        ds->Next();
        ds->Delete();
        ds->Append();
        ds->FieldByName("EMPRESA")->SetAsInteger(9);
        ds->Post();
        // Five rows again, by one deletion and one insertion. This holds with the log on or off,
        // since the log changes what is remembered and not what is done to the rows.
        EXPECT_EQ(ds->RecordCount(), 5);
        if (!log) {
            EXPECT_EQ(ds->ChangeCount(), 0);
            EXPECT_FALSE(ds->HouveAlteracoes());
            continue;
        }
        EXPECT_EQ(ds->ChangeCount(), 3);
        // The delta also carries the deleted row, which the view no longer shows. The entries come
        // here as modified, deleted and inserted, and the original of a changed cell is read
        // through ValorOriginal.
        const auto delta = ds->Delta();
        ASSERT_EQ(delta.size(), 3u);
        EXPECT_EQ(delta[0]->status, usModified);
        EXPECT_EQ(delta[1]->status, usDeleted);
        EXPECT_EQ(delta[2]->status, usInserted);
        EXPECT_EQ(ds->ValorOriginal(delta[0], *ds->FieldByName("NOME")).toString(), "beta");
        // The cursor is on the appended row. OldValue, UpdateStatus and RevertRecord work on the
        // current row, so the modified one has to be made current first.
        ds->First();
        EXPECT_EQ(ds->FieldByName("NOME")->OldValue().toString(), "beta");
        EXPECT_EQ(ds->UpdateStatus(), usModified);

        // This undoes the current row alone: three changes become two, and the deletion and the
        // insertion remain until CancelUpdates.
        ds->RevertRecord();
        EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "beta");
        EXPECT_EQ(ds->ChangeCount(), 2);
        // The deleted row comes back in its old place, 1:Alfa second, and not at the end; the
        // inserted row disappears.
        ds->CancelUpdates();
        EXPECT_EQ(ds->ChangeCount(), 0);
        EXPECT_EQ(Pares(*ds), QStringList({"2:beta", "1:Alfa", "2:alfa", "1:gama", "3:Beta"}));
    }
}

TEST(ClientDataSet, ClonesVeemAsMesmasLinhas)
{
    auto ds = Tabela(kLinhas);
    ds->SetIndexFieldNames("NOME");
    // The clone shares the rows but has its own index and cursor: ds stays ordered by NOME while
    // the clone is ordered by VALOR below.
    auto clone = ds->CloneCursor(false);
    EXPECT_EQ(clone->RecordCount(), 5);
    clone->SetIndexFieldNames("VALOR");
    clone->First();
    EXPECT_EQ(clone->FieldByName("NOME")->AsString(), "alfa");
    clone->Append();
    clone->FieldByName("EMPRESA")->SetAsInteger(5);
    clone->FieldByName("NOME")->SetAsString("delta");
    clone->Post();
    EXPECT_EQ(ds->RecordCount(), 6);
    EXPECT_TRUE(ds->Locate("NOME", "delta"));
    ds->Edit();
    // The edit is made through ds, but the clone must reorder as well: -50 is below the -1.00 that
    // was first, so "delta" becomes the first row of the clone.
    ds->FieldByName("VALOR")->SetAsString("-50");
    ds->Post();
    clone->First();
    EXPECT_EQ(clone->FieldByName("NOME")->AsString(), "delta");
    ds->Delete();
    EXPECT_EQ(clone->RecordCount(), 5);
    // a filtered clone keeps its own view
    auto filtrado = ds->CloneCursor(false);
    filtrado->SetFilter("EMPRESA = 2");
    filtrado->SetFiltered(true);
    EXPECT_EQ(filtrado->RecordCount(), 2);
    EXPECT_EQ(ds->RecordCount(), 5);
    // The rows do not belong to the dataset that created them; they stay alive while a clone uses
    // them, so the original may be destroyed first.
    ds.reset();
    EXPECT_EQ(clone->RecordCount(), 5);
}

TEST(ClientDataSet, PontosDeRestauracao)
{
    auto ds = Tabela(kLinhas);
    ds->SetIndexFieldNames("EMPRESA;NOME");
    ASSERT_TRUE(ds->FindKey({2, "beta"}));
    // The point is taken with the cursor on 2:beta. The changes below leave the cursor elsewhere,
    // and after the restore it must be back on that row.
    const int ponto = ds->SetSavePoint();
    ds->DisableControls();
    // VALOR is not part of the index, so a row keeps its place when posted and the walk meets each
    // row once. Editing EMPRESA or NOME in such a loop could move the current row and make Next
    // skip or repeat others.
    ds->First();
    while (!ds->Eof()) {
        ds->Edit();
        ds->FieldByName("VALOR")->SetAsDecimal(Decimal(0));
        ds->Post();
        ds->Next();
    }
    ds->Append();
    ds->FieldByName("EMPRESA")->SetAsInteger(7);
    ds->Post();
    auto clone = ds->CloneCursor(false);   // stands on the row the restore removes
    ASSERT_EQ(clone->FieldByName("EMPRESA")->AsInteger(), 7);
    ds->First();
    ds->Delete();
    // One restore undoes the three kinds of change made since the point: the zeroed amounts, the
    // appended company 7 and the deleted first row. The clone loses the row it stood on and has to
    // be moved to another.
    ds->RestoreSavePoint(ponto);
    EXPECT_EQ(clone->RecordCount(), 5);
    EXPECT_NE(clone->FieldByName("EMPRESA")->AsInteger(), 7);
    ds->EnableControls();
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "beta");
    EXPECT_EQ(ds->FieldByName("EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(ds->SumFloatValue("VALOR").ToString(2), "112.76");
    // Restoring uses up the point; going back a second time needs a new SetSavePoint.
    EXPECT_THROW(ds->RestoreSavePoint(ponto), Exception);
}

TEST(ClientDataSet, ConversoesDosCampos)
{
    auto ds = std::make_unique<TnClientDataSetMem>("cds");
    ds->AddField("I", ftInteger);
    ds->AddField("S", ftString, 5);
    ds->AddField("D", ftFMTBcd, 2, false, 18);
    ds->AddField("F", ftFloat);
    ds->AddField("DT", ftDate);
    ds->AddField("TS", ftTimeStamp);
    ds->AddField("L", ftLargeint);
    ds->CreateDataSet();
    ds->Append();
    struct Caso
    {
        const char* campo;
        QVariant entrada;
        QString asString;
    };
    // With both marks present the point groups thousands, so "1.234,565" is 1234.565 and rounds to
    // 1234,57; a lone point, as in "10.5", is the decimal mark. The double 0.1 + 0.2 is slightly
    // above 0.3 and is rounded to the two places of the field. A two-digit year 50 is read as
    // 1950, and a time typed after a date is dropped.
    const Caso casos[] = {
        {"I", "42", "42"},
        {"I", 7.6, "8"},
        {"S", "abcdefgh", "abcde"},
        {"S", "", ""},
        {"D", "1.234,565", "1234,57"},
        {"D", "10.5", "10,5"},
        {"D", 0.1 + 0.2, "0,3"},
        {"F", "2,5", "2,5"},
        {"DT", "31/12/2025", "31/12/2025"},
        {"DT", "2026-02-01", "01/02/2026"},
        // a typed date is read as a date, in every form a date and time is read in
        {"DT", "1/2/2026", "01/02/2026"},
        {"DT", " 15/01/50 ", "15/01/1950"},
        {"DT", "01/02/2026 10:20", "01/02/2026"},
        {"TS", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), "04/03/2026 05:06:07"},
        {"L", "9000000000", "9000000000"},
    };
    // The cases write to the same row in order, and the last value for a field stays. The checks
    // below rely on it: S ends null, D holds 0.30 and DT holds 01/02/2026.
    for (const Caso& c : casos) {
        ds->FieldByName(c.campo)->SetValue(c.entrada);
        EXPECT_EQ(ds->FieldByName(c.campo)->AsString(), c.asString) << c.campo;
    }
    EXPECT_TRUE(ds->FieldByName("S")->IsNull());
    EXPECT_EQ(ds->FieldByName("D")->Value().value<Decimal>(), Decimal::Parse(u"0.30").value());
    for (const char* ruim : {"I", "D", "DT"})
        EXPECT_THROW(ds->FieldByName(ruim)->SetAsString("xyz"), Exception) << ruim;
    // A day that does not exist is refused instead of rolling over into March.
    EXPECT_THROW(ds->FieldByName("DT")->SetAsString("31/02/2026"), Exception);
    // a double past the 64-bit range is refused, never stored as a wrapped code
    for (const char* inteiro : {"I", "L"})
        EXPECT_THROW(ds->FieldByName(inteiro)->SetValue(1e19), Exception) << inteiro;
    // The float field can hold 1e19, so storing it succeeds; the refusal comes on reading it as a
    // 64-bit integer, whose maximum is about 9.2e18.
    ds->FieldByName("F")->SetValue(1e19);
    EXPECT_THROW(ds->FieldByName("F")->AsLargeInt(), Exception);
    ds->FieldByName("F")->SetValue(2.5);
    ds->FieldByName("D")->SetAsString("-1234567.891");
    ds->FieldByName("D")->DisplayFormat = "#,##0.00";
    EXPECT_EQ(ds->FieldByName("D")->DisplayText(), "-1.234.567,89");
    ds->FieldByName("DT")->DisplayFormat = "dd/mm/yyyy";
    EXPECT_EQ(ds->FieldByName("DT")->DisplayText(), "01/02/2026");
    // An item is written as description=code. SetText takes the description and stores the code,
    // and DisplayText goes the other way. The size of 5 applies to the stored "LS", not to the
    // longer description.
    ds->FieldByName("S")->Items = QStringList{"Normal=LN", "Societário=LS"};
    ds->FieldByName("S")->SetText("Societário");
    EXPECT_EQ(ds->FieldByName("S")->AsString(), "LS");
    EXPECT_EQ(ds->FieldByName("S")->DisplayText(), "Societário");
    // A null integer reads as 0, so IsNull is what tells it apart from a real zero.
    ds->FieldByName("I")->Clear();
    EXPECT_TRUE(ds->FieldByName("I")->IsNull());
    EXPECT_EQ(ds->FieldByName("I")->AsInteger(), 0);
    // Post ends the edit, and from here on writing a field raises an exception until the row is
    // put in edit again.
    ds->Post();
    EXPECT_THROW(ds->FieldByName("I")->SetAsInteger(1), Exception);   // not in edit
    // FieldByName raises an exception for an unknown name, while FindField returns nullptr and so
    // suits optional fields. Names are matched without regard to case.
    EXPECT_THROW(ds->FieldByName("NADA"), Exception);
    EXPECT_EQ(ds->FindField("nada"), nullptr);
    EXPECT_NE(ds->FindField("dt"), nullptr);
}

// Values already of the field's own kind take a shorter road to the row: the same checks,
// rounding and empty values as a converted one.
TEST(ClientDataSet, ValoresDoProprioTipoDoCampo)
{
    auto ds = std::make_unique<TnClientDataSetMem>("cds");
    ds->AddField("P", ftSmallint);
    ds->AddField("I", ftInteger);
    ds->AddField("L", ftLargeint);
    ds->AddField("S", ftFixedChar, 3);
    ds->AddField("D", ftFMTBcd, 2, false, 18);
    ds->AddField("DT", ftDate);
    ds->AddField("TS", ftTimeStamp);
    ds->CreateDataSet();
    ds->Append();
    struct Caso
    {
        const char* campo;
        QVariant entrada;
        const char* asString;   // null: the field reads null
        qint64 asLargeInt;
    };
    // These are the edges of the range and the empty values. The width of the incoming integer
    // does not matter, just its value: INT_MIN passed as 64 bits fits an integer field. An empty
    // text and an invalid date are stored as null, but Decimal() is a real zero. 1234.565 rounds
    // to 1234,57 as text and to 1235 as an integer.
    const Caso casos[] = {
        {"P", QVariant(-32768), "-32768", -32768},
        {"P", QVariant(qlonglong(32767)), "32767", 32767},
        {"I", QVariant(qlonglong(INT_MIN)), "-2147483648", INT_MIN},
        {"L", QVariant(7), "7", 7},
        {"L", QVariant(qlonglong(9000000000)), "9000000000", 9000000000},
        {"S", QStringLiteral("ABC"), "ABC", 0},
        {"S", QStringLiteral("ABCD"), "ABC", 0},
        {"S", QString(), nullptr, 0},
        {"D", QVariant::fromValue(Decimal::Parse(u"1234.565").value()), "1234,57", 1235},
        {"D", QVariant::fromValue(Decimal()), "0", 0},
        {"DT", QDate(2026, 2, 1), "01/02/2026", 0},
        {"DT", QDate(), nullptr, 0},
        {"TS", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), "04/03/2026 05:06:07", 0},
        {"TS", QDateTime(), nullptr, 0},
        {"I", QVariant(), nullptr, 0},
    };
    for (const Caso& c : casos) {
        TField* f = ds->FieldByName(c.campo);
        f->SetValue(c.entrada);
        EXPECT_EQ(f->IsNull(), c.asString == nullptr) << c.campo << " " << c.entrada.toString().toStdString();
        EXPECT_EQ(f->AsString(), c.asString ? QString::fromUtf8(c.asString) : QString()) << c.campo;
        // Texts, dates and times are left out because the integer column of the table has a
        // meaning just for the numeric fields.
        if (!f->IsText() && f->DataType() != ftDate && f->DataType() != ftTimeStamp)
            EXPECT_EQ(f->AsLargeInt(), c.asLargeInt) << c.campo;
    }
    // out of the field's range: refused, the row keeps what it had
    const std::pair<const char*, QVariant> foraDaFaixa[] = {
        {"P", QVariant(32768)}, {"P", QVariant(qlonglong(-32769))}, {"I", QVariant(qlonglong(INT_MAX) + 1)}};
    for (const auto& [campo, valor] : foraDaFaixa) {
        TField* f = ds->FieldByName(campo);
        // A known value goes in first, so that the check after the refusal can tell an untouched
        // cell from one that was cleared or wrapped.
        f->SetValue(5);
        EXPECT_THROW(f->SetValue(valor), Exception) << campo;
        EXPECT_EQ(f->AsInteger(), 5) << campo;
    }
    // stored as the field's own storage: the row posted reads the same values
    ds->FieldByName("D")->SetAsString("-0,005");
    // The result of the text path is kept before the second write replaces it. The Decimal path
    // must round -0.005 the same way, and the comparison is made after Post so that it reads the
    // stored cell.
    const Decimal porTexto = ds->FieldByName("D")->AsDecimal();
    ds->FieldByName("D")->SetValue(QVariant::fromValue(Decimal::Parse(u"-0.005").value()));
    ds->Post();
    EXPECT_EQ(ds->FieldByName("D")->AsDecimal(), porTexto);
    // The stored type is fixed by the field: 64 bits for ftLargeint and a plain int for
    // ftSmallint, even though some inputs came in with the other width.
    EXPECT_EQ(ds->FieldByName("L")->Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(ds->FieldByName("P")->Value().typeId(), QMetaType::Int);
}

TEST(ClientDataSet, ValidacaoEEventos)
{
    auto ds = Tabela({});
    QStringList ordem;
    ds->BeforeInsert = [&](TnClientDataSet*) { ordem << "BeforeInsert"; };
    // The default is set while the row is being created, so the OnChange of NOME runs inside
    // OnNewRecord and before AfterInsert, as the expected order shows.
    ds->OnNewRecord = [&](TnClientDataSet* d) {
        ordem << "OnNewRecord";
        d->FieldByName("NOME")->SetAsString("padrão");
    };
    ds->AfterInsert = [&](TnClientDataSet*) { ordem << "AfterInsert"; };
    ds->BeforePost = [&](TnClientDataSet*) { ordem << "BeforePost"; };
    ds->AfterPost = [&](TnClientDataSet*) { ordem << "AfterPost"; };
    ds->BeforeDelete = [&](TnClientDataSet*) { ordem << "BeforeDelete"; };
    ds->AfterDelete = [&](TnClientDataSet*) { ordem << "AfterDelete"; };
    ds->FieldByName("NOME")->OnChange = [&](TField* f) { ordem << "OnChange " + f->AsString(); };
    // The constraint is checked when the row is posted, not when the value is set: assigning -1
    // below succeeds, and it is Post that raises the message.
    ds->FieldByName("VALOR")->CustomConstraint = "VALOR >= 0";
    ds->FieldByName("VALOR")->ConstraintErrorMessage = "Valor negativo!";

    ds->Append();
    // The row now breaks two rules, the missing EMPRESA and the negative amount. The required
    // field is reported first; the constraint shows up only after EMPRESA has been filled in.
    ds->FieldByName("VALOR")->SetAsInteger(-1);
    try {
        ds->Post();
        FAIL() << "EMPRESA é obrigatório";
    } catch (const EnField& e) {
        EXPECT_EQ(e.Campo(), "EMPRESA");
    }
    ds->FieldByName("EMPRESA")->SetAsInteger(1);
    try {
        ds->Post();
        FAIL() << "restrição";
    } catch (const EnField& e) {
        EXPECT_EQ(e.Message(), "Valor negativo!");
    }
    // A refused Post leaves the row in insertion with its values, so the caller can correct a
    // field and post again without starting over.
    EXPECT_EQ(ds->State(), dsInsert);
    ds->FieldByName("VALOR")->SetAsInteger(1);
    ds->Post();
    ds->Delete();
    // BeforePost appears three times because it runs before the checks, also on the two refused
    // attempts; AfterPost runs just for the one that succeeds. A BeforePost handler must therefore
    // bear being run more than once for the same row.
    EXPECT_EQ(ordem, QStringList({"BeforeInsert", "OnNewRecord", "OnChange padrão", "AfterInsert", "BeforePost",
                                  "BeforePost", "BeforePost", "AfterPost", "BeforeDelete", "AfterDelete"}));
    EXPECT_TRUE(ds->IsEmpty());

    // observers are quiet while controls are disabled and told once afterwards
    int avisos = 0;
    // Only ntReset is counted. The three insertions made under DisableControls give no notice of
    // that kind, and EnableControls gives a single one for all of them.
    const int id = ds->AddObservador([&](TTipoNotificacao t, int) { avisos += t == ntReset; });
    ds->DisableControls();
    for (int i = 0; i < 3; ++i) {
        ds->Append();
        ds->FieldByName("EMPRESA")->SetAsInteger(i);
        ds->Post();
    }
    EXPECT_EQ(avisos, 0);
    ds->EnableControls();
    EXPECT_EQ(avisos, 1);
    // The observer refers to a local counter that goes out of scope before the dataset does, so it
    // is removed as soon as the count has been checked.
    ds->RemoveObservador(id);
}

TEST(ClientDataSet, CamposCalculadosEConsulta)
{
    auto empresas = std::make_unique<TnClientDataSetMem>("cdsEmp");
    empresas->AddField("CODIGO", ftInteger);
    empresas->AddField("RAZAO", ftString, 30);
    empresas->CreateDataSet();
    for (auto [c, r] : {std::pair{1, "Um Ltda"}, std::pair{2, "Dois SA"}}) {
        empresas->Append();
        empresas->FieldByName("CODIGO")->SetAsInteger(c);
        empresas->FieldByName("RAZAO")->SetAsString(r);
        empresas->Post();
    }
    auto ds = Tabela(kLinhas);
    // EMPRESA of this table is matched with CODIGO of the other dataset, and RAZAO is taken from
    // the row found. The other dataset is passed as a plain pointer and is declared first here, so
    // it outlives this one. Company 3 has no match and reads as empty.
    ds->AddLookupField("RAZAO", ftString, empresas.get(), "EMPRESA", "CODIGO", "RAZAO", 30);
    ds->AddCalcField("DOBRO", ftFMTBcd, 2);
    // The handler works on the row being calculated and is where DOBRO may be written, without
    // Edit or Post. Outside it the write is refused, as the last check shows.
    ds->OnCalcFields = [](TnClientDataSet* d) {
        d->FieldByName("DOBRO")->SetAsDecimal(d->FieldByName("VALOR")->AsDecimal() * Decimal(2));
    };
    EXPECT_EQ(Coluna(*ds, "RAZAO"), QStringList({"Dois SA", "Um Ltda", "Dois SA", "Um Ltda", ""}));
    EXPECT_EQ(Coluna(*ds, "DOBRO"), QStringList({"21", "6,5", "-2", "200", "0,02"}));
    EXPECT_TRUE(ds->Locate("RAZAO", "Um Ltda"));
    EXPECT_EQ(ds->RecNo(), 2);
    ds->First();
    EXPECT_THROW(ds->FieldByName("DOBRO")->SetAsInteger(1), Exception);
}

TEST(ClientDataSet, CopiaEstruturaEDados)
{
    auto ds = Tabela(kLinhas);
    ds->FieldByName("NOME")->DisplayLabel = "Nome";
    // The filter is set before the copy because CopyData takes the rows that the source's view
    // shows: two of the five.
    ds->SetFilter("EMPRESA = 1");
    ds->SetFiltered(true);
    TnClientDataSetMem copia;
    copia.CopyStructure(*ds);
    copia.CreateDataSet();
    copia.CopyData(*ds);
    EXPECT_EQ(copia.FieldByName("NOME")->Caption(), "Nome");
    EXPECT_EQ(Pares(copia), QStringList({"1:Alfa", "1:gama"}));
    // Copied rows enter the log as insertions, so the copy starts with two pending changes and
    // would need MergeChangeLog to start with none.
    EXPECT_EQ(copia.ChangeCount(), 2);
    EXPECT_EQ(copia.SumFloatValue("VALOR"), Decimal::Parse(u"103.25").value());
}

TEST(ClientDataSet, NavegacaoInsercaoEExclusao)
{
    auto ds = Tabela(kLinhas);
    ds->MergeChangeLog();
    // Insert places the row before the current one; Append at the end
    ds->SetRecNo(2);
    // The new row goes in before record 2 and takes that number itself; the row that had it,
    // 1:Alfa, becomes the third.
    ds->Insert();
    ds->FieldByName("EMPRESA")->SetAsInteger(8);
    ds->FieldByName("NOME")->SetAsString("meio");
    ds->Post();
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(Pares(*ds), QStringList({"2:beta", "8:meio", "1:Alfa", "2:alfa", "1:gama", "3:Beta"}));
    // bookmarks survive index changes
    ASSERT_TRUE(ds->Locate("NOME", "gama"));
    const TBookmark b = ds->GetBookmark();
    ds->SetIndexFieldNames("NOME");
    ds->First();
    ds->GotoBookmark(b);
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "gama");
    // The bookmark follows the row and not its position: "gama" is fifth both before and after the
    // change, here because the order by name is Alfa, Beta, alfa, beta, gama, meio.
    EXPECT_EQ(ds->RecNo(), 5);
    ds->SetIndexFieldNames(QString());
    struct Mov
    {
        // MoveBy returns the signed number of rows really moved. From 3, a step of 10 among six
        // rows stops at 6 and returns 3 with Eof set. From 2, a step of 3 reaches 5 exactly and
        // sets neither flag.
        int de, passo, para, movido;
        bool eof, bof;
    };
    for (const Mov& m : {Mov{1, -1, 1, 0, false, true}, Mov{6, 1, 6, 0, true, false}, Mov{2, 3, 5, 3, false, false},
                         Mov{3, 10, 6, 3, true, false}, Mov{4, -10, 1, -3, false, true}}) {
        ds->SetRecNo(m.de);
        EXPECT_EQ(ds->MoveBy(m.passo), m.movido);
        EXPECT_EQ(ds->RecNo(), m.para);
        EXPECT_EQ(ds->Eof(), m.eof);
        EXPECT_EQ(ds->Bof(), m.bof);
    }
    // deleting the last row ends the walk; deleting from the first empties the dataset
    ds->Last();
    ds->Delete();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecordCount(), 5);
    // After a deletion the next row becomes the current one, so the loop has no Next; calling it
    // would skip every other row. Deleting the last remaining row sets Eof and ends the loop.
    ds->First();
    while (!ds->Eof())
        ds->Delete();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_THROW(ds->Delete(), Exception);
    EXPECT_THROW(ds->GotoBookmark(b), Exception);
    EXPECT_EQ(ds->ChangeCount(), 5);   // the inserted row left the log when deleted
}

// A view too large to copy its keys is sorted where it stands, in the same order (equal keys
// in the order the rows were appended).
TEST(ClientDataSet, VisaoGrandeOrdenadaNoLugar)
{
    auto ds = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsGrande"));
    ds->AddField("EMPRESA", ftInteger, 0, true);
    ds->AddField("DATA", ftDate);
    ds->AddField("N", ftInteger);
    ds->CreateDataSet();
    constexpr int kLinhas = 120001;
    std::vector<std::tuple<int, qint64, int>> esperado;
    esperado.reserve(kLinhas);
    // A fixed seed gives the same rows on each run, so a failure can be repeated. The arithmetic
    // is unsigned and wraps by definition.
    quint32 x = 12345;
    for (int i = 0; i < kLinhas; ++i) {
        x = x * 1103515245u + 12345u;
        // The higher bits are used because the low bits of this kind of generator repeat in short
        // cycles. Seven companies by 365 days give at most 2555 different keys for 120001 rows, so
        // ties are certain and the order among equal keys is really tested.
        const int empresa = 1 + int((x >> 16) % 7);
        const QDate data = QDate(2026, 1, 1).addDays((x >> 8) % 365);
        ds->Append();
        ds->FieldByName("EMPRESA")->SetAsInteger(empresa);
        ds->FieldByName("DATA")->SetAsDate(data);
        ds->FieldByName("N")->SetAsInteger(i);
        ds->Post();
        // Negating the company turns the descending key into an ascending one: -7 sorts before -1,
        // as company 7 must come before company 1.
        esperado.emplace_back(-empresa, data.toJulianDay(), i);   // company descending
    }
    // Only company and date are compared. The stable sort leaves equal keys in the order they were
    // added, which is what the dataset's index must do too.
    std::stable_sort(esperado.begin(), esperado.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    ds->AddIndex("ix", "EMPRESA;DATA", 0, "EMPRESA", "");
    ds->SetIndexName("ix");
    // The count stops at the first row out of place, so reaching the full number proves the order
    // and also that no row is missing. A single check at the end avoids one report per wrong row.
    int k = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++k)
        if (ds->FieldByName("N")->AsInteger() != std::get<2>(esperado[size_t(k)]))
            break;
    EXPECT_EQ(k, kLinhas) << "first row out of order: " << k;
}

namespace {

// Typed text: pt-BR numbers, the field's places, list items, lengths, read-only fields and the
// money range; a refusal is an EnField of that field and leaves the value as it was.
TEST(DigitacaoCampo, RecusasETextosPtBr)
{
    auto ds = Tabela({});
    TField* valor = ds->FieldByName("VALOR");
    TField* nome = ds->FieldByName("NOME");
    TField* empresa = ds->FieldByName("EMPRESA");
    valor->DisplayLabel = "Valor R$";
    ds->Append();
    struct Aceito
    {
        const char* texto;
        const char* valor;
    };
    // In typed text a point groups thousands: "1.000" is one thousand, unlike SetAsString, which
    // reads "10.5" as ten and a half. "100,500" passes at two places because the third digit is
    // zero. The last case is the highest amount accepted.
    for (const Aceito& a : {Aceito{"1.000", "1000"}, {"1.000,50", "1000.5"}, {"1234,56", "1234.56"}, {"-1.234.567,8", "-1234567.8"},
                            {"100,500", "100.5"}, {"70.368.744.177.663,99", "70368744177663.99"}}) {
        SCOPED_TRACE(a.texto);
        valor->SetText(a.texto);
        EXPECT_EQ(valor->AsDecimal(), Decimal::Parse(QString::fromLatin1(a.valor)).value());
    }
    empresa->SetText("1.000");
    EXPECT_EQ(empresa->AsInteger(), 1000);
    // This is the value the refusals below must leave in place; it is checked once after all of
    // them.
    valor->SetText("10,00");
    struct Recusa
    {
        TField* campo;
        const char* texto;
        const char* mensagem;
    };
    // "100.5" is refused because its point does not separate a group of three digits, and
    // "100,005" because rounding would change what was typed. 70.368.744.177.664,00 is one cent
    // above the limit. Messages use the caption where one is set, as in "Valor R$", and otherwise
    // the field name. A text too long is refused here, while SetAsString cuts it.
    const Recusa recusas[] = {
        {valor, "1,000.00", "não é um número válido para Valor R$"},
        {valor, "100.5", "não é um número válido"},
        {valor, "1,5,0", "não é um número válido"},
        {valor, "100,005", "Valor R$: O valor informado tem mais casas decimais que o campo permite."},
        {valor, "1.000,505", "mais casas decimais"},
        {valor, "70.368.744.177.664,00", "está fora do limite dos valores (até 70.368.744.177.663,99)"},
        {valor, "-9999999999999999,99", "fora do limite"},
        {empresa, "1,5", "EMPRESA: O valor informado tem mais casas decimais"},
        {nome, "123456789012345678901", "NOME aceita no máximo 20 caracteres."},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.texto);
        try {
            r.campo->SetText(QString::fromLatin1(r.texto));
            ADD_FAILURE() << "aceito";
        } catch (const EnField& e) {
            // The exception carries the field's name and not its caption, so a caller can find the
            // field again with it.
            EXPECT_EQ(e.Campo(), r.campo->FieldName());
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(r.mensagem))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(valor->AsDecimal(), Decimal(10));
    // a computed value beyond the range stays in a result held in memory (a column a provider
    // writes refuses it: ProviderTest)
    valor->SetAsDecimal(Decimal::LimiteMonetario() * Decimal(100));
    EXPECT_EQ(valor->AsDecimal(), Decimal::LimiteMonetario() * Decimal(100));
    valor->SetAsDecimal(Decimal(10));

    nome->Items = QStringList{"Normal=LN", "Societário=LS"};
    // The code is accepted as typed text as well as the description. "LNX" is refused although it
    // begins with a valid code, so the whole text has to match.
    nome->SetText("LS");
    EXPECT_EQ(nome->AsString(), "LS");
    EXPECT_THROW(nome->SetText("XX"), EnField);
    EXPECT_THROW(nome->SetText("LNX"), EnField);
    EXPECT_EQ(nome->AsString(), "LS");
    // The list is removed first so that the next refusal can come only from ReadOnly and not from
    // a text missing in the list.
    nome->Items.clear();
    nome->ReadOnly = true;
    EXPECT_THROW(nome->SetText("abc"), EnField);
    nome->SetAsString("do sistema");   // the program itself still writes it
    EXPECT_EQ(nome->AsString(), "do sistema");
}

} // namespace
