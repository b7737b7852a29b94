// Database fixtures: temporary SQLite files or throwaway PostgreSQL databases.
#include "host/testkit/BancoTeste.h"

#include "host/core/Excecoes.h"
#include "host/db/Migracoes_U.h"
#include "host/schema/HostSchema_U.h"
#include "host/testkit/TestKit.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QRandomGenerator>

#include <stdexcept>

namespace VornTestKit {
namespace {

// Numbers the databases made by this process, so that several in one run get different names.
QAtomicInt g_contador;

} // namespace

BancoTeste::BancoTeste(bool aplicarMigracoes)
{
    Nhostschema::Carregar();
    // Returns the value before the increment, so the first database is number 0. Relaxed ordering
    // is enough because only the uniqueness of the number matters, not the order of other memory
    // accesses.
    const int n = g_contador.fetchAndAddRelaxed(1);
    if (MotorTeste() == u"pg") {
        const QString conninfo = qEnvironmentVariable("VORN_TEST_PG");
        if (conninfo.trimmed().isEmpty())
            throw std::runtime_error("VORN_TEST_PG não definido: o teste PostgreSQL precisa de um servidor "
                                     "(rode-o com scripts/pg-test-server)");
        m_admin = ConfigConexao::PostgreSQL(conninfo);
        // CREATE DATABASE has to be issued from a connection to an existing database, so a
        // connection string that names none falls back to "postgres".
        if (m_admin.banco.isEmpty())
            m_admin.banco = QStringLiteral("postgres");
        // For example, process 4321, counter 0 and random 57 give vorn_t_4321_0_57. The process id
        // keeps parallel test programs apart, and the random part makes a clash with a leftover
        // database unlikely when an id is reused. Lower-case letters, digits and underscores need
        // no quoting in the SQL below.
        m_nomeBanco = QStringLiteral("vorn_t_%1_%2_%3")
                          .arg(QCoreApplication::applicationPid())
                          .arg(n)
                          .arg(QRandomGenerator::global()->bounded(1000000));
        {
            // The inner block closes the administrative connection before the test's own one
            // opens. The name is put into the text because an identifier cannot be a bound
            // parameter, and the statement runs outside a transaction, as PostgreSQL requires.
            TnDMConexao admin(m_admin);
            admin.ExecuteDirect(QStringLiteral("CREATE DATABASE %1").arg(m_nomeBanco));
        }
        // Same server and credentials as the administrative connection; only the database name
        // differs.
        m_config = m_admin;
        m_config.banco = m_nomeBanco;
    } else {
        m_config = ConfigConexao::SQLiteArquivo(
            QDir(PastaTemporaria()).filePath(QStringLiteral("banco-%1-%2.db")
                                                 .arg(n)
                                                 .arg(QRandomGenerator::global()->bounded(1000000))));
    }
    m_con = std::make_unique<TnDMConexao>(m_config);
    // With false the database stays empty, for tests that apply migrations themselves.
    if (aplicarMigracoes)
        Migracoes::Aplicar(*m_con);
}

BancoTeste::~BancoTeste()
{
    // The connection must close first: PostgreSQL does not drop a database with sessions in use,
    // and an open SQLite file cannot be deleted on some systems.
    m_con.reset();
    if (m_config.tipo == TipoConexao::PostgreSQL && !m_nomeBanco.isEmpty()) {
        // A destructor must not let an exception out. If the drop fails, the database is left on
        // the server and the test result is unaffected.
        try {
            TnDMConexao admin(m_admin);
            // FORCE ends sessions still open on the database, such as those from NovaConexao,
            // which would otherwise block the drop.
            admin.ExecuteDirect(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nomeBanco));
        } catch (...) {
        }
    } else if (!m_config.arquivo.isEmpty()) {
        // SQLite in WAL mode keeps "-wal" and "-shm" files beside the database. Removing one that
        // does not exist merely returns false.
        for (const char* sufixo : {"", "-wal", "-shm"})
            QFile::remove(m_config.arquivo + QLatin1String(sufixo));
    }
}

std::unique_ptr<TnDMConexao> BancoTeste::NovaConexao() const
{
    return std::make_unique<TnDMConexao>(m_config);
}

void BancoTesteFixture::SetUp()
{
    m_banco = std::make_unique<BancoTeste>();
    SetnDMConexao(&m_banco->Conexao());
}

void BancoTesteFixture::TearDown()
{
    // The host connection is cleared before the database is destroyed, so that it never points to
    // a deleted object.
    SetnDMConexao(nullptr);
    m_banco.reset();
}

void EmpresaTesteFixture::SetUp()
{
    // The base SetUp has to run first, because Con() dereferences the m_banco it creates.
    BancoTesteFixture::SetUp();
    SemearEmpresa(Con(), CodigoEmpresa);
}

void SemearEmpresa(TnDMConexao& con, int empresa)
{
    // The company and its two branches are written in one transaction, made permanent by the
    // Commit at the end.
    GuardaTransacao t(con);
    con.ExecuteDirect(QStringLiteral("INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, NOMEFANTASIA, INSCRFEDERAL, "
                                     "TIPOINSCR) VALUES (:e, :nome, :fantasia, :inscr, 1)"),
                      QVariantMap{{QStringLiteral("e"), empresa},
                                  {QStringLiteral("nome"), QStringLiteral("EMPRESA TESTE %1").arg(empresa)},
                                  {QStringLiteral("fantasia"), QStringLiteral("TESTE")},
                                  {QStringLiteral("inscr"), QStringLiteral("11222333000181")}});
    // Indexed by branch number less one: branch 1 shares the company's own registration, branch 2
    // has the second. The numbers do not depend on empresa, so a second seeded company repeats
    // them.
    const char* cnpj[] = {"11222333000181", "11222333000262"};
    for (int estab = 1; estab <= 2; ++estab) {
        con.ExecuteDirect(QStringLiteral("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, "
                                         "INSCRFEDERAL, TIPOINSCR, DATAINICIOATIV, SIGLAESTADO) VALUES (:e, :b, "
                                         ":nome, :apelido, :inscr, 1, :inicio, 'SP')"),
                          QVariantMap{{QStringLiteral("e"), empresa},
                                      {QStringLiteral("b"), estab},
                                      {QStringLiteral("nome"), QStringLiteral("FILIAL %1").arg(estab)},
                                      {QStringLiteral("apelido"), QStringLiteral("F%1").arg(estab)},
                                      {QStringLiteral("inscr"), QLatin1String(cnpj[estab - 1])},
                                      {QStringLiteral("inicio"), QDate(2020, 1, 1)}});
    }
    t.Commit();
}

} // namespace VornTestKit
