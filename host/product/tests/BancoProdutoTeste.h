// Test database of the accounting services: a fresh SQLite file or PostgreSQL schema per
// test program, the module tables applied from their schema folders, an in-memory session
// and numbered sequences installed as the services' seams.
#pragma once

#include "host/product/Nutilproduto_U.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace ProdutoTeste {

// Sequences kept in memory, starting at 1 (or where a test puts them).
class TSequenciasMemoria : public Nutilproduto::ISequencias
{
public:
    qint64 Proximo(const QString& nome) override { return ++m_valores[nome]; }
    void Definir(const QString& nome, qint64 ultimo) { m_valores[nome] = ultimo; }
    void Limpar() { m_valores.clear(); }

private:
    QHash<QString, qint64> m_valores;
};

// The shared database of the test program (opened and migrated on first use).
QSqlDatabase Banco();
bool EhPostgreSQL();
// Empties every table the schema created.
void LimparTabelas();
// Runs one statement with positional parameters; fails the test on error.
void Exec(const QString& sql, const QVariantList& params = {});

// Base fixture: clean tables, a fresh session and sequences, services' caches forgotten.
class BancoProduto : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Nutilproduto::TSessaoMemoria sessao;
    TSequenciasMemoria sequencias;
};

} // namespace ProdutoTeste
