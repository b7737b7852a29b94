// Inclusion syntax: the conditions built, the values bound, and what they select on a real SQLite table.
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Checks how a selection text such as 1;3;5..9 becomes a filter. FilterInterval and the Filtro
// builders return an SQL fragment and put its values into a parameter map, so the text holds only
// placeholder names. Callers append the fragments to one statement and bind the map afterwards.
// The same syntax is also matched in memory and finally run on an SQLite table, to show that the
// fragments select the expected rows.
TEST(Inclusao, ConditionText)
{
    // Single values come first, as = for one and in for several, and ranges follow joined with or;
    // the placeholders are numbered in that order. Reversed bounds are swapped, so 9..5 binds 5
    // and 9. A code with leading zeros stays text, because as a number 00123 would become 123.
    // Quotes and SQL words only ever arrive as bound values.
    struct Caso { const char* selecao; const char* condicao; QVariantList valores; } casos[] = {
        {"", "", {}},
        {" ; ", "", {}},
        {"*", "", {}},
        {"7", " and (C = :vornInc1)", {7LL}},
        {"1;3;5..9", " and (C in (:vornInc1, :vornInc2) or C between :vornInc3 and :vornInc4)", {1LL, 3LL, 5LL, 9LL}},
        {"9..5", " and (C between :vornInc1 and :vornInc2)", {5LL, 9LL}},
        {"10..;..2", " and (C >= :vornInc1 or C <= :vornInc2)", {10LL, 2LL}},
        {"00123; AB ", " and (C in (:vornInc1, :vornInc2))", {QStringLiteral("00123"), QStringLiteral("AB")}},
        {"0", " and (C = :vornInc1)", {0LL}},
        {"x'; drop table T;--", " and (C in (:vornInc1, :vornInc2, :vornInc3))",
         {QStringLiteral("x'"), QStringLiteral("drop table T"), QStringLiteral("--")}},
    };
    for (const auto& c : casos) {
        QVariantMap params;
        EXPECT_EQ(Nutilinclusao::FilterInterval(QString::fromUtf8(c.selecao), QStringLiteral("C"), params),
                  QString::fromUtf8(c.condicao))
            << c.selecao;
        // The count is checked as well, so a value bound without a placeholder in the text does
        // not go unnoticed.
        ASSERT_EQ(params.size(), c.valores.size()) << c.selecao;
        for (qsizetype i = 0; i < c.valores.size(); ++i)
            EXPECT_EQ(params.value(QStringLiteral("vornInc%1").arg(i + 1)), c.valores[i]) << c.selecao;
    }
    // A name already in the map is skipped and its value kept, which lets several filters share
    // one map. The false leaves out the leading " and ".
    QVariantMap params{{QStringLiteral("vornInc1"), 99}};
    EXPECT_EQ(Nutilinclusao::FilterInterval(QStringLiteral("4"), QStringLiteral("L.X"), params, false), "(L.X = :vornInc2)");
    EXPECT_EQ(params.value(QStringLiteral("vornInc1")), 99);
}

TEST(Inclusao, Builders)
{
    // All calls share this map, so the numbering runs on across fragments. An empty value adds
    // neither text nor parameter, and a range without its lower bound shrinks to <=. That is why B
    // and G are absent and seven parameters remain.
    QVariantMap p;
    QString sql = FiltroIgual(QStringLiteral("A"), 1, p);
    sql += FiltroIgual(QStringLiteral("B"), QString(), p);
    sql += FiltroEntre(QStringLiteral("D"), QDate(2026, 1, 1), QDate(2026, 1, 31), p);
    sql += FiltroEntre(QStringLiteral("E"), QVariant(), 5, p);
    sql += FiltroMaiorIgual(QStringLiteral("F"), 2, p);
    sql += FiltroMenorIgual(QStringLiteral("G"), QVariant(), p);
    sql += FiltroInclusion(QStringLiteral("H"), QStringLiteral("1..2"), p);
    EXPECT_EQ(sql, " and A = :vornInc1 and D between :vornInc2 and :vornInc3 and E <= :vornInc4"
                   " and F >= :vornInc5 and (H between :vornInc6 and :vornInc7)");
    EXPECT_EQ(p.size(), 7);
    EXPECT_EQ(p.value(QStringLiteral("vornInc2")), QDate(2026, 1, 1));

    EXPECT_EQ(Nutilvariants::MontarInclusao({1, QString(), QStringLiteral(" 3 "), QVariant(), 5}), "1;3;5");
    // Ranges are expanded and the result is sorted. The x is not a number and 10.. has no end to
    // expand to, so both are left out.
    EXPECT_EQ(GetLstCodigoEmpresa(QStringLiteral("5..7;1;3;6;x;10..")), (QList<int>{1, 3, 5, 6, 7}));
    EXPECT_EQ(GetLstCodigoEmpresa(QString()), QList<int>{});
    // A range this wide is refused instead of being expanded into a huge list.
    EXPECT_THROW(GetLstCodigoEmpresa(QStringLiteral("1..999999999")), Exception);
}

