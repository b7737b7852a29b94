// The PostgreSQL statements a connection holds: prepared once per text in the connection's own
// session, values written as ExecuteDirect writes them, a refusal inside a transaction handled as
// ExecuteDirect handles it, deallocated when the connection's cache is cleared.
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NComandoPG_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

// Runs held statements through ComandoPG, binding values by position with Ligar and then calling
// Executar, and compares the outcome with table contents, the server's list of prepared statements
// or rows written by ExecuteDirect. SetUp skips on other engines before creating table T, which
// Inserir fills and Contar counts. Inserir uses one fixed SQL text, so repeated calls share a
// single prepared statement.
class ComandoPGTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        if (!EhPG())
            GTEST_SKIP() << "PostgreSQL only";
        Con().ExecuteDirect(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
    }
    // pg_prepared_statements lists only the current session's statements, so the query has to run
    // on Con() itself. Returns -1 when no row comes back, which no real count can equal.
    int Preparados()
    {
        auto c = Con().ExecuteQuery(QStringLiteral("select count(*) from pg_prepared_statements where name like 'vorn_cmd_%'"));
        return c->Next() ? c->Value(0).toInt() : -1;
    }
    // Returns 1 for a new ID and 0 for one already present: "on conflict do nothing" then returns
    // no row, so the callback never runs and the list stays empty.
    int Inserir(int id, const QVariant& nome)
    {
        TnComandoPG& c = Con().ComandoPG(QStringLiteral("insert into T (ID, NOME) values (?, ?) "
                                                        "on conflict (ID) do nothing returning ID"));
        c.Ligar(0, id);
        c.Ligar(1, nome);
        QList<qint64> devolvidos;
        const int n = c.Executar([&] { devolvidos << c.Inteiro(0); });
        EXPECT_EQ(devolvidos, n == 1 ? QList<qint64>{id} : QList<qint64>{});
        return n;
    }
    int Contar()
    {
        auto c = Con().ExecuteQuery(QStringLiteral("select count(*) from T"));
        return c->Next() ? c->Value(0).toInt() : -1;
    }
};

TEST_F(ComandoPGTest, PreparadoUmaVezEDesalocadoComOCache)
{
    const int antes = Preparados();
    // The question mark and quotes belong to the value and must come back unchanged, not be taken
    // as a placeholder.
    EXPECT_EQ(Inserir(1, QStringLiteral("um '?' ")), 1);
    EXPECT_EQ(Inserir(2, QVariant()), 1);
    EXPECT_EQ(Inserir(1, QStringLiteral("outro")), 0);
    // Three runs, including the one that inserted nothing, add just one prepared statement.
    EXPECT_EQ(Preparados(), antes + 1);
    auto c = Con().ExecuteQuery(QStringLiteral("select NOME from T order by ID"));
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toString(), QStringLiteral("um '?' "));
    ASSERT_TRUE(c->Next());
    EXPECT_TRUE(c->Value(0).isNull());
    c.reset();
    Con().LimparCacheComandos();
    EXPECT_EQ(Preparados(), antes);
    // The incomplete SQL is refused by ComandoPG itself, before any value is bound.
    EXPECT_THROW(Con().ComandoPG(QStringLiteral("select ? from T where")), EDatabaseError);
}

