// Exact sums of amounts (two places) written in SQL, on both engines: SQLite adds them as whole
// cents (an INTEGER sum, no REAL in between, exact far past the money range), PostgreSQL sums
// the numeric column. What a statement sums this way reads back to the cent (saldos-gerenciais.md).
#pragma once

#include "host/core/Decimal.h"

#include <QString>

class TnDMConexao;
class TnSQLCursor;

namespace Nutilsomavalor {

// The aggregate of the amount `expressao` (two places, or NULL) for the connection's dialect;
// NULL when no row gives a value. Compare it with 0 as it stands (`having ... <> 0`).
QString Soma(const TnDMConexao& con, const QString& expressao);
// The value of such an aggregate at column `coluna` of the cursor; zero for NULL.
Decimal Ler(const TnDMConexao& con, const TnSQLCursor& cursor, int coluna);

} // namespace Nutilsomavalor
