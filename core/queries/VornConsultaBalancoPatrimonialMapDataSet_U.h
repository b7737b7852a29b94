// Balance sheet: the field map laid over the balance engine's result, the same fifteen fields as
// the trial balance's (one map for both statements); a field the dataset lacks stays unbound.
#pragma once

#include "core/queries/VornConsultaBalanceteMovimentoMapDataSet_U.h"

namespace queries::patrimonial {

using TMapCdsSaldoPlano = ::TMapCdsSaldoPlano;

} // namespace queries::patrimonial
