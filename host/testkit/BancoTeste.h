// Database fixtures of the tests: an empty database on the engine the test runs on
// (VORN_TEST_ENGINE: a temporary SQLite file, or a fresh PostgreSQL database on the
// VORN_TEST_PG server, dropped afterwards) with every registered migration applied,
// and a seeded company with two branches.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <gtest/gtest.h>
#include <memory>

namespace VornTestKit {

class BancoTeste
{
public:
    // Throws (the test fails) when the PostgreSQL server is not configured or not reachable.
    explicit BancoTeste(bool aplicarMigracoes = true);
    ~BancoTeste();
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    TnDMConexao& Conexao() { return *m_con; }
    const ConfigConexao& Config() const { return m_config; }
    // Another connection to the same database (create it on the thread that uses it).
    std::unique_ptr<TnDMConexao> NovaConexao() const;
    bool EhPostgreSQL() const { return m_config.tipo == TipoConexao::PostgreSQL; }

private:
    ConfigConexao m_config;
    ConfigConexao m_admin;
    QString m_nomeBanco;
    std::unique_ptr<TnDMConexao> m_con;
};

// An empty migrated database, set as the host connection for the test.
class BancoTesteFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    TnDMConexao& Con() { return m_banco->Conexao(); }
    BancoTeste& Banco() { return *m_banco; }
    bool EhPG() const { return m_banco->EhPostgreSQL(); }

    std::unique_ptr<BancoTeste> m_banco;
};

// Company 1 ("EMPRESA TESTE") with branches 1 and 2 on top of BancoTesteFixture.
class EmpresaTesteFixture : public BancoTesteFixture
{
protected:
    void SetUp() override;
    static constexpr int CodigoEmpresa = 1;
};

// Seeds company `empresa` with branches 1 and 2 on a migrated database.
void SemearEmpresa(TnDMConexao& con, int empresa = 1);

} // namespace VornTestKit
