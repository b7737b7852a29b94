// Rows without movement of a balance result: whether a balance row (an account or a cost centre
// with its previous balance, debits and credits) is listed when rows without movement are left
// out, a synthetic row also by the rows below it. Rule: host/docs/arvores-saldos.md.
#pragma once

#include "host/core/Decimal.h"

#include <QString>
#include <utility>
#include <vector>

class TnClientDataSet;

namespace Nutilsaldozero {

// The row's values by field name ("SALDOANTERIOR", "DEBITO", "CREDITO").
using TnValoresSaldo = std::vector<std::pair<QString, Decimal>>;

// True when the row is listed: one of its values is not zero; or, for a synthetic row
// (`tipoConta` 1), some analytic row of `copia` within `condicao` (a filter of the dataset, empty
// for all rows) whose classification begins with `classifConta` has one of the named fields not
// zero. `copia` keeps its position and filter.
bool AvaliarContaSaldoZero(int tipoConta, const QString& classifConta, const TnValoresSaldo& valores, TnClientDataSet& copia,
                           const QString& condicao);

} // namespace Nutilsaldozero
