// Exact amounts on both engines: sums, repeated updates, SQL arithmetic, dates and scales.
#include "host/core/Decimal.h"
#include "host/db/Migracoes_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsqlite_U.h"
#include "host/testkit/BancoTeste.h"

#include <QRandomGenerator>

#include <charconv>
#include <cmath>
#include <random>

using VornTestKit::BancoTesteFixture;

namespace {

class DinheiroTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecuteDirect(QStringLiteral("CREATE TABLE VALORES (ID INTEGER NOT NULL PRIMARY KEY, "
                                           "VALOR NUMERIC(18,2), TAXA NUMERIC(18,8), DATA DATE, QUANDO TIMESTAMP)"));
        if (Con().EhSQLite())
            Migracoes::CriarGatilhosArredondamento(Con());
    }
    Decimal Ler(const QString& expr, int id = 1)
    {
        const QVariant v = Nutildb::PegarValorCampo(QStringLiteral("VALORES"), expr, QStringLiteral("ID = :id"),
                                                    {{QStringLiteral("id"), id}});
        return Decimal::FromVariant(v);
    }
    static Decimal D(const char* t) { return *Decimal::Parse(QString::fromLatin1(t)); }
};

TEST_F(DinheiroTest, SomaDeUmMilhaoDeValoresEhExata)
{
    constexpr int Total = 1000000;
    constexpr int PorComando = 50;
    QStringList valores;
    for (int i = 0; i < PorComando; ++i)
        valores << QStringLiteral("(:i%1, :v%1)").arg(i);
    const QString sql = QStringLiteral("INSERT INTO VALORES (ID, VALOR) VALUES ") + valores.join(u',');
    QRandomGenerator gerador(20261221);
    Decimal esperado;
    QVariantList params;
    params.reserve(2 * PorComando);
    Con().StartTransaction(1);
    for (int base = 0; base < Total; base += PorComando) {
        params.clear();
        for (int i = 0; i < PorComando; ++i) {
            // up to 10^8 with 2 places, both signs
            const qint64 centavos = qint64(gerador.bounded(20000000000.0)) - 10000000000LL;
            const Decimal v = Decimal::Div(Decimal(centavos), Decimal(100), 2);
            esperado += v;
            params << base + i << QVariant::fromValue(v);
        }
        Con().ExecuteDirect(sql, params);
    }
    Con().Commit(1);
    auto cur = Con().ExecuteQuery(QStringLiteral("SELECT SUM(VALOR), COUNT(*) FROM VALORES"));
    ASSERT_TRUE(cur->Next());
    EXPECT_EQ(cur->Value(1).toLongLong(), Total);
    EXPECT_EQ(Decimal::FromVariant(cur->Value(0)).ToString(2), esperado.ToString(2));
}

TEST_F(DinheiroTest, AtualizacoesAlternadasNaoDeslizam)
{
    Con().ExecuteDirect(QStringLiteral("INSERT INTO VALORES (ID, VALOR) VALUES (1, :v)"),
                        {{QStringLiteral("v"), QVariant::fromValue(D("9999999999.99"))}});
    const QString sql = QStringLiteral("UPDATE VALORES SET VALOR = VALOR + :d WHERE ID = 1");
    const QVariantMap mais{{QStringLiteral("d"), QVariant::fromValue(D("0.07"))}};
    const QVariantMap menos{{QStringLiteral("d"), QVariant::fromValue(D("-0.03"))}};
    Con().SetSavepointPorComando(false);   // exactness is the point here, not statement recovery
    // Short transactions: one row updated 100,000 times in a single PostgreSQL transaction
    // would build a version chain that every update walks.
    for (int i = 0; i < 100000; ++i) {
        if (i % 50 == 0)
            Con().StartTransaction(1);
        Con().ExecuteDirect(sql, i % 2 == 0 ? mais : menos);
        if (i % 50 == 49)
            Con().Commit(1);
    }
    // 50,000 * (0.07 - 0.03) = 2000
    EXPECT_EQ(Ler(QStringLiteral("VALOR")), D("10000001999.99"));
    EXPECT_EQ(Ler(QStringLiteral("VALOR * 1")).ToString(2), QStringLiteral("10000001999.99"));
}

