// Classification of real constraint violations and of zero-row "exactly this row" updates.
#include "host/db/NComandoPG_U.h"
#include "host/db/NComandoSQLite_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/testkit/BancoTeste.h"

#include <QFileInfo>
#include <functional>

using VornTestKit::BancoTesteFixture;

namespace {

// Provokes real engine errors on a small schema and checks the EDatabaseError that comes back: its
// kind, its table, the Portuguese message and the engine's own words, which are held apart in
// TextoMotor. SetUp seeds one PAI row and one FILHO row that refers to it, and the cases rely on
// those rows being there. The same tests serve SQLite and PostgreSQL, branching on EhPG() where
// the engines behave differently. Several tests use a small lambda that turns the expected
// exception into a value, so its parts can be compared after the throw.
class ErroBancoTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the script below runs on the fixture's connection.
        BancoTesteFixture::SetUp();
        // PAI has both a primary key and a unique index, so a repeated ID and a repeated NOME can
        // be told apart as two kinds. FILHO has a two-column key and points at PAI, which gives a
        // foreign key to break from either side. V is NUMERIC(6,2), so it holds at most 9999.99 on
        // an engine that enforces the precision.
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));"
            "CREATE UNIQUE INDEX PAI_NOME ON PAI (NOME);"
            "CREATE TABLE FILHO (ID INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
            "  IDPAI INTEGER REFERENCES PAI (ID), PRIMARY KEY (ID, SEQ));"
            "CREATE TABLE VALOR (ID SMALLINT NOT NULL PRIMARY KEY, V NUMERIC(6,2));"
            "INSERT INTO PAI VALUES (1, 'A');"
            "INSERT INTO FILHO VALUES (1, 1, 1);"));
    }
};

TEST_F(ErroBancoTest, ClassificaViolacoesReais)
{
    struct Caso
    {
        const char* sql;
        TipoErroBanco tipo;
        // nullptr skips the check of Tabela(), as in the foreign key cases.
        const char* tabela;
        const char* texto;   // what the user reads (nullptr: the engine's own text)
    };
    // Each statement breaks one rule only: (1, 'B') repeats the ID with a new name, (2, 'A')
    // repeats the name with a new ID, and FILHO (2, 1, 99) has a free key but no parent 99. The
    // DELETE fails because the seeded child still refers to parent 1. A refused statement changes
    // nothing, so the later cases still find the seeded rows.
    const Caso casos[] = {
        {"INSERT INTO PAI VALUES (1, 'B')", TipoErroBanco::ChavePrimaria, "PAI",
         "Registro já existe: violação de chave primária na tabela PAI."},
        {"INSERT INTO FILHO VALUES (1, 1, 1)", TipoErroBanco::ChavePrimaria, "FILHO",
         "Registro já existe: violação de chave primária na tabela FILHO."},
        {"INSERT INTO PAI VALUES (2, 'A')", TipoErroBanco::Unico, "PAI", "Registro duplicado: violação de índice único na tabela PAI"},
        {"INSERT INTO FILHO VALUES (2, 1, 99)", TipoErroBanco::ChaveEstrangeira, nullptr,
         "Registro relacionado inexistente ou em uso: violação de chave estrangeira"},
        {"DELETE FROM PAI WHERE ID = 1", TipoErroBanco::ChaveEstrangeira, nullptr,
         "Registro relacionado inexistente ou em uso: violação de chave estrangeira"},
        {"INSERT INTO NAOEXISTE VALUES (1)", TipoErroBanco::Outro, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            Con().ExecuteDirect(QString::fromLatin1(c.sql));
            // Reached only when the statement was accepted. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "sem erro";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Tipo(), c.tipo) << e.Message().toStdString();
            // ErroBanco gives the kind as a plain number, which must stay equal to the enum's
            // value.
            EXPECT_EQ(Nutilexception::ErroBanco(e), int(c.tipo));
            if (c.tabela)
                EXPECT_EQ(e.Tabela(), QLatin1String(c.tabela));
            if (c.texto) {
                // Only the beginning is compared: the text for the unique index stops after the
                // table name and leaves open what may follow it.
                EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.texto))) << e.Message().toStdString();
                // the engine's words stay out of the message
                EXPECT_FALSE(e.Message().contains(QLatin1String("constraint"), Qt::CaseInsensitive)) << e.Message().toStdString();
                // The engine's words are not lost, only moved out of what the user reads.
                EXPECT_FALSE(e.TextoMotor().isEmpty());
                // Translating an error that already carries the Portuguese message must give that
                // message back unchanged, not translate it a second time.
                EXPECT_EQ(Nutildb::TraduzirErroBD(e), e.Message());
            }
        }
    }
}

