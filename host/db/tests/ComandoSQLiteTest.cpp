// The SQLite statements a connection holds: prepared once per text, run again with new values,
// following a table another connection altered, finalized when the connection's cache is cleared.
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NComandoSQLite_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/testkit/BancoTeste.h"

#include <sqlite3.h>

using VornTestKit::BancoTesteFixture;

namespace {

class ComandoSQLiteTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        if (EhPG())
            GTEST_SKIP() << "SQLite only";
        Con().ExecuteDirect(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
    }
    // statements prepared on the connection's engine
    int Preparados()
    {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(static_cast<sqlite3*>(Con().HandleSQLite()), nullptr); s;
             s = sqlite3_next_stmt(static_cast<sqlite3*>(Con().HandleSQLite()), s))
            ++n;
        return n;
    }
    // The rows of "select <colunas> from <resto>" handed to `linha`, stepped (dentro false) or
    // read inside the engine through VORN_LINHAS (dentro true), with the same readers.
    void Ler(bool dentro, const QString& colunas, const QString& resto, const std::function<void(TnComandoSQLite&)>& linha)
    {
        TnComandoSQLite& c = Con().ComandoSQLite(dentro ? QStringLiteral("select VORN_LINHAS(?, %1) from %2").arg(colunas, resto)
                                                        : QStringLiteral("select %1 from %2").arg(colunas, resto));
        if (dentro)
            c.Percorrer([&] { linha(c); });
        else
            c.Executar([&] { linha(c); });
    }
    int Inserir(int id, const QVariant& nome)
    {
        TnComandoSQLite& c = Con().ComandoSQLite(QStringLiteral("insert into T (ID, NOME) values (?, ?) returning ID"));
        c.Ligar(0, id);
        c.Ligar(1, nome);
        QList<qint64> devolvidos;
        const int n = c.Executar([&] { devolvidos << c.Inteiro(0); });
        EXPECT_EQ(devolvidos, QList<qint64>{id});
        return n;
    }
};

TEST_F(ComandoSQLiteTest, PreparadoUmaVezEFinalizadoComOCache)
{
    const int antes = Preparados();
    EXPECT_EQ(Inserir(1, QStringLiteral("um")), 1);
    EXPECT_EQ(Inserir(2, QVariant()), 1);
    EXPECT_EQ(Preparados(), antes + 1);
    // another connection changes the table: the statement is prepared again by the engine
    Banco().NovaConexao()->ExecuteDirect(QStringLiteral("ALTER TABLE T ADD EXTRA INTEGER"));
    EXPECT_EQ(Inserir(3, QStringLiteral("três")), 1);
    Con().LimparCacheComandos();
    EXPECT_LT(Preparados(), antes + 1);
    auto nulos = Con().ExecuteQuery(QStringLiteral("select count(*), max(NOME) from T where ID <> 2 or NOME is null"));
    ASSERT_TRUE(nulos->Next());
    EXPECT_EQ(nulos->Row(), (QVariantList{3, QStringLiteral("um")}));
    nulos.reset();
    // DDL run here clears the held statements too
    EXPECT_EQ(Inserir(4, QStringLiteral("quatro")), 1);
    const int comUm = Preparados();
    Con().ExecuteDirect(QStringLiteral("ALTER TABLE T ADD OUTRA INTEGER"));
    EXPECT_LT(Preparados(), comUm);
}

