// Single values, existence, next and vacant codes, and the worker-thread statement.
#include "host/core/Excecoes.h"
#include "host/db/NCriarNoBanco_U.h"
#include "host/db/NThreadExecSQL_U.h"
#include "host/db/Nutildb_U.h"
#include "host/testkit/BancoTeste.h"

#include <QThread>

using VornTestKit::BancoTesteFixture;

namespace {

// Checks the helpers that read single values, look for rows, pick next and vacant codes, escape
// LIKE prefixes, describe columns, create tables from a query and run a statement on another
// thread. SetUp fills a small table C before each test, and the expected numbers follow from its
// rows: codes 1, 2, 4 and 900 under EMP 1, and 7 alone under EMP 2. Tests that need other data
// insert it under EMP 3, 5 or 6 or create their own table, so the counts for EMP 1 hold.
class UtilitariosTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        // The missing code 3 is what the vacant-code cases look for. Code 900 lies above the
        // limits of 100 and 10 used there, so a limited search has to leave it out.
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE C (EMP INTEGER NOT NULL, COD BIGINT NOT NULL, NOME VARCHAR(20), PRIMARY KEY (EMP, COD));"
            "INSERT INTO C VALUES (1, 1, 'um');"
            "INSERT INTO C VALUES (1, 2, 'dois');"
            "INSERT INTO C VALUES (1, 4, 'quatro');"
            "INSERT INTO C VALUES (1, 900, 'alto');"
            "INSERT INTO C VALUES (2, 7, 'sete');"));
    }
};

