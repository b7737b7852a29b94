// Connection settings from text, settings and environment; a password is refused, other secrets
// never shown.
#include "host/db/NDMConexao_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <functional>

namespace {

TEST(ConfigConexao, LeConnInfoEMascaraSegredos)
{
    const ConfigConexao c = ConfigConexao::DeTexto(
        QStringLiteral("pg: host=db.local port=6543 dbname=vorn user=ana sslpassword='s3 cr3t' sslmode=require"));
    EXPECT_EQ(c.tipo, TipoConexao::PostgreSQL);
    EXPECT_EQ(c.host, QStringLiteral("db.local"));
    EXPECT_EQ(c.porta, 6543);
    EXPECT_EQ(c.banco, QStringLiteral("vorn"));
    EXPECT_EQ(c.usuario, QStringLiteral("ana"));
    EXPECT_EQ(c.opcoes, QStringLiteral("sslpassword='s3 cr3t' sslmode=require"));
    EXPECT_EQ(c.ConnInfo(), QStringLiteral("host=db.local port=6543 dbname=vorn user=ana sslpassword=*** sslmode=require"));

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

// A password in the connection text (command line, settings file) is refused, pointing to the
// places libpq reads it from, without repeating it.
TEST(ConfigConexao, SenhaNoTextoEhRecusada)
{
    const QString ini = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("con.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("BancoDados/Tipo"), QStringLiteral("pg"));
        s.setValue(QStringLiteral("BancoDados/Host"), QStringLiteral("srv"));
        s.setValue(QStringLiteral("BancoDados/Opcoes"), QStringLiteral("password=segredo connect_timeout=5"));
    }
    const std::function<void()> casos[] = {
        [] { ConfigConexao::DeTexto(QStringLiteral("pg: host=db.local user=ana password='segredo 2'")); },
        [] { ConfigConexao::PostgreSQL(QStringLiteral("dbname=vorn PASSWORD=segredo")); },
        [&] {
            QSettings s(ini, QSettings::IniFormat);
            ConfigConexao::DeSettings(s);
        },
    };
    for (const auto& caso : casos) {
        try {
            caso();
            ADD_FAILURE() << "aceita";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("PGPASSWORD"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("~/.pgpass")));
            EXPECT_FALSE(e.Message().contains(QStringLiteral("segredo")));
        }
    }
}

TEST(ConfigConexao, LeDasConfiguracoes)
{
    const QString ini = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("con2.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("BancoDados/Tipo"), QStringLiteral("pg"));
        s.setValue(QStringLiteral("BancoDados/Host"), QStringLiteral("srv"));
        s.setValue(QStringLiteral("BancoDados/Porta"), 5433);
        s.setValue(QStringLiteral("BancoDados/Banco"), QStringLiteral("escritorio"));
        s.setValue(QStringLiteral("BancoDados/Opcoes"), QStringLiteral("connect_timeout=5"));
    }
    QSettings s(ini, QSettings::IniFormat);
    const ConfigConexao c = ConfigConexao::DeSettings(s);
    EXPECT_EQ(c.tipo, TipoConexao::PostgreSQL);
    EXPECT_EQ(c.ConnInfo(), QStringLiteral("host=srv port=5433 dbname=escritorio connect_timeout=5"));
}

// A database file the connection creates, and the folders it makes for it, are its user's alone.
TEST(ConfigConexao, BancoNovoSoParaOUsuario)
{
    const QString pasta = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("privado/dados"));
    QDir(pasta).removeRecursively();
    const QString arquivo = pasta + QStringLiteral("/vorn.db");
    {
        TnDMConexao con(ConfigConexao::SQLiteArquivo(arquivo));
        con.ExecuteDirect(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    }
    auto modo = [](const QString& p) { return QFile(p).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther | QFile::ExeGroup | QFile::WriteOther | QFile::WriteGroup); };
    for (const QString& p : {arquivo, pasta, QFileInfo(pasta).path()}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(modo(p), QFileDevice::Permissions());
    }
    EXPECT_TRUE(QFile(arquivo).permissions() & QFile::WriteOwner);
}

TEST(ConfigConexao, ServidorInalcancavelEhErroDeBanco)
{
    ConfigConexao c = ConfigConexao::PostgreSQL(
        QStringLiteral("host=127.0.0.1 port=1 dbname=x user=x connect_timeout=2 sslpassword=chave-secreta"));
    try {
        TnDMConexao con(c);
        ADD_FAILURE() << "conectou";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("chave-secreta"))) << e.Message().toStdString();
    }
    EXPECT_THROW(TnDMConexao con(ConfigConexao::SQLiteArquivo(QString())), EDatabaseError);
}

} // namespace
