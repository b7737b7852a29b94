// A benchmark's kept database (--banco-salvo PREFIXO): the SQLite file PREFIXO.db or the
// PostgreSQL database named after the file part of PREFIXO, created and migrated when missing,
// so that a generated company of a million entries is built once and measured many times.
#pragma once

#include "host/db/Migracoes_U.h"
#include "host/db/NDMConexao_U.h"

#include <QFileInfo>
#include <QString>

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
    return con;
}

} // namespace BenchComum
