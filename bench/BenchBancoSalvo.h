// A benchmark's kept database (--banco-salvo PREFIXO): the SQLite file PREFIXO.db or the
// PostgreSQL database named after the file part of PREFIXO, created and migrated when missing,
// so that a generated company of a million entries is built once and measured many times.
#pragma once

#include "bench/BenchComum.h"

#include "host/db/Migracoes_U.h"
#include "host/db/NDMConexao_U.h"

#include <QFileInfo>
#include <QtGlobal>
#include <QString>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace BenchComum {

// The kept database of `motor` ("sqlite" or "pg"), or nullptr without a prefix.
inline std::unique_ptr<TnDMConexao> BancoSalvo(const char* motor, const QString& prefixo)
{
    if (prefixo.isEmpty())
        return nullptr;
    ConfigConexao config;
    if (QByteArray(motor) == "pg") {
        config = ConfigConexao::PostgreSQL(qEnvironmentVariable("VORN_TEST_PG"));
        const QString nome = QFileInfo(prefixo).fileName().toLower();
        for (const QChar c : nome)
            if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127)
                throw std::runtime_error("--banco-salvo: o nome deve ter só letras, dígitos e _");
        TnDMConexao admin(config);
        auto existe = admin.ExecuteQuery(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :n"), {{"n", nome}});
        if (!existe->Next())
            admin.ExecuteDirect(QStringLiteral("CREATE DATABASE %1").arg(nome));
        config.banco = nome;
    } else
        config = ConfigConexao::SQLiteArquivo(prefixo + QStringLiteral(".db"));
    auto con = std::make_unique<TnDMConexao>(config);
    Migracoes::Aplicar(*con);
    // an index a migration built again after the generation's statistics has none: SQLite's planner
    // would take it for the most selective of its table's (what it measures is a database analysed
    // whole, as generated, or not at all)
    if (con->EhSQLite() && con->ExecuteQuery(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"))->Next()) {
        auto sem = con->ExecuteQuery(QStringLiteral(
            "SELECT DISTINCT m.tbl_name FROM sqlite_master m WHERE m.type = 'index' AND m.tbl_name IN (SELECT tbl FROM sqlite_stat1) "
            "AND m.name NOT IN (SELECT idx FROM sqlite_stat1 WHERE idx IS NOT NULL)"));
        QStringList tabelas;
        while (sem->Next())
            tabelas << sem->Value(0).toString();
        for (const QString& t : tabelas)
            con->ExecuteDirect(QStringLiteral("ANALYZE %1").arg(t));
    }
    return con;
}

// The database a company benchmark measures on `motor`: the kept one of `prefixo` (then the
// session's connection) or the tests' throwaway one. Existentes() is the entries a kept database
// already holds (0: the company is to be generated); one holding another number than `quantos` is
// refused.
class BancoMedido
{
public:
    BancoMedido(const char* motor, const QString& prefixo, qint64 quantos)
    {
        qputenv("VORN_TEST_ENGINE", motor);
        m_banco.Abrir();
        m_salvo = BancoSalvo(motor, prefixo);
        if (!m_salvo)
            return;
        SetnDMConexao(m_salvo.get());
        {
            auto c = m_salvo->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM LCTOCTB"));
            m_existentes = c->Next() ? c->Value(0).toLongLong() : 0;
        }
        if (m_existentes != 0 && m_existentes != quantos) {
            Fechar();
            throw std::runtime_error("--banco-salvo: o banco guardado tem outra quantidade de lançamentos");
        }
        if (m_existentes != 0)
            std::printf("%-7s banco guardado: %lld lançamentos\n", motor, m_existentes);
    }
    ~BancoMedido() { Fechar(); }
    BancoMedido(const BancoMedido&) = delete;
    BancoMedido& operator=(const BancoMedido&) = delete;

    TnDMConexao& Con() { return m_salvo ? *m_salvo : m_banco.Conexao(); }
    qint64 Existentes() const { return m_existentes; }

private:
    void Fechar()
    {
        if (m_fechado)
            return;
        m_fechado = true;
        if (m_salvo) {
            SetnDMConexao(&m_banco.Conexao());
            m_salvo.reset();
        }
        m_banco.Fechar();
    }

    Banco m_banco;
    std::unique_ptr<TnDMConexao> m_salvo;
    qint64 m_existentes = 0;
    bool m_fechado = false;
};

} // namespace BenchComum