// Each kind of value lands in a typed column as ExecuteDirect writes it.
TEST_F(ComandoPGTest, LigaComoExecuteDirect)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, I INTEGER, G BIGINT, "
                                       "N NUMERIC(18,8), F DOUBLE PRECISION, S VARCHAR(20), D DATE, H TIMESTAMP, "
                                       "B BYTEA, L SMALLINT)"));
    const QString colunas = QStringLiteral("I, G, N, F, S, D, H, B, L");
    struct Caso { const char* coluna; QVariant valor; };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through one would
    // show. The blob is given its length because of the zero byte inside it.
    const Caso casos[] = {
        {"I", 5}, {"I", 7u}, {"I", short(-3)}, {"G", qint64(9007199254740993LL)},
        {"N", QVariant::fromValue(Decimal::Parse(QStringLiteral("-1234567890.12345678")).value())},
        {"N", 0.1}, {"F", 1.5}, {"F", 2.5f}, {"S", QStringLiteral("ação")}, {"S", QStringLiteral("")},
        {"S", QChar(u'x')}, {"D", QDate(2026, 3, 1)}, {"H", QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 123))},
        {"B", QByteArray("a\0b", 3)}, {"L", true}, {"I", QVariant()}, {"N", QVariant(QMetaType::fromType<Decimal>())},
        {"S", QString()}, {"D", QVariant(QMetaType::fromType<QDate>())},
    };
    int id = 0;
    for (const Caso& k : casos) {
        ++id;
        const QString c = QString::fromLatin1(k.coluna);
        // The text varies only by column, so cases on the same column, such as 5, 7u and short(-3)
        // on I, rebind one statement with different C++ types.
        TnComandoPG& cmd = Con().ComandoPG(QStringLiteral("insert into V (ID, %1) values (?, ?)").arg(c));
        cmd.Ligar(0, id);
        cmd.Ligar(1, k.valor);
        EXPECT_EQ(cmd.Executar(), 1);
        // The twin row goes in under ID + 1000: case 1 is row 1 through the held statement and row
        // 1001 through ExecuteDirect.
        Con().ExecuteDirect(QStringLiteral("insert into V (ID, %1) values (:id, :x)").arg(c), {{"id", 1000 + id}, {"x", k.valor}});
    }
    // The text form of a row writes NULL as nothing and an empty string as "", so mixing up the
    // two would show as a difference.
    auto cur = Con().ExecuteQuery(QStringLiteral("select row(a.I, a.G, a.N, a.F, a.S, a.D, a.H, a.B, a.L)::text, "
                                                 "row(b.I, b.G, b.N, b.F, b.S, b.D, b.H, b.B, b.L)::text "
                                                 "from V a join V b on b.ID = a.ID + 1000 order by a.ID"));
    int lidos = 0;
    while (cur->Next()) {
        SCOPED_TRACE(casos[lidos].coluna);
        ++lidos;
        EXPECT_EQ(cur->Value(0).toString().toStdString(), cur->Value(1).toString().toStdString());
    }
    // Catches pairs lost in the join, which the loop alone would pass over.
    EXPECT_EQ(lidos, id);
    // Positions start at 0, so a statement with a single placeholder refuses position 1.
    EXPECT_THROW(Con().ComandoPG(QStringLiteral("insert into V (ID) values (?)")).Ligar(1, 1), Exception);
}

// Inside a transaction: under the per-statement savepoint a refusal leaves the transaction going;
// without it the commit reports the refusal that ended the transaction's work.
TEST_F(ComandoPGTest, RecusaNaTransacaoComoExecuteDirect)
{
    Con().StartTransaction();
    EXPECT_EQ(Inserir(1, QStringLiteral("a")), 1);
    // Without "on conflict" the repeated ID 1 raises a primary key error instead of being skipped.
    TnComandoPG& puro = Con().ComandoPG(QStringLiteral("insert into T (ID, NOME) values (?, ?)"));
    puro.Ligar(0, 1);
    puro.Ligar(1, QStringLiteral("b"));
    try {
        puro.Executar();
        ADD_FAILURE() << "sem erro";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Tipo(), TipoErroBanco::ChavePrimaria);
        EXPECT_EQ(e.Tabela(), QStringLiteral("T"));
    }
    EXPECT_EQ(Inserir(2, QStringLiteral("c")), 1);
    Con().Commit();
    EXPECT_EQ(Contar(), 2);

    Con().StartTransaction();
    Con().SetSavepointPorComando(false);
    // The values bound earlier are still in place, so this run repeats ID 1 and is refused again.
    EXPECT_THROW(puro.Executar(), EDatabaseError);
    EXPECT_THROW(Con().Commit(), EDatabaseError);
    Con().SetSavepointPorComando(true);
    EXPECT_FALSE(Con().EmTransacao());
    // Still rows 1 and 2 from the first transaction; the second added nothing.
    EXPECT_EQ(Contar(), 2);
}


} // namespace
