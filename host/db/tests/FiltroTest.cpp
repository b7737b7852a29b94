// Literals per dialect and filters built from hostile text: numbers refused, texts quoted or
// bound, and what reaches the database leaves the data as it was.
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

// Checks that text containing SQL stays data, whether it is written as a literal or bound as a
// named parameter. This shared text closes a quote and goes on with a DROP TABLE. The Literais
// tests only compare strings and need no database, while FiltroBancoTest runs the resulting
// filters against a real table X, whose second row holds this same text as its name, and counts
// the rows at the end.
const QString Hostil = QStringLiteral("1'; drop table X; --");

TEST(Literais, ValoresViramLiteraisDoDialeto)
{
    struct Caso { QVariant valor; int tipo; TipoConexao dialeto; const char* esperado; };
    // UnknownType leaves the choice to the value's own type; another type says how to read a text.
    // So " 1.234,56 " read as Double loses its spaces and thousands point and becomes 1234.56, and
    // "31/01/2026" read as a date is day first. Only PostgreSQL gets the DATE prefix. The decimal
    // -12.50 drops its trailing zero.
    const Caso casos[] = {
        {QVariant(), QMetaType::UnknownType, TipoConexao::SQLite, "NULL"},
        {42, QMetaType::UnknownType, TipoConexao::SQLite, "42"},
        {QVariant::fromValue(*Decimal::Parse(u"-12.50")), QMetaType::UnknownType, TipoConexao::PostgreSQL, "-12.5"},
        {QStringLiteral(" 1.234,56 "), QMetaType::Double, TipoConexao::SQLite, "1234.56"},
        {QStringLiteral("O'Brien"), QMetaType::QString, TipoConexao::SQLite, "'O''Brien'"},
        {Hostil, QMetaType::QString, TipoConexao::PostgreSQL, "'1''; drop table X; --'"},
        {QDate(2026, 1, 31), QMetaType::UnknownType, TipoConexao::SQLite, "'2026-01-31'"},
        {QDate(2026, 1, 31), QMetaType::UnknownType, TipoConexao::PostgreSQL, "DATE '2026-01-31'"},
        {QStringLiteral("31/01/2026"), QMetaType::QDate, TipoConexao::PostgreSQL, "DATE '2026-01-31'"},
        {true, QMetaType::UnknownType, TipoConexao::SQLite, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(Nutil::ValorParaSQL(c.valor, c.tipo, c.dialeto), QLatin1String(c.esperado));
    }
    // The hostile text begins with the digit 1, so a conversion that stopped at the first bad
    // character would accept it. The whole text has to be a number.
    for (int tipo : {int(QMetaType::Int), int(QMetaType::Double), qMetaTypeId<Decimal>()}) {
        SCOPED_TRACE(tipo);
        EXPECT_THROW(Nutil::ValorParaSQL(Hostil, tipo), Exception);
    }
    EXPECT_THROW(Nutil::ValorParaSQL(QStringLiteral("32/13/2026"), QMetaType::QDate), Exception);
    EXPECT_EQ(Nutil::ValorParaFiltro(QDate(2026, 1, 31)), QStringLiteral("'2026-01-31'"));
}

TEST(Literais, QuebrarFiltroLigaOsValoresEmBlocos)
{
    QVariantMap p{{QStringLiteral("qf1"), 0}};
    // The block size is 2 and the null is left out, so 1 and 2 fill the first block and 3 goes
    // alone into the second. qf1 is already taken in the map, so numbering starts at qf2 and the
    // caller's value is not overwritten.
    const QString c = Wosfuncoes_u::QuebrarFiltro(QStringLiteral("C"), {1, 2, QVariant(), 3}, p, 2);
    EXPECT_EQ(c, QStringLiteral("(C in (:qf2,:qf3) or C in (:qf4))"));
    EXPECT_EQ(p.value(QStringLiteral("qf4")).toInt(), 3);
    // With no values there is no filter text at all, rather than an empty "in ()", which
    // PostgreSQL would reject.
    EXPECT_EQ(Wosfuncoes_u::QuebrarFiltro(QStringLiteral("C"), {}, p), QString());
    // The column name goes into the SQL as text and cannot be bound, so anything that is not a
    // plain name is refused.
    EXPECT_THROW(Wosfuncoes_u::QuebrarFiltro(QStringLiteral("C) or (1=1"), {1}, p), Exception);
}

// The table is called X because that is the table the hostile text tries to drop.
class FiltroBancoTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecutarScript(QStringLiteral("CREATE TABLE X (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));"
                                            "INSERT INTO X VALUES (1, 'um');"
                                            "INSERT INTO X VALUES (2, '1''; drop table X; --');"));
    }
    int Linhas() { return Nutildb::PegarValorCampo(QStringLiteral("X"), QStringLiteral("COUNT(*)"), QString()).toInt(); }
};

TEST_F(FiltroBancoTest, TextoHostilEhLiteralOuParametroEOsDadosFicam)
{
    // numeric column: refused before any SQL is written
    EXPECT_THROW(Nutil::ValorParaFiltro(Hostil, QMetaType::Int), Exception);
    // text column, as a literal
    const QString literal = QStringLiteral("NOME = ") + Nutil::ValorParaFiltro(Hostil, QMetaType::QString);
    // Finding row 2 proves that the literal reads back as exactly the stored text, doubled quote
    // included.
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("X"), QStringLiteral("ID"), literal).toInt(), 2);
    // inclusion filters bind their values: on a numeric column the text matches nothing
    // (SQLite) or is refused by the server (PostgreSQL); it never runs as SQL
    QVariantMap p;
    const QString inclusao = Nutilinclusao::FilterInterval(Hostil, QStringLiteral("ID"), p, false);
    // Stays false if PostgreSQL refuses the comparison, so the check after the catch holds for
    // both engines.
    bool achou = false;
    try {
        achou = Nutildb::PegarTemRegistro(QStringLiteral("X"), QStringLiteral("ID"), inclusao, p);
    } catch (const EDatabaseError&) {
        // An error is acceptable only from PostgreSQL; on SQLite it fails the test.
        EXPECT_TRUE(EhPG());
    }
    EXPECT_FALSE(achou);
    QVariantMap q;
    const QString igual = FiltroIgual(QStringLiteral("NOME"), Hostil, q);
    // The filter is appended to an existing condition, so it brings its own connective; "1 = 1"
    // gives it something to attach to.
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("X"), QStringLiteral("ID"), QStringLiteral("1 = 1") + igual, q).toInt(), 2);
    EXPECT_EQ(Linhas(), 2);
}

} // namespace