TEST(Inclusao, InMemoryMatch)
{
    // An empty selection includes everything, as it does in SQL where no condition is added.
    // Bounds are inclusive, so 10 matches 10.. as well.
    struct Caso { const char* selecao; qint64 valor; bool incluido; } casos[] = {
        {"", 5, true}, {"5", 5, true}, {"5", 6, false}, {"1;3;5..9", 7, true}, {"1;3;5..9", 4, false},
        {"10..", 10, true}, {"..2", 3, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nutilinclusao::EstaIncluido(QString::fromUtf8(c.selecao), c.valor), c.incluido) << c.selecao;
    EXPECT_TRUE(Nutilinclusao::EstaIncluido(QStringLiteral("LN;LS"), QStringLiteral("LS")));
    EXPECT_FALSE(Nutilinclusao::EstaIncluido(QStringLiteral("LN;LS"), QStringLiteral("LF")));
}

// Each test gets its own in-memory table, which disappears when the connection closes.
class InclusaoSqlite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A named connection leaves the application's default connection alone.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inclusao"));
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(m_db.open());
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(QStringLiteral("create table T (N integer, S varchar(10))")));
        ASSERT_TRUE(q.prepare(QStringLiteral("insert into T values (:n, :s)")));
        // 00123 and 123 share the number 123 in N but differ in S, so the tests can tell number
        // matching from text matching.
        for (const char* s : {"1", "3", "5", "7", "9", "00123", "123", "AB"}) {
            q.bindValue(QStringLiteral(":n"), QString::fromLatin1(s).toLongLong());   // "AB" -> 0
            q.bindValue(QStringLiteral(":s"), QString::fromLatin1(s));
            ASSERT_TRUE(q.exec());
        }
    }
    void TearDown() override
    {
        m_db.close();
        // The member handle has to be released before removeDatabase, because Qt warns that a
        // connection is still in use while a copy of it exists. The queries are local to their
        // functions and already gone.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("inclusao"));
    }

    QStringList Selecionar(const QString& coluna, const QString& selecao)
    {
        QVariantMap params;
        QSqlQuery q(m_db);
        // The 1 = 1 gives the fragment something to follow: it starts with " and ", or is empty
        // when nothing is selected.
        q.prepare(QStringLiteral("select S from T where 1 = 1") + Nutilinclusao::FilterInterval(selecao, coluna, params) +
                  QStringLiteral(" order by S"));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bindValue(u':' + it.key(), it.value());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

    QSqlDatabase m_db;
};

TEST_F(InclusaoSqlite, SelectsTheRows)
{
    EXPECT_EQ(Selecionar(QStringLiteral("N"), QStringLiteral("1;3;5..7")), (QStringList{"1", "3", "5", "7"}));
    // Both rows with N = 123 qualify, and the order is that of text, which puts 9 last.
    EXPECT_EQ(Selecionar(QStringLiteral("N"), QStringLiteral("8..")), (QStringList{"00123", "123", "9"}));
    // Text matching keeps the leading zeros, so row 123 is not returned.
    EXPECT_EQ(Selecionar(QStringLiteral("S"), QStringLiteral("00123")), (QStringList{"00123"}));
    EXPECT_EQ(Selecionar(QStringLiteral("S"), QStringLiteral("123;AB")), (QStringList{"123", "AB"}));
    // The text splits into three values that equal no row. The count of eight on the next line
    // also shows that the table is still there and that an empty selection filters nothing.
    EXPECT_EQ(Selecionar(QStringLiteral("S"), QStringLiteral("x'; drop table T;--")), QStringList{});
    EXPECT_EQ(Selecionar(QStringLiteral("N"), QString()).size(), 8);
}

} // namespace
