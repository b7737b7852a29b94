// SQL dialects of the two connection kinds: the host's macros ({SUBSTRING(..)}, {concat(..)},
// {Year(..)}, {MONTH(..)}, {DATEOF(..)}, {limit(..)}), first-of-month expressions, named-parameter
// discovery and the splitting of scripts into statements.
#pragma once

#include <QString>
#include <QStringList>

// Connection kinds (PegarTipoCon); both are "LIMIT" dialects.
enum class TipoConexao : int { SQLite = 3, PostgreSQL = 4 };

namespace Nutildialeto {

// Translates the macros of `sql` for the dialect; text without "{" comes back unchanged.
// Throws Exception on a malformed macro.
QString Converter(const QString& sql, TipoConexao tipo);

// Expression of the first day of the month of a date column.
QString PegarSQLPrimeiroMes(const QString& coluna, TipoConexao tipo);

// Distinct named parameters (":pX", without the colon) in order of appearance, outside
// literals and comments; "::" casts are not parameters.
QStringList NomesParametros(const QString& sql);

// Statements of a script, split at ";" outside literals, comments, PostgreSQL dollar
// quotes and SQLite trigger bodies; empty statements dropped.
QStringList SepararComandos(const QString& script, TipoConexao tipo);

// First keyword of a statement, upper case (comments and parentheses skipped).
QString PrimeiraPalavra(const QString& sql);

// True for statements that only read (SELECT, WITH ... SELECT, VALUES, EXPLAIN, SHOW).
bool EhLeitura(const QString& sql);

} // namespace Nutildialeto
