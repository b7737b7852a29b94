// Test database of the accounting services.
#include "BancoProdutoTeste.h"

#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilFCONT_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilSPEDContabil_U.h"
#include "host/testkit/TestKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace ProdutoTeste {

namespace {
const char* kConexao = "vorn_produto_teste";
QStringList g_tabelas;

// Host tables the services read, as far as they read them.
const char* kTabelasHost = R"(
CREATE TABLE PESSOA (
    CODIGOPESSOA  INTEGER     NOT NULL,
    NOMEPESSOA    VARCHAR(100),
    TIPOINSCR     SMALLINT,
    INSCRFEDERAL  VARCHAR(20),
    PRIMARY KEY (CODIGOPESSOA)
);
)";

void ExecScript(QSqlDatabase& db, const QString& script)
{
    // Statements end with ";" at the end of a line; "--" lines are comments.
    QString atual;
    for (const QString& linha : script.split('\n')) {
        if (linha.trimmed().startsWith(QLatin1String("--")))
            continue;
        atual += linha + '\n';
        if (linha.trimmed().endsWith(';')) {
            QSqlQuery q(db);
            const QString sql = atual.trimmed().chopped(1);
            if (!q.exec(sql))
                throw std::runtime_error((q.lastError().text() + "\n" + sql).toStdString());
            static const QRegularExpression criar(QStringLiteral("^CREATE TABLE (\\w+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
            const auto m = criar.match(sql);
            if (m.hasMatch())
                g_tabelas << m.captured(1);
            atual.clear();
        }
    }
}

QSqlDatabase Abrir()
{
    QSqlDatabase db;
    if (VornTestKit::MotorTeste() == QLatin1String("pg")) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kConexao);
        const QString info = qEnvironmentVariable("VORN_TEST_PG");
        QStringList opcoes;
        for (const QString& par : info.split(' ', Qt::SkipEmptyParts)) {
            const QString chave = par.section('=', 0, 0);
            const QString valor = par.section('=', 1);
            if (chave == QLatin1String("host"))
                db.setHostName(valor);
            else if (chave == QLatin1String("port"))
                db.setPort(valor.toInt());
            else if (chave == QLatin1String("dbname"))
                db.setDatabaseName(valor);
            else if (chave == QLatin1String("user"))
                db.setUserName(valor);
        }
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        const QString esquema = QStringLiteral("produto_%1").arg(QCoreApplication::applicationPid());
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(esquema));
        q.exec(QStringLiteral("CREATE SCHEMA %1").arg(esquema));
        q.exec(QStringLiteral("SET search_path TO %1").arg(esquema));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexao);
        db.setDatabaseName(VornTestKit::PastaTemporaria() + "/produto.db");
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
    }
    ExecScript(db, QString::fromUtf8(kTabelasHost));
    const QStringList pastas{"posting", "config", "costcentre", "history", "chart", "core/plan",
                             "core/processing", "core/statutory", "host/product"};
    for (const QString& pasta : pastas) {
        QDir dir(QStringLiteral(VORN_SOURCE_DIR "/") + pasta + "/schema");
        for (const QString& arq : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(arq));
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error(("sem acesso a " + f.fileName()).toStdString());
            ExecScript(db, QString::fromUtf8(f.readAll()));
        }
    }
    return db;
}
} // namespace

QSqlDatabase Banco()
{
    if (!QSqlDatabase::contains(kConexao))
        Abrir();
    return QSqlDatabase::database(kConexao);
}

bool EhPostgreSQL() { return VornTestKit::MotorTeste() == QLatin1String("pg"); }

void LimparTabelas()
{
    QSqlDatabase db = Banco();
    for (const QString& t : g_tabelas) {
        QSqlQuery q(db);
        q.exec("DELETE FROM " + t);
    }
}

void Exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(Banco());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
}

void BancoProduto::SetUp()
{
    Banco();
    LimparTabelas();
    Nutilproduto::DefinirProvedorConexao([] { return Banco(); });
    Nutilproduto::DefinirSessao(&sessao);
    Nutilproduto::DefinirSequencias(&sequencias);
    ControleCTB().LimparChaveOld();
    ControleOpcaoIFRS().LimparChave();
    ControleSPEDContabil().LimparChaveOld();
    UtilFCONT().LimparChave();
    ControleExercicioSocialCtb().Clear();
    PlanoEspecifico().LimparCfg();
}

void BancoProduto::TearDown()
{
    Nutilproduto::DefinirSessao(nullptr);
    Nutilproduto::DefinirSequencias(nullptr);
}

} // namespace ProdutoTeste
