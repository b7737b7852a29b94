// Literals and inclusion filters: strict parsing, quoting, and what reaches the database.
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilinclusao_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

TEST(Inclusao, MontaCondicoesDaSelecao)
{
    struct Caso { const char* selecao; bool comAnd; const char* esperado; };
    const Caso casos[] = {
        {"", true, ""},
        {"  ;  ", true, ""},
        {"7", true, " and (COL = 7)"},
        {"1;3;5..9", true, " and (COL in (1,3) or COL between 5 and 9)"},
        {" 2 ; 010 ", false, "(COL in (2,10))"},
        {"1..999", true, " and (COL between 1 and 999)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.selecao);
        EXPECT_EQ(Nutilinclusao::FilterInterval(QString::fromLatin1(c.selecao), QStringLiteral("COL"), c.comAnd),
                  QLatin1String(c.esperado));
    }
    EXPECT_EQ(FiltroInclusion(QStringLiteral("L.CODIGOESTAB"), QStringLiteral("1;2")),
              QStringLiteral("(L.CODIGOESTAB in (1,2))"));
    EXPECT_EQ(FiltroInclusion(QStringLiteral("NOME"), QStringLiteral("A;B..C"), TipoFiltro::Texto),
              QStringLiteral("(NOME = 'A' or NOME between 'B' and 'C')"));
}

TEST(Inclusao, RecusaOQueNaoEhNumeroNemIdentificador)
{
    const char* ruins[] = {"1'; drop table X; --", "1;abc", "5..", "..9", "1 or 1=1", "0x10"};
    for (const char* s : ruins) {
        SCOPED_TRACE(s);
        EXPECT_THROW(Nutilinclusao::FilterInterval(QString::fromLatin1(s), QStringLiteral("COL")), Exception);
    }
    EXPECT_THROW(FiltroInclusion(QStringLiteral("COL; drop"), QStringLiteral("1")), Exception);
}

TEST(Literais, ValoresViramLiteraisDoDialeto)
{
    struct Caso { QVariant valor; int tipo; TipoConexao dialeto; const char* esperado; };
    const Caso casos[] = {
        {QVariant(), QMetaType::UnknownType, TipoConexao::SQLite, "NULL"},
        {42, QMetaType::UnknownType, TipoConexao::SQLite, "42"},
        {QVariant::fromValue(*Decimal::Parse(u"-12.50")), QMetaType::UnknownType, TipoConexao::PostgreSQL, "-12.5"},
        {QStringLiteral(" 1.234,56 "), QMetaType::Double, TipoConexao::SQLite, "1234.56"},
        {QStringLiteral("O'Brien"), QMetaType::QString, TipoConexao::SQLite, "'O''Brien'"},
        {QDate(2026, 1, 31), QMetaType::UnknownType, TipoConexao::SQLite, "'2026-01-31'"},
        {QDate(2026, 1, 31), QMetaType::UnknownType, TipoConexao::PostgreSQL, "DATE '2026-01-31'"},
        {QStringLiteral("31/01/2026"), QMetaType::QDate, TipoConexao::PostgreSQL, "DATE '2026-01-31'"},
        {true, QMetaType::UnknownType, TipoConexao::SQLite, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(Nutil::ValorParaSQL(c.valor, c.tipo, c.dialeto), QLatin1String(c.esperado));
    }
    EXPECT_THROW(Nutil::ValorParaSQL(QStringLiteral("1'; drop table X; --"), QMetaType::Int), Exception);
    EXPECT_THROW(Nutil::ValorParaSQL(QStringLiteral("32/13/2026"), QMetaType::QDate), Exception);
    EXPECT_EQ(Nutil::ValorParaFiltro(QDate(2026, 1, 31)), QStringLiteral("'2026-01-31'"));
}

TEST(Filtros, IgualEntreELimites)
{
    EXPECT_EQ(FiltroIgual(QStringLiteral("A"), 3), QStringLiteral("A = 3"));
    EXPECT_EQ(FiltroIgual(QStringLiteral("A"), QVariant()), QStringLiteral("A is null"));
    EXPECT_EQ(FiltroEntre(QStringLiteral("A"), 1, 9), QStringLiteral("A between 1 and 9"));
    EXPECT_EQ(FiltroEntre(QStringLiteral("A"), QVariant(), 9), QStringLiteral("A <= 9"));
    EXPECT_EQ(FiltroEntre(QStringLiteral("A"), QString(), QString()), QString());
    EXPECT_EQ(Nutilvariants::MontarInclusao({1, QVariant(), 5, QStringLiteral("7")}), QStringLiteral("1;5;7"));
    QVariantList muitos;
    for (int i = 1; i <= 5; ++i)
        muitos << i;
    EXPECT_EQ(Wosfuncoes_u::QuebrarFiltro(QStringLiteral("C"), muitos, 2), QStringLiteral("(C in (1,2) or C in (3,4) or C in (5))"));
}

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
};

TEST_F(FiltroBancoTest, TextoHostilViraLiteralEOsDadosFicam)
{
    const QString hostil = QStringLiteral("1'; drop table X; --");
    EXPECT_THROW(FiltroIgual(QStringLiteral("ID"), hostil), Exception);
    const QString condicao = FiltroIgual(QStringLiteral("NOME"), hostil, TipoFiltro::Texto);
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("X"), QStringLiteral("ID"), condicao).toInt(), 2);
    // In the inclusion syntax ";" separates values: each piece is a quoted literal.
    const QString inclusao = FiltroInclusion(QStringLiteral("NOME"), hostil, TipoFiltro::Texto);
    EXPECT_EQ(inclusao, QStringLiteral("(NOME in ('1''','drop table X','--'))"));
    EXPECT_FALSE(Nutildb::PegarTemRegistro(QStringLiteral("X"), QStringLiteral("ID"), inclusao));
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("X"), QStringLiteral("COUNT(*)"), QString()).toInt(), 2);
}

} // namespace