// Each kind of value is stored as ExecuteDirect stores it (a column without affinity keeps the
// kind bound): numbers, amounts, texts, blobs, dates, timestamps, and nulls plain or typed.
TEST_F(ComandoSQLiteTest, LigaComoExecuteDirect)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, X)"));
    const QVariant casos[] = {
        5, qint64(9007199254740993LL), 7u, 1.5, 2.5f, short(3), QVariant::fromValue(Decimal::Parse(QStringLiteral("1234.567")).value()),
        true, QStringLiteral("ação"), QString(), QStringLiteral(""), QByteArray("a\0b", 3), QByteArray(),
        QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 123)), QTime(8, 9, 10), QChar(u'x'),
        QVariant(), QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<qint64>()),
        QVariant(QMetaType::fromType<double>()), QVariant(QMetaType::fromType<Decimal>()),
        QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QDate>()),
    };
    TnComandoSQLite& c = Con().ComandoSQLite(QStringLiteral("insert into V (ID, X) values (?, ?)"));
    int id = 0;
    for (const QVariant& v : casos) {
        ++id;
        c.Ligar(0, id);
        c.Ligar(1, v);
        EXPECT_EQ(c.Executar(), 1);
        Con().ExecuteDirect(QStringLiteral("insert into V (ID, X) values (:id, :x)"), {{"id", 1000 + id}, {"x", v}});
    }
    auto cur = Con().ExecuteQuery(QStringLiteral("select a.ID, typeof(a.X), quote(a.X), typeof(b.X), quote(b.X) "
                                                 "from V a join V b on b.ID = a.ID + 1000 order by a.ID"));
    int lidos = 0;
    while (cur->Next()) {
        ++lidos;
        SCOPED_TRACE(casos[lidos - 1].typeName() ? casos[lidos - 1].typeName() : "sem tipo");
        EXPECT_EQ(cur->Value(1).toString().toStdString() + ' ' + cur->Value(2).toString().toStdString(),
                  cur->Value(3).toString().toStdString() + ' ' + cur->Value(4).toString().toStdString());
    }
    EXPECT_EQ(lidos, id);
    EXPECT_THROW(c.Ligar(2, 1), Exception);
}

// A row read straight from the engine: nulls, texts as stored and amounts as TnSQLCursor reads a
// NUMERIC column (a whole number, a REAL rounded to the places asked, a numeric text; not a blob).
TEST_F(ComandoSQLiteTest, LeNulosTextosEValores)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, X)"));
    Con().ExecuteDirect(QStringLiteral("INSERT INTO W VALUES (1, NULL), (2, 'ação'), (3, 5), (4, 1234.5649), (5, '12.3'), "
                                       "(6, x'00ff')"));
    struct Lido { bool nula; QString texto; bool decimal; QString valor; };
    const Lido esperados[] = {{true, QString(), false, QString()},
                              {false, QStringLiteral("ação"), false, QString()},
                              {false, QStringLiteral("5"), true, QStringLiteral("5.00")},
                              {false, QStringLiteral("1234.5649"), true, QStringLiteral("1234.56")},
                              {false, QStringLiteral("12.3"), true, QStringLiteral("12.30")},
                              {false, QString(), false, QString()}};
    for (const bool dentro : {false, true}) {
    SCOPED_TRACE(dentro ? "VORN_LINHAS" : "step");
    int i = 0;
    Ler(dentro, QStringLiteral("ID, X"), QStringLiteral("W"), [&](TnComandoSQLite& c) {
        const Lido& e = esperados[i++];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.Nula(1), e.nula);
        if (i != 6) {   // a blob's bytes are no text
            EXPECT_EQ(c.Texto(1), e.texto);
        }
        Decimal d;
        EXPECT_EQ(c.ValorDecimal(1, 2, d), e.decimal);
        if (e.decimal) {
            EXPECT_EQ(d.ToString(2), e.valor);
        }
    });
    EXPECT_EQ(i, 6);
    }
}

