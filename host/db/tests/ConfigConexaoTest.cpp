// Connection settings from text, settings and environment; the password is never kept.
#include "host/db/NDMConexao_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QSettings>

namespace {

TEST(ConfigConexao, LeConnInfoSemGuardarSenha)
{
    const ConfigConexao c = ConfigConexao::DeTexto(
        QStringLiteral("pg: host=db.local port=6543 dbname=vorn user=ana password='s3 cr3t' sslmode=require"));
    EXPECT_EQ(c.tipo, TipoConexao::PostgreSQL);
    EXPECT_EQ(c.host, QStringLiteral("db.local"));
    EXPECT_EQ(c.porta, 6543);
    EXPECT_EQ(c.banco, QStringLiteral("vorn"));
    EXPECT_EQ(c.usuario, QStringLiteral("ana"));
    EXPECT_EQ(c.opcoes, QStringLiteral("sslmode=require"));
    EXPECT_FALSE(c.ConnInfo().contains(QStringLiteral("s3")));
    EXPECT_FALSE(c.ConnInfo().contains(QStringLiteral("password")));

    struct Caso { const char* texto; TipoConexao tipo; const char* arquivo; };
    const Caso casos[] = {
        {"/tmp/a.db", TipoConexao::SQLite, "/tmp/a.db"},
        {"sqlite:/tmp/b.db", TipoConexao::SQLite, "/tmp/b.db"},
        {"postgresql:host=x", TipoConexao::PostgreSQL, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        const ConfigConexao d = ConfigConexao::DeTexto(QString::fromLatin1(k.texto));
        EXPECT_EQ(d.tipo, k.tipo);
        EXPECT_EQ(d.arquivo, QLatin1String(k.arquivo));
    }
}

// Text that is not "key=value" pairs (a URI with its password, say) is refused without being
// echoed, never passed on to the server or to an error message.
TEST(ConfigConexao, TextoForaDeChaveValorEhRecusadoSemEcoar)
{
    for (const char* texto : {"pg:postgresql://ana:segredo@db.local/vorn?sslmode=require",
                              "postgresql://ana:segredo@db.local/vorn", "pg: host=db.local ana:segredo"}) {
        SCOPED_TRACE(texto);
        try {
            const ConfigConexao c = ConfigConexao::DeTexto(QString::fromLatin1(texto));
            ADD_FAILURE() << c.ConnInfo().toStdString();
        } catch (const Exception& e) {
            EXPECT_FALSE(e.Message().contains(QStringLiteral("segredo"))) << e.Message().toStdString();
        }
    }
}

TEST(ConfigConexao, LeDasConfiguracoesIgnorandoSenha)
{
    const QString ini = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("con.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("BancoDados/Tipo"), QStringLiteral("pg"));
        s.setValue(QStringLiteral("BancoDados/Host"), QStringLiteral("srv"));
        s.setValue(QStringLiteral("BancoDados/Porta"), 5433);
        s.setValue(QStringLiteral("BancoDados/Banco"), QStringLiteral("escritorio"));
        s.setValue(QStringLiteral("BancoDados/Opcoes"), QStringLiteral("password=x connect_timeout=5"));
    }
    QSettings s(ini, QSettings::IniFormat);
    const ConfigConexao c = ConfigConexao::DeSettings(s);
    EXPECT_EQ(c.tipo, TipoConexao::PostgreSQL);
    EXPECT_EQ(c.ConnInfo(), QStringLiteral("host=srv port=5433 dbname=escritorio connect_timeout=5"));
}

TEST(ConfigConexao, ServidorInalcancavelEhErroDeBanco)
{
    ConfigConexao c = ConfigConexao::PostgreSQL(QStringLiteral("host=127.0.0.1 port=1 dbname=x user=x connect_timeout=2"));
    EXPECT_THROW(TnDMConexao con(c), EDatabaseError);
    EXPECT_THROW(TnDMConexao con(ConfigConexao::SQLiteArquivo(QString())), EDatabaseError);
}

} // namespace