// Kinds of our own: a value the column cannot read, a numeric overflow, a lock held by another
// connection, a lost connection; each in Portuguese, the engine's text kept apart.
TEST_F(ErroBancoTest, TraduzOcupadoEstouroValorInvalidoEConexaoPerdida)
{
    // Returns a copy of the caught error, so the checks can stand outside the catch. When nothing
    // is thrown it records a failure and returns an empty error, which lets the test go on to its
    // remaining checks.
    const auto erro = [&](TnDMConexao& con, const QString& sql) {
        try {
            con.ExecuteDirect(sql);
        } catch (const EDatabaseError& e) {
            return e;
        }
        ADD_FAILURE() << "sem erro: " << sql.toStdString();
        return EDatabaseError(QString());
    };
    // Only PostgreSQL refuses these two: SQLite compares a number column with any text and does
    // not enforce the precision of NUMERIC(6,2).
    if (EhPG()) {
        const EDatabaseError sintaxe = erro(Con(), QStringLiteral("SELECT * FROM VALOR WHERE ID = 'abc'"));
        EXPECT_EQ(sintaxe.Tipo(), TipoErroBanco::ValorInvalido);
        EXPECT_EQ(sintaxe.Message(), QStringLiteral("O valor \"abc\" não é válido para um campo do tipo inteiro."));
        // 123456.78 needs six digits before the point, and NUMERIC(6,2) leaves room for four.
        const EDatabaseError estouro = erro(Con(), QStringLiteral("INSERT INTO VALOR VALUES (1, 123456.78)"));
        EXPECT_EQ(estouro.Tipo(), TipoErroBanco::Estouro);
        EXPECT_TRUE(estouro.Message().startsWith(QStringLiteral("Valor fora do limite"))) << estouro.Message().toStdString();
    }
    // another connection holds the write lock past this one's wait
    ConfigConexao cfg = m_banco->Config();
    // A short wait makes the blocked update give up after about 50 ms instead of the configured
    // time. Only the connection that has to wait gets it; the one holding the lock keeps the
    // normal configuration.
    cfg.busyTimeoutMs = 50;
    TnDMConexao outra(m_banco->Config());
    TnDMConexao esta(cfg);
    // The update stays uncommitted until RollBack(1), so its lock is still held while the other
    // connection tries to write. The same transaction number has to be used at both ends.
    outra.StartTransaction(1);
    outra.ExecuteDirect(QStringLiteral("UPDATE PAI SET NOME = 'Z' WHERE ID = 1"));
    if (EhPG())
        esta.ExecuteDirect(QStringLiteral("SET lock_timeout = 50"));
    // It must be the same row: SQLite locks the whole database for writing, but PostgreSQL locks
    // by row, and an update of another row would go through.
    const EDatabaseError ocupado = erro(esta, QStringLiteral("UPDATE PAI SET NOME = 'Y' WHERE ID = 1"));
    // The lock goes only after the other update has failed, and PAI keeps its seeded name.
    outra.RollBack(1);
    EXPECT_EQ(ocupado.Tipo(), TipoErroBanco::Bloqueio) << ocupado.TextoMotor().toStdString();
    EXPECT_TRUE(ocupado.Message().startsWith(QStringLiteral("O banco de dados está ocupado por outro usuário")))
        << ocupado.Message().toStdString();
    if (EhPG()) {
        // The session ends its own server process, so the statement comes back as a lost
        // connection. It runs on the extra connection to leave the fixture's one alive.
        const EDatabaseError perdida = erro(esta, QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"));
        EXPECT_EQ(perdida.Tipo(), TipoErroBanco::ConexaoPerdida) << perdida.TextoMotor().toStdString();
        EXPECT_TRUE(perdida.Message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")));
    }
}

TEST_F(ErroBancoTest, AtualizacaoSemLinhaEhNaoEncontrado)
{
    const QString sql = QStringLiteral("UPDATE PAI SET NOME = :nome WHERE ID = :id");
    // Row 1 exists, so exactly one row is updated and nothing is thrown.
    EXPECT_NO_THROW(Nutildb::ExecutarNaLinha(Con(), sql, {{QStringLiteral("nome"), QStringLiteral("Z")},
                                                          {QStringLiteral("id"), 1}}, QStringLiteral("PAI")));
    try {
        // No row has ID 2. The engine itself accepts an UPDATE that touches no row, so the error
        // here comes from ExecutarNaLinha looking at the number of rows.
        Nutildb::ExecutarNaLinha(Con(), sql, {{QStringLiteral("nome"), QStringLiteral("Y")}, {QStringLiteral("id"), 2}},
                                 QStringLiteral("PAI"));
        ADD_FAILURE() << "sem erro";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Tipo(), TipoErroBanco::NaoEncontrado);
        // Pins the number behind NaoEncontrado: reordering the enum would break this line.
        EXPECT_EQ(Nutilexception::ErroBanco(e), 3);
    }
}

// A database that takes no writes names its file, through ExecuteDirect and through a held
// statement; a server that cannot be reached or lacks the database names it, the engine's text
// kept apart.
TEST_F(ErroBancoTest, ArquivoSomenteLeituraEServidorInacessivel)
{
    // Takes a callable rather than SQL, because some of the errors below come from a statement and
    // others from the constructor of a connection. It also checks in passing that the engine's
    // text was kept.
    const auto mensagem = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(e.TextoMotor().isEmpty());
            return e.Message();
        }
        ADD_FAILURE() << "sem erro";
        return QString();
    };
    if (!EhPG()) {
        TnDMConexao leitura(m_banco->Config());
        // query_only belongs to one connection, so a separate one is made read-only and Con() can
        // still be used for the count below.
        leitura.ExecuteDirect(QStringLiteral("PRAGMA query_only = 1"));
        // The message carries the absolute path, even if the configuration holds a relative one.
        const QString esperado = QStringLiteral("O banco de dados %1 não aceita gravação (somente leitura): verifique as "
                                                "permissões do arquivo e da sua pasta.")
                                     .arg(QFileInfo(m_banco->Config().arquivo).absoluteFilePath());
        EXPECT_EQ(mensagem([&] { leitura.ExecuteDirect(QStringLiteral("INSERT INTO PAI VALUES (7, 'G')")); }), esperado);
        // The same refusal through a held statement must give the very same message as
        // ExecuteDirect.
        EXPECT_EQ(mensagem([&] { leitura.ComandoSQLite(QStringLiteral("INSERT INTO PAI VALUES (8, 'H')")).Executar(); }),
                  esperado);
        // Neither insert got in: PAI still has only its seeded row.
        auto c = Con().ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM PAI"));
        EXPECT_TRUE(c->Next() && c->Value(0).toInt() == 1);
    } else {
        ConfigConexao semBanco = m_banco->Config();
        semBanco.banco = QStringLiteral("vorn_banco_que_nao_existe");
        // Opening happens in the constructor, so building the object is enough to raise the error.
        // The comparison stops before the server's address, which depends on the configuration of
        // the test run.
        EXPECT_TRUE(mensagem([&] { TnDMConexao c(semBanco); })
                        .startsWith(QStringLiteral("O banco de dados \"vorn_banco_que_nao_existe\" não existe no servidor "
                                                   "PostgreSQL em ")));
    }
    // This part runs whichever engine the fixture uses, since it needs no working server: port 1
    // on the local machine is expected to refuse. With the address fixed here, the whole message
    // can be compared.
    const ConfigConexao fora = ConfigConexao::PostgreSQL(QStringLiteral("host=127.0.0.1 port=1 dbname=vorn user=vorn"));
    EXPECT_EQ(mensagem([&] { TnDMConexao c(fora); }),
              QStringLiteral("Não foi possível conectar ao servidor PostgreSQL em 127.0.0.1:1: verifique se ele está no ar "
                             "e aceita conexões nesse endereço e porta."));
}

