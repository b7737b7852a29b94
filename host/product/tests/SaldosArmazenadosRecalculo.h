// Recomputation of the six stored balance tables from entries and opening balances, as the
// balance rebuilds compute them: what a test compares the tables the database keeps against.
#pragma once

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"

#include <QMap>
#include <QString>

#include <utility>

namespace ProdutoTeste {

// Debit and credit per key (the other columns joined by "|", dates in ISO form), rounded to cents.
using Linhas = QMap<QString, std::pair<Decimal, Decimal>>;

// Rows of a query whose last two columns are the debit and the credit, keyed by the others.
Linhas Ler(TnDMConexao& con, const QString& sql);

// Number of rows where a stored balance table differs from its recomputation (the first 20
// reported as test failures, naming table, key and both values).
int DiferencasSaldosArmazenados(TnDMConexao& con);

// The same for the yearly table against the monthly table as it stands, summed by year.
int DiferencasSaldosAnuais(TnDMConexao& con);

// The stored balance tables and their key columns, in the order they are compared.
struct TabelaSaldoArmazenado
{
    const char* nome;
    const char* colunas;
};
extern const TabelaSaldoArmazenado kTabelasSaldoArmazenado[6];

} // namespace ProdutoTeste