// Whole cents only where ValorDecimal reads exactly cents/100: REALs of whole cents below 2^40
// and INTEGERs; anything else is left to ValorDecimal.
TEST_F(ComandoSQLiteTest, CentavosSoQuandoExatos)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, X)"));
    Con().ExecuteDirect(QStringLiteral("INSERT INTO V VALUES (1, 0.1), (2, 0.29), (3, -12.34), (4, 5), (5, -7), "
                                       "(6, 1099511627775.99), (7, 10000000000000.01), (8, 0.015), (9, '12.3'), "
                                       "(10, NULL), (11, 92233720368547759), (12, 0.0), (13, 1e300)"));
    struct Caso { bool centavos; qint64 valor; };
    const Caso esperados[] = {{true, 10},   {true, 29},    {true, -1234},        {true, 500},  {true, -700},
                              {true, 109951162777599}, {false, 0}, {false, 0}, {false, 0}, {false, 0},
                              {false, 0},   {true, 0},     {false, 0}};
    for (const bool dentro : {false, true}) {
    SCOPED_TRACE(dentro ? "VORN_LINHAS" : "step");
    int i = 0;
    Ler(dentro, QStringLiteral("ID, X"), QStringLiteral("V"), [&](TnComandoSQLite& c) {
        const Caso& e = esperados[i++];
        SCOPED_TRACE(i);
        qint64 centavos = -1;
        ASSERT_EQ(c.Centavos(1, centavos), e.centavos);
        if (!e.centavos)
            return;
        EXPECT_EQ(centavos, e.valor);
        Decimal d;
        ASSERT_TRUE(c.ValorDecimal(1, Decimal::Escala, d));
        EXPECT_EQ(d, Decimal::FromRaw(Decimal::Bruto(centavos) * 1000000));
    });
    EXPECT_EQ(i, 13);
    }
}

// Rows read inside the engine: the other parameters bound from the second on, every row handed
// over; an exception of the reader stops the statement, comes out as it was, and the statement
// runs again; VORN_LINHAS without the reader's pointer is refused.
TEST_F(ComandoSQLiteTest, LinhasLidasDentroDoMotor)
{
    for (int i = 1; i <= 5; ++i)
        Inserir(i, QStringLiteral("n%1").arg(i));
    TnComandoSQLite& c = Con().ComandoSQLite(QStringLiteral("select VORN_LINHAS(?, ID, NOME) from T where ID >= ?"));
    c.Ligar(1, 2);
    QStringList lidos;
    c.Percorrer([&] { lidos << QString::number(c.Inteiro(0)) + c.Texto(1); });
    EXPECT_EQ(lidos, QStringList({"2n2", "3n3", "4n4", "5n5"}));
    int vistos = 0;
    EXPECT_THROW(c.Percorrer([&] {
        if (++vistos == 2)
            throw EAbort();
    }),
                 EAbort);
    EXPECT_EQ(vistos, 2);
    EXPECT_THROW(c.Percorrer([&] { c.Inteiro(2); }), Exception);
    lidos.clear();
    c.Percorrer([&] { lidos << c.Texto(1); });
    EXPECT_EQ(lidos, QStringList({"n2", "n3", "n4", "n5"}));
    TnComandoSQLite& semLeitor = Con().ComandoSQLite(QStringLiteral("select VORN_LINHAS(1, ID) from T"));
    EXPECT_THROW(semLeitor.Executar(), EDatabaseError);
}

// A date column's text read as a date, as QDate::fromString(ISO) reads its first ten characters.
TEST_F(ComandoSQLiteTest, LeDatasDoTexto)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, X)"));
    const std::pair<QVariant, QDate> casos[] = {{QStringLiteral("2026-04-26"), QDate(2026, 4, 26)},
                                                {QStringLiteral("2026-12-31 10:20:30"), QDate(2026, 12, 31)},
                                                {QStringLiteral("2026-02-30"), QDate()},
                                                {QStringLiteral("2026-1-05"), QDate()},
                                                {QStringLiteral("26/04/2026"), QDate()},
                                                {QStringLiteral("2026-04"), QDate()},
                                                {QVariant(20260426), QDate()},
                                                {QVariant(), QDate()}};
    for (size_t i = 0; i < std::size(casos); ++i)
        Con().ExecuteDirect(QStringLiteral("INSERT INTO W VALUES (:i, :x)"), {{"i", qint64(i)}, {"x", casos[i].first}});
    TnComandoSQLite& c = Con().ComandoSQLite(QStringLiteral("select X from W order by ID"));
    size_t i = 0;
    c.Executar([&] {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.Data(0), casos[i].second);
        ++i;
    });
    EXPECT_EQ(i, std::size(casos));
}

} // namespace
