// Macros translated per dialect and run on the engine; parameters and script splitting.
#include "host/core/Decimal.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutildialeto_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

TEST(Dialeto, EncontraParametrosForaDeLiteraisECasts)
{
    EXPECT_EQ(Nutildialeto::NomesParametros(QStringLiteral(
                  "select :pA, ':pFalso', x::numeric, \"a:b\" -- :pComentario\n from t where y = :pB or z = :pA")),
              (QStringList{"pA", "pB"}));
}

TEST(Dialeto, SeparaScriptsComCorposDeGatilhoEFuncao)
{
    const QString sqlite = QStringLiteral("CREATE TABLE A (X INTEGER); -- x; y\n"
                                          "CREATE TRIGGER T AFTER INSERT ON A BEGIN UPDATE A SET X = 1; END;\n"
                                          "INSERT INTO A VALUES (';');");
    EXPECT_EQ(Nutildialeto::SepararComandos(sqlite, TipoConexao::SQLite).size(), 3);
    const QString pg = QStringLiteral("CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END; $body$ LANGUAGE plpgsql;\n"
                                      "SELECT 1;;");
    EXPECT_EQ(Nutildialeto::SepararComandos(pg, TipoConexao::PostgreSQL).size(), 2);
}

class DialetoBancoTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE D (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), DIA DATE);"
            "INSERT INTO D VALUES (1, 'ABCDEF', '2026-03-17');"
            "INSERT INTO D VALUES (2, 'XYZ', '2025-12-05');"));
    }
    QVariant Um(const QString& expr)
    {
        return Nutildb::PegarValorCampo(QStringLiteral("D"), expr, QStringLiteral("ID = 1"));
    }
};

TEST_F(DialetoBancoTest, MacrosRodamNosDoisMotores)
{
    EXPECT_EQ(Um(QStringLiteral("{SUBSTRING(NOME, 2, 3)}")).toString(), QStringLiteral("BCD"));
    EXPECT_EQ(Um(QStringLiteral("{concat(NOME, '-', ID)}")).toString(), QStringLiteral("ABCDEF-1"));
    EXPECT_EQ(Um(QStringLiteral("{Year(DIA)}")).toInt(), 2026);
    EXPECT_EQ(Um(QStringLiteral("{MONTH(DIA)}")).toInt(), 3);
    // the day of a timestamp, late in the day, compares equal to the date
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("D"), QStringLiteral("COUNT(*)"),
                                       QStringLiteral("{DATEOF(:t)} = DIA"),
                                       {{QStringLiteral("t"), QDateTime(QDate(2026, 3, 17), QTime(23, 59, 58))}})
                  .toInt(),
              1);
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("D"), QStringLiteral("COUNT(*)"), QStringLiteral("{DATEOF(:t)} = DIA"),
                                       {{QStringLiteral("t"), QDateTime(QDate(2026, 3, 18), QTime(0, 0, 1))}})
                  .toInt(),
              0);
    EXPECT_EQ(Um(Nutildialeto::PegarSQLPrimeiroMes(QStringLiteral("DIA"), Con().PegarTipoCon()))
                  .toDate(), QDate(2026, 3, 1));
    auto cur = Con().ExecuteQuery(QStringLiteral("SELECT ID FROM D ORDER BY ID {limit(1, 5)}"));
    ASSERT_TRUE(cur->Next());
    EXPECT_EQ(cur->Value(0).toInt(), 2);
    EXPECT_FALSE(cur->Next());
    auto lim = Con().ExecuteQuery(Con().LimitarLinhas(QStringLiteral("SELECT ID FROM D ORDER BY ID"), 1));
    EXPECT_EQ(lim->FetchAll().size(), 1);
}

TEST_F(DialetoBancoTest, ComandoEmCacheVeAMudancaDaTabela)
{
    EXPECT_EQ(Con().ExecuteQuery(QStringLiteral("SELECT * FROM D WHERE ID = 1"))->ColumnCount(), 3);
    Con().ExecuteDirect(QStringLiteral("ALTER TABLE D ADD COLUMN EXTRA INTEGER"));
    auto cur = Con().ExecuteQuery(QStringLiteral("SELECT * FROM D WHERE ID = 1"));
    EXPECT_EQ(cur->ColumnCount(), 4);
    EXPECT_TRUE(cur->Next());
}

TEST_F(DialetoBancoTest, ParametroAusenteEhErro)
{
    EXPECT_THROW(Con().ExecuteQuery(QStringLiteral("SELECT ID FROM D WHERE ID = :pId")), Exception);
    auto cur = Con().ExecuteQuery(QStringLiteral("SELECT ID FROM D WHERE ID = :pId"), {{QStringLiteral("PID"), 2}});
    ASSERT_TRUE(cur->Next());
    EXPECT_EQ(cur->Value(QStringLiteral("id")).toInt(), 2);
    // positional values follow the names in order of appearance
    auto pos = Con().ExecuteQuery(QStringLiteral("SELECT NOME FROM D WHERE ID = :a AND NOME <> :b"),
                                  QVariantList{1, QStringLiteral("x")});
    ASSERT_TRUE(pos->Next());
    EXPECT_EQ(pos->Value(0).toString(), QStringLiteral("ABCDEF"));
    EXPECT_THROW(Con().ExecuteQuery(QStringLiteral("SELECT NOME FROM D WHERE ID = :a"), QVariantList{1, 2}), Exception);
}

} // namespace
