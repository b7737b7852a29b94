// The value range of the entry queries' parameters: leaving the minimum copies it into the
// maximum (a range of one value), and a 0 in either leaves the maximum empty.
#pragma once

#include <QString>

class TnParam;
class TnpqPowerParam;

namespace Nutilparam {

// To call from a process's parameter-exit handler with the parameter left.
void SairValorMinimoMaximo(TnpqPowerParam& pq, TnParam* param, const QString& minimo = QStringLiteral("pValorMin"),
                           const QString& maximo = QStringLiteral("pValorMax"));

} // namespace Nutilparam
