// Classification of real constraint violations and of zero-row "exactly this row" updates.
#include "host/db/NComandoSQLite_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

class ErroBancoTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));"
            "CREATE UNIQUE INDEX PAI_NOME ON PAI (NOME);"
            "CREATE TABLE FILHO (ID INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
            "  IDPAI INTEGER REFERENCES PAI (ID), PRIMARY KEY (ID, SEQ));"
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
        const char* tabela;
    };
    const Caso casos[] = {
        {"INSERT INTO PAI VALUES (1, 'B')", TipoErroBanco::ChavePrimaria, "PAI"},
        {"INSERT INTO FILHO VALUES (1, 1, 1)", TipoErroBanco::ChavePrimaria, "FILHO"},
        {"INSERT INTO PAI VALUES (2, 'A')", TipoErroBanco::Unico, "PAI"},
        {"INSERT INTO FILHO VALUES (2, 1, 99)", TipoErroBanco::ChaveEstrangeira, nullptr},
        {"DELETE FROM PAI WHERE ID = 1", TipoErroBanco::ChaveEstrangeira, nullptr},
        {"INSERT INTO NAOEXISTE VALUES (1)", TipoErroBanco::Outro, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            Con().ExecuteDirect(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "sem erro";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Tipo(), c.tipo) << e.Message().toStdString();
            EXPECT_EQ(Nutilexception::ErroBanco(e), int(c.tipo));
            if (c.tabela)
                EXPECT_EQ(e.Tabela(), QLatin1String(c.tabela));
            if (c.tipo != TipoErroBanco::Outro)
                EXPECT_NE(Nutildb::TraduzirErroBD(e), e.Message());
        }
    }
}

TEST_F(ErroBancoTest, AtualizacaoSemLinhaEhNaoEncontrado)
{
    const QString sql = QStringLiteral("UPDATE PAI SET NOME = :nome WHERE ID = :id");
    EXPECT_NO_THROW(Nutildb::ExecutarNaLinha(Con(), sql, {{QStringLiteral("nome"), QStringLiteral("Z")},
                                                          {QStringLiteral("id"), 1}}, QStringLiteral("PAI")));
    try {
        Nutildb::ExecutarNaLinha(Con(), sql, {{QStringLiteral("nome"), QStringLiteral("Y")}, {QStringLiteral("id"), 2}},
                                 QStringLiteral("PAI"));
        ADD_FAILURE() << "sem erro";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Tipo(), TipoErroBanco::NaoEncontrado);
        EXPECT_EQ(Nutilexception::ErroBanco(e), 3);
    }
}

TEST_F(ErroBancoTest, TraduzMensagensDosDoisMotores)
{
    EXPECT_TRUE(Nutildb::TraduzirErroBD(QStringLiteral("UNIQUE constraint failed: PAI.NOME")).contains(QStringLiteral("PAI")));
    EXPECT_TRUE(Nutildb::TraduzirErroBD(QStringLiteral("duplicate key value violates unique constraint \"pai_pkey\""))
                    .contains(QStringLiteral("chave primária")));
    EXPECT_EQ(Nutildb::TraduzirErroBD(QStringLiteral("disk full")), QStringLiteral("disk full"));
}

} // namespace

namespace {

// A statement the engine refuses raises the same error through a held SQLite statement as through
// ExecuteDirect: message, kind, table, constraint and code; a refused prepare too.
TEST_F(ErroBancoTest, ComandoSQLiteRecusaComoExecuteDirect)
{
    if (EhPG())
        GTEST_SKIP() << "SQLite only";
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
        const EDatabaseError direto = erro([&] { Con().ComandoSQLite(QString::fromLatin1(sql)).Executar(); });
        const EDatabaseError qt = erro([&] { Con().ExecuteDirect(QString::fromLatin1(sql)); });
        EXPECT_EQ(direto.Message().toStdString(), qt.Message().toStdString());
        EXPECT_EQ(direto.Tipo(), qt.Tipo());
        EXPECT_EQ(direto.Tabela(), qt.Tabela());
        EXPECT_EQ(direto.Restricao(), qt.Restricao());
        EXPECT_EQ(direto.CodigoNativo().toStdString(), qt.CodigoNativo().toStdString());
    }
}

} // namespace