TEST_F(DinheiroTest, UmDecimoMaisDoisDecimosGravadoPorSQLLe030)
{
    Con().ExecuteDirect(QStringLiteral("INSERT INTO VALORES (ID, VALOR) VALUES (1, 0)"));
    Con().ExecuteDirect(QStringLiteral("UPDATE VALORES SET VALOR = 0.1 + 0.2 WHERE ID = 1"));
    const QVariant v = Nutildb::PegarValorCampo(QStringLiteral("VALORES"), QStringLiteral("VALOR"), QStringLiteral("ID = 1"));
    ASSERT_EQ(v.metaType().id(), qMetaTypeId<Decimal>());
    EXPECT_EQ(v.value<Decimal>().ToString(2), QStringLiteral("0.30"));
    // the stored value itself is the rounded one: comparisons in SQL see 0.30
    EXPECT_TRUE(Nutildb::PegarTemRegistro(QStringLiteral("VALORES"), QStringLiteral("ID"), QStringLiteral("VALOR = 0.3")));
}

TEST_F(DinheiroTest, ValoresVoltamComOsTiposDaColuna)
{
    const QDate dia(2026, 2, 28);
    const QDateTime quando(QDate(2026, 3, 1), QTime(10, 20, 30, 400));
    Con().ExecuteDirect(QStringLiteral("INSERT INTO VALORES (ID, VALOR, TAXA, DATA, QUANDO) VALUES (1, :v, :t, :d, :q)"),
                        {{QStringLiteral("v"), QVariant::fromValue(D("-1234567890123.45"))},
                         {QStringLiteral("t"), QVariant::fromValue(D("5.12345678"))},
                         {QStringLiteral("d"), dia},
                         {QStringLiteral("q"), quando}});
    Con().ExecuteDirect(QStringLiteral("INSERT INTO VALORES (ID) VALUES (2)"));
    auto cur = Con().ExecuteQuery(QStringLiteral("SELECT VALOR, TAXA, DATA, QUANDO, ID FROM VALORES ORDER BY ID"));
    ASSERT_EQ(cur->FieldNames(), (QStringList{"VALOR", "TAXA", "DATA", "QUANDO", "ID"}));
    EXPECT_EQ(cur->Colunas()[0].tipo, TipoColuna::Decimal);
    EXPECT_EQ(cur->Colunas()[0].escala, 2);
    EXPECT_EQ(cur->Colunas()[1].escala, 8);
    ASSERT_TRUE(cur->Next());
    EXPECT_EQ(cur->Value(0).value<Decimal>(), D("-1234567890123.45"));
    EXPECT_EQ(cur->Value(1).value<Decimal>(), D("5.12345678"));
    EXPECT_EQ(cur->Value(2).toDate(), dia);
    EXPECT_EQ(cur->Value(2).metaType().id(), QMetaType::QDate);
    EXPECT_EQ(cur->Value(3).toDateTime(), quando);
    ASSERT_TRUE(cur->Next());
    EXPECT_TRUE(cur->Value(0).isNull());
    EXPECT_TRUE(cur->Value(2).isNull());
    EXPECT_FALSE(cur->Next());
}

// A timestamp is written as "yyyy-MM-dd HH:mm:ss.zzz" of its own date and time.
TEST_F(DinheiroTest, DataHoraGravadaComoTexto)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE TEXTOS (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(40))"));
    const QDateTime casos[] = {
        QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 400)),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 7)),
        QDateTime(QDate(999, 5, 6), QTime(7, 8, 9, 10)),
        QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::OffsetFromUTC, -3 * 3600),
    };
    int id = 0;
    for (const QDateTime& q : casos) {
        Con().ExecuteDirect(QStringLiteral("INSERT INTO TEXTOS (ID, TEXTO) VALUES (:i, :q)"),
                            {{QStringLiteral("i"), ++id}, {QStringLiteral("q"), q}});
        EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("TEXTOS"), QStringLiteral("TEXTO"),
                                           QStringLiteral("ID = %1").arg(id)).toString(),
                  q.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    }
}

