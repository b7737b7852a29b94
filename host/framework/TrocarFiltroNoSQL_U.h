// Swapping one condition of a SELECT's text: the condition on a column in the statement's own
// WHERE clause (not in its subqueries, nor in quoted text) is replaced by another, which is
// added when the clause has none on that column.
#pragma once

#include <QString>

namespace Nutil {

// `sql` with its top-level WHERE conditions on `campo` (bare or qualified by an alias:
// "t_t.CODIGOEMPRESA = :e", "CODIGOEMPRESA in (1, 2)") replaced by `condicao`; without one,
// `condicao` joins the clause with "and", or opens a WHERE before ORDER BY, GROUP BY, HAVING,
// UNION or LIMIT. `condicao` is code's own text (values go in as bound parameters or literals
// made by code).
QString TrocarFiltroNoSQL(const QString& sql, const QString& campo, const QString& condicao);

} // namespace Nutil
