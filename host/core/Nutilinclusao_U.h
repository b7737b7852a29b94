// Inclusion syntax of selection parameters ("1;3;5..9") and the small condition builders:
// each returns SQL text with named placeholders and adds the values to the caller's parameters,
// so no selected value is ever written into the SQL itself.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Inclusion syntax: items separated by ";", blanks around them ignored, empty items skipped.
//   "5"      the value 5                 "5..9"  from 5 to 9, both included (reversed numbers are swapped)
//   "5.."    5 or more                   "..9"   9 or less
//   "*"      anything (no condition)
// Items made of digits only (no leading zero) are bound as integers, the others as text, so
// "00123" still matches a text column. Columns come from code only and are written as given.
namespace Nutilinclusao {

// " and (COL in (:inc1, :inc2) or COL between :inc3 and :inc4)"; without `comAnd` the leading
// " and " is left out. An empty selection (or "*") gives "".
QString FilterInterval(const QString& selecao, const QString& coluna, QVariantMap& params, bool comAnd = true);

// Adds `valor` under a parameter name not yet in `params` (`prefixo` plus a number) and answers
// its placeholder (":vornInc3").
QString NovoParametro(QVariantMap& params, const QVariant& valor, const QString& prefixo = QStringLiteral("vornInc"));

// Whether `valor` is selected by `selecao` (an empty selection selects everything); integers
// compare as numbers, other items as text.
bool EstaIncluido(const QString& selecao, const QVariant& valor);

} // namespace Nutilinclusao

namespace Nutilvariants {
// The inclusion text of a list of values ("1;3;5"), empty values skipped.
QString MontarInclusao(const QVariantList& valores);
} // namespace Nutilvariants

// Builders in the order of the callers' parameters; each gives " and ..." or "" when the value
// is null or an empty text.
QString FiltroInclusion(const QString& coluna, const QString& selecao, QVariantMap& params);
QString FiltroIgual(const QString& coluna, const QVariant& valor, QVariantMap& params);
QString FiltroEntre(const QString& coluna, const QVariant& inicio, const QVariant& fim, QVariantMap& params);
QString FiltroMaiorIgual(const QString& coluna, const QVariant& valor, QVariantMap& params);
QString FiltroMenorIgual(const QString& coluna, const QVariant& valor, QVariantMap& params);

// The company codes of a selection ("1;3;5..9" -> 1,3,5,6,7,8,9), ascending, without repeats;
// open ranges and texts are skipped and a range wider than 100000 codes is refused (Exception).
QList<int> GetLstCodigoEmpresa(const QString& selecao);