// The shape of the result follows the field list: one field gives a plain value, fields separated
// by ";" give a list, and no matching row gives null.
TEST_F(UtilitariosTest, PegarValorCampoDaUmValorUmaListaOuNulo)
{
    const QVariantMap p{{QStringLiteral("e"), 1}, {QStringLiteral("c"), 2}};
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("C"), QStringLiteral("NOME"), QStringLiteral("EMP = :e AND COD = :c"), p)
                  .toString(), QStringLiteral("dois"));
    // The condition may start with its own "where" or leave it out, as the call above does. The
    // list keeps the order of the fields asked for.
    const QVariantList dois = Nutildb::PegarValorCampo(QStringLiteral("C"), QStringLiteral("COD;NOME"),
                                                       QStringLiteral("where EMP = :e AND COD = :c"), p).toList();
    EXPECT_EQ(dois, (QVariantList{qint64(2), QStringLiteral("dois")}));
    EXPECT_TRUE(Nutildb::PegarValorCampo(QStringLiteral("C"), QStringLiteral("NOME"), QStringLiteral("EMP = 99")).isNull());
    QVariant saida;
    // This overload tells through its return value whether a row was found and hands the value
    // over in saida.
    EXPECT_FALSE(Nutildb::PegarValorCampo(QStringLiteral("C"), QStringLiteral("NOME"), saida, QStringLiteral("EMP = 99")));
    // The table name becomes part of the SQL text and cannot be bound as a parameter, so a name
    // carrying a second statement must be refused.
    EXPECT_THROW(Nutildb::PegarValorCampo(QStringLiteral("C; DROP TABLE C"), QStringLiteral("NOME"), QString()), Exception);
    EXPECT_TRUE(Nutildb::PegarTemRegistro(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 2")));
    EXPECT_FALSE(Nutildb::PegarTemRegistro(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 3")));
    // The answer is the number of rows changed: the four codes under EMP 1.
    EXPECT_EQ(Nutildb::UpDateValorCampo(QStringLiteral("C"), QStringLiteral("NOME"), QStringLiteral("EMP = 1"), QStringLiteral("x")), 4);
}

TEST_F(UtilitariosTest, ProximoEVagoRespeitamCondicaoELimites)
{
    // proximo is what PegarProximoCodigo must give, vago what PegarCodigoVago must give, both
    // within minimo and maximo. No maximo means no upper limit asked for.
    struct Caso { const char* condicao; qint64 minimo; std::optional<qint64> maximo; qint64 proximo; qint64 vago; };
    // With EMP 1 unlimited, the highest code 900 gives 901 and the first gap is 3. A maximum of
    // 100 hides 900, so the highest is 4 and the next is 5. EMP 2 holds just 7, so the next is 8
    // while 1 is vacant. EMP 3 has no rows, so both answers are the minimum, 1 or 50.
    const Caso casos[] = {
        {"EMP = 1", 1, std::nullopt, 901, 3},
        {"EMP = 1", 1, 100, 5, 3},
        {"EMP = 2", 1, std::nullopt, 8, 1},
        {"EMP = 3", 1, std::nullopt, 1, 1},
        {"EMP = 3", 50, std::nullopt, 50, 50},
        {"EMP = 1", 3, 10, 5, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicao);
        EXPECT_EQ(PegarProximoCodigo(QStringLiteral("C"), QStringLiteral("COD"), QString::fromLatin1(c.condicao), c.minimo, c.maximo), c.proximo);
        EXPECT_EQ(PegarCodigoVago(QStringLiteral("C"), QStringLiteral("COD"), QString::fromLatin1(c.condicao), c.minimo, c.maximo), c.vago);
    }
    // The last argument is the step added to the highest code: 900 + 10 = 910.
    EXPECT_EQ(PegarProximoCodigo(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 1"), 1, std::nullopt, 10), 910);
    // Code 4 is the highest within the limit and is taken, so the next would be 5, past the
    // maximum. An exception is expected instead of a code out of range.
    EXPECT_THROW(PegarProximoCodigo(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 1"), 1, 4), Exception);
    // Codes 1 and 2 fill the whole range, so there is no vacant one to give, even though 3 is free
    // outside it.
    EXPECT_THROW(PegarCodigoVago(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 1"), 1, 2), Exception);
    // the largest code taken: the first vacant one below it
    Con().ExecuteDirect(QStringLiteral("INSERT INTO C VALUES (5, 1, 'a'), (5, 99999999999999, 'b')"));
    EXPECT_THROW(PegarProximoCodigo(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 5"), 1, 99999999999999LL), Exception);
    EXPECT_EQ(PegarCodigoVago(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 5"), 1, 99999999999999LL), 2);
    // The object form takes a bound parameter in the condition: EMP 2 has 7 as its highest code,
    // so the next is 8.
    EXPECT_EQ(TnProximoCodigo(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = :e"), 1, std::nullopt,
                              {{QStringLiteral("e"), 2}}).GetProximoCodigo(), 8);
    // the largest 64-bit code taken: no next one, never a wrapped negative code
    Con().ExecuteDirect(QStringLiteral("INSERT INTO C VALUES (6, 9223372036854775806, 'a'), (6, 9223372036854775807, 'b')"));
    EXPECT_THROW(PegarProximoCodigo(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 6"), 1), Exception);
    // The range starts at the second largest 64-bit value, so it holds two codes, and both are
    // taken.
    EXPECT_THROW(PegarCodigoVago(QStringLiteral("C"), QStringLiteral("COD"), QStringLiteral("EMP = 6"),
                                 9223372036854775806LL), Exception);
}

// A prefix taken literally: "%", "_" and a backslash in the text match only themselves.
TEST_F(UtilitariosTest, PrefixoLikeTomaOTextoAoPeDaLetra)
{
    // The rows come in look-alike pairs. An unescaped "%" in the prefix "4.%" would also match
    // '4.91', and an unescaped "_" in "1_1" would also match '1x1.2'. The doubled backslash in the
    // C++ text is a single one in the stored value.
    Con().ExecutarScript(QStringLiteral("INSERT INTO C VALUES (3, 1, '4.%1');"
                                        "INSERT INTO C VALUES (3, 2, '4.91');"
                                        "INSERT INTO C VALUES (3, 3, '1_1.2');"
                                        "INSERT INTO C VALUES (3, 4, '1x1.2');"
                                        "INSERT INTO C VALUES (3, 5, 'a\\b');"
                                        "INSERT INTO C VALUES (3, 6, 'ab');"));
    struct Caso { const char* prefixo; QList<qint64> codigos; };
    const Caso casos[] = {{"4.%", {1}}, {"1_1", {3}}, {"a\\", {5}}, {"4.", {1, 2}}, {"", {1, 2, 3, 4, 5, 6}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prefixo);
        // The escape character named here must be the one PrefixoLike puts before the special
        // characters. The SQL adds no closing "%", so the bound pattern has to bring it for longer
        // names to match.
        auto cur = Con().ExecuteQuery(QStringLiteral("SELECT COD FROM C WHERE EMP = 3 AND NOME LIKE :p ESCAPE '\\' ORDER BY COD"),
                                      {{QStringLiteral("p"), Nutildb::PrefixoLike(QString::fromLatin1(c.prefixo))}});
        QList<qint64> achados;
        while (cur->Next())
            achados << cur->Value(0).toLongLong();
        EXPECT_EQ(achados, c.codigos);
    }
}

TEST_F(UtilitariosTest, ComandoEmOutraThreadUsaConexaoPropria)
{
    // The object gets the connection's settings, not the connection itself, so that the statement
    // can run on a connection belonging to the other thread.
    TnThreadExecSQL t(Con().Config(), QStringLiteral("UPDATE C SET NOME = :n WHERE EMP = 1"), {{QStringLiteral("n"), QStringLiteral("t")}});
    t.Execute();
    // The error text and the row count are read after Terminou answers true, since until then the
    // statement may still be running.
    while (!t.Terminou())
        QThread::msleep(5);
    EXPECT_EQ(t.LastError(), QString());
    EXPECT_EQ(t.LinhasAfetadas(), 4);
    // Reading through the test's own connection shows that the other connection's update was
    // committed.
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("C"), QStringLiteral("NOME"), QStringLiteral("EMP = 1 AND COD = 4")).toString(),
              QStringLiteral("t"));
    // With the last argument true, Terminou is expected to hold right after Execute, with no
    // waiting loop. The failure of the statement is reported in LastError and does not leave
    // Execute as an exception.
    TnThreadExecSQL ruim(Con().Config(), QStringLiteral("UPDATE NAOEXISTE SET A = 1"), {}, true);
    ruim.Execute();
    EXPECT_TRUE(ruim.Terminou());
    EXPECT_FALSE(ruim.LastError().isEmpty());
}

} // namespace

TEST_F(UtilitariosTest, CriarNoBancoEColunasDaTabela)
{
    Con().ExecutarScript(QStringLiteral(
        "CREATE TABLE D (EMP INTEGER NOT NULL, QUANDO TIMESTAMP NOT NULL, TIPO SMALLINT DEFAULT 1 NOT NULL, OBS VARCHAR(5));"));
    const auto colunas = Nutildb::ColunasTabela(Con(), QStringLiteral("D"));
    QStringList lidas;
    // Turns each column into one text, name first and then its marks, so a single comparison
    // checks order, names and both flags.
    for (const auto& c : colunas)
        lidas << QStringLiteral("%1:%2%3").arg(c.nome).arg(c.obrigatoria ? "obrigatoria" : "").arg(c.dataHora ? "data" : "");
    // TIPO is NOT NULL but has a default, so it does not count as obrigatoria: an insert may leave
    // it out. OBS accepts null, and QUANDO carries both marks.
    EXPECT_EQ(lidas, (QStringList{"EMP:obrigatoria", "QUANDO:obrigatoriadata", "TIPO:", "OBS:"}));
    // An unknown table gives an empty list, not an exception.
    EXPECT_TRUE(Nutildb::ColunasTabela(Con(), QStringLiteral("NAO_HA")).isEmpty());

    // The new table takes both its columns and its rows from the query, hence the four rows of EMP
    // 1 counted below.
    Nutildb::CriarNoBanco(Con(), QStringLiteral("TMPC"), QStringLiteral("select EMP, COD from C where EMP = 1"));
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("TMPC"), QStringLiteral("count(*)"), QString()).toInt(), 4);
    EXPECT_THROW(Nutildb::CriarNoBanco(Con(), QStringLiteral("X; DROP TABLE C"), QStringLiteral("select 1")), Exception);
}