TEST_F(ErroBancoTest, TraduzMensagensDosDoisMotores)
{
    // This overload works from the engine's text alone, without an exception. SQLite names table
    // and column in it, and the table has to survive the translation.
    EXPECT_TRUE(Nutildb::TraduzirErroBD(QStringLiteral("UNIQUE constraint failed: PAI.NOME")).contains(QStringLiteral("PAI")));
    // PostgreSQL speaks of a unique constraint for primary keys too. The ending _pkey, its default
    // name for a primary key, is what tells the two apart here.
    EXPECT_TRUE(Nutildb::TraduzirErroBD(QStringLiteral("duplicate key value violates unique constraint \"pai_pkey\""))
                    .contains(QStringLiteral("chave primária")));
    // A text that matches no known pattern passes through unchanged instead of being replaced by a
    // general message.
    EXPECT_EQ(Nutildb::TraduzirErroBD(QStringLiteral("disk full")), QStringLiteral("disk full"));
}

} // namespace

namespace {

// A statement the engine refuses raises the same error through a held statement of the engine
// (SQLite or PostgreSQL) as through ExecuteDirect: message, kind, table, constraint and code; a
// refused prepare too.
TEST_F(ErroBancoTest, ComandoDiretoRecusaComoExecuteDirect)
{
    // The NULL in SEQ adds a NOT NULL violation to the kinds seen above, and the missing table is
    // refused while preparing, before anything runs.
    for (const char* sql : {"INSERT INTO PAI VALUES (1, 'B')", "INSERT INTO PAI VALUES (2, 'A')",
                            "INSERT INTO FILHO VALUES (2, 1, 99)", "DELETE FROM PAI WHERE ID = 1",
                            "INSERT INTO FILHO (ID, SEQ) VALUES (3, NULL)", "INSERT INTO NAOEXISTE VALUES (1)"}) {
        SCOPED_TRACE(sql);
        const auto erro = [&](const std::function<void()>& f) {
            try {
                f();
            } catch (const EDatabaseError& e) {
                return e;
            }
            ADD_FAILURE() << "sem erro";
            return EDatabaseError(QString());
        };
        // The statement runs twice, first held and then direct. That works because a refused
        // statement leaves no row behind, so the second run meets the same state as the first.
        const EDatabaseError direto = erro([&] {
            if (EhPG())
                Con().ComandoPG(QString::fromLatin1(sql)).Executar();
            else
                Con().ComandoSQLite(QString::fromLatin1(sql)).Executar();
        });
        const EDatabaseError qt = erro([&] { Con().ExecuteDirect(QString::fromLatin1(sql)); });
        // PostgreSQL quotes the statement it was sent, which Qt's driver wraps in a PREPARE
        const auto texto = [&](const EDatabaseError& e) {
            // On PostgreSQL only the first line is compared, since the quoted statement comes in
            // the lines after it. SQLite messages are compared whole.
            return (EhPG() ? e.Message().section(u'\n', 0, 0) : e.Message()).toStdString();
        };
        EXPECT_EQ(texto(direto), texto(qt));
        EXPECT_EQ(direto.Tipo(), qt.Tipo());
        EXPECT_EQ(direto.Tabela(), qt.Tabela());
        EXPECT_EQ(direto.Restricao(), qt.Restricao());
        EXPECT_EQ(direto.CodigoNativo().toStdString(), qt.CodigoNativo().toStdString());
    }
}

} // namespace
