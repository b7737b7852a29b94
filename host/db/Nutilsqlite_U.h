// Exact money on SQLite: conversions between the REAL values SQLite stores and Decimal,
// and the custom SQL functions every SQLite connection registers (exact SUM/TOTAL,
// ROUNDVALOR) so that sums and SQL-written amounts do not drift.
#pragma once

#include "host/core/Decimal.h"

#include <exception>
#include <functional>

namespace Nutilsqlite {

// The decimal that a double shows in its shortest round-trip form, rounded half away
// from zero to `casas` places (at most Decimal::Escala). False for NaN/inf/overflow.
bool DoubleParaDecimal(double v, int casas, Decimal& saida);
// Whole cents c of a double whose shortest round-trip form is c/100 (what the amount columns
// hold), below 2^40 in magnitude: DoubleParaDecimal gives exactly c/100 for it. False otherwise.
bool CentavosExatos(double v, long long& centavos);
Decimal DoubleParaDecimal(double v, int casas = Decimal::Escala);
// The double nearest to the decimal value.
double DecimalParaDouble(const Decimal& d);

// What VORN_LINHAS(leitor, x, y, ...) calls for each row of its statement: `leitor` is a pointer
// to this bound as the type "vorn_linhas" (TnComandoSQLite::Percorrer binds it) and `linha` gets the
// row's `n` values x, y, ... (sqlite3_value*). An exception of `linha` stops the statement, kept in
// `erro`.
struct LeitorLinhas
{
    std::function<void(void* const* valores, int n)> linha;
    std::exception_ptr erro;
};
inline constexpr const char* TipoLeitorLinhas = "vorn_linhas";

// Registers sum, total (exact, window-capable), ROUNDVALOR(x, places), VORN_CENTAVOS(x) (the
// whole cents of ROUNDVALOR(x, 2), an INTEGER) and the connection's session parameters on a
// sqlite3*: VORN_PARAMETRO(name) reads one (NULL when unset; usable in triggers, never taken
// as constant), VORN_PARAMETRO(name, value) sets it (an empty or NULL
// value clears it, a NULL name clears all; direct statements only, not triggers or views),
// VORN_LINHAS (the row reader of LeitorLinhas, an aggregate answering NULL) and VORN_SOMAR(a, b)
// (ROUNDVALOR(sum(...), 2) of the two values).
// Must be called on every new connection.
void RegistrarFuncoes(void* sqlite3Handle);

} // namespace Nutilsqlite