TEST_F(DinheiroTest, RoundValorNoSQLArredondaMetadeParaLonge)
{
    struct Caso { const char* expr; const char* esperado; };
    const Caso casos[] = {
        {"ROUNDVALOR(1.005, 2)", "1.01"},
        {"ROUNDVALOR(-2.675, 2)", "-2.68"},
        {"ROUNDVALOR(0.1 + 0.2, 2)", "0.30"},
        {"ROUNDVALOR(10, 2)", "10.00"},
    };
    Con().ExecuteDirect(QStringLiteral("INSERT INTO VALORES (ID) VALUES (1)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expr);
        EXPECT_EQ(Ler(QString::fromLatin1(c.expr)).ToString(2), QLatin1String(c.esperado));
    }
}

TEST_F(DinheiroTest, SomarDoisValoresIgualASomaArredondadaDoPar)
{
    if (!Con().EhSQLite())
        GTEST_SKIP() << "SQLite only";
    // no affinity: each value keeps its own type
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE PARES (A, B)"));
    Con().ExecuteDirect(QStringLiteral(
        "INSERT INTO PARES VALUES (0.1, 0.2), (1.005, 0), (-2.675, 0), (NULL, 5), (NULL, NULL), (5, NULL), "
        "(3, 4), (3, 4.5), (3, -3.0), (0.0, -0.0), (70368744177663.99, 0.01), (10000000000000.01, 0.02), "
        "(1099511627775.99, 0.01), (9007199254740993, 1), (1e30, 1), (1.239, '0.005'), ('abc', 1.5), "
        "('12,5', 1), (123456789.123456789, -0.000000005), (-70368744177663.99, -0.01)"));
    std::mt19937_64 rng(11);
    for (int i = 0; i < 3000; ++i) {
        auto valor = [&] {
            const long long centavos = (long long)(rng() % 7036874417766399ULL) * (rng() % 2 ? 1 : -1);
            const double v = double(centavos) / 100.0;
            // the doubles beside a cent stand for no cent: rounded on the way
            return rng() % 4 == 0 ? std::nextafter(v, rng() % 2 ? 1e300 : -1e300) : v;
        };
        Con().ExecuteDirect(QStringLiteral("INSERT INTO PARES VALUES (:a, :b)"),
                            {{QStringLiteral("a"), valor()}, {QStringLiteral("b"), valor()}});
    }
    const QString par = QStringLiteral("(SELECT ROUNDVALOR(sum(V), 2) FROM (SELECT A AS V UNION ALL SELECT B))");
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("PARES"), QStringLiteral("count(*)"),
                                       QStringLiteral("VORN_SOMAR(A, B) IS NOT %1 OR typeof(VORN_SOMAR(A, B)) <> typeof(%1)").arg(par))
                  .toInt(), 0);
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("PARES"), QStringLiteral("count(*)"), QString()).toInt(), 3020);
}

// The decimal a REAL stands for: its shortest round-trip text, read and rounded to `casas`.
Decimal PeloTexto(double v, int casas)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return Decimal::Parse(QString::fromLatin1(buf, int(r.ptr - buf)))->Round(casas);
}

TEST(DoubleParaDecimal, ValoresDeBordaDaoODecimalDoTextoMaisCurto)
{
    struct Caso { double v; int casas; const char* esperado; };
    const Caso casos[] = {
        {0.01, 8, "0.01000000"},
        {0.015, 8, "0.01500000"},          // not whole cents: the text decides
        {0.015, 2, "0.02"},
        {2.675, 2, "2.68"},                // 2.67499999... as a double, 2.675 as text
        {-2.675, 2, "-2.68"},
        {1e11 + 0.01, 8, "100000000000.01000000"},
        {-123456789.99, 2, "-123456789.99"},
        {-0.0, 2, "0.00"},
        {0.1 + 0.2, 8, "0.30000000"},      // 0.30000000000000004
        {0.1 + 0.2, 2, "0.30"},
        {1099511627775.99, 2, "1099511627775.99"},   // just below 2^40
        {1099511627776.01, 2, "1099511627776.01"},   // above: the text path
        {1e13 + 0.01, 2, "10000000000000.01"},
        {0.005, 2, "0.01"},
        {5e-324, 8, "0.00000000"},
        {12.34, 1, "12.3"},
        {12.35, 0, "12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.v);
        Decimal d;
        ASSERT_TRUE(Nutilsqlite::DoubleParaDecimal(c.v, c.casas, d));
        EXPECT_EQ(d.ToString(c.casas), QLatin1String(c.esperado));
        EXPECT_EQ(d, PeloTexto(c.v, c.casas));
    }
}

TEST(DoubleParaDecimal, CentavosEVizinhosConferemComOTexto)
{
    // whole cents of every size up to past 2^40 and the doubles right beside them
    std::mt19937_64 rng(7);
    for (int i = 0; i < 50000; ++i) {
        const int digitos = 1 + int(rng() % 16);
        const long long centavos = (long long)(rng() % (unsigned long long)std::pow(10.0, digitos)) * (rng() % 2 ? 1 : -1);
        const double v = double(centavos) / 100.0;
        for (const double x : {v, std::nextafter(v, 1e300), std::nextafter(v, -1e300)})
            for (const int casas : {2, 8}) {
                Decimal d;
                ASSERT_TRUE(Nutilsqlite::DoubleParaDecimal(x, casas, d));
                ASSERT_EQ(d, PeloTexto(x, casas)) << x;
            }
    }
}

} // namespace

