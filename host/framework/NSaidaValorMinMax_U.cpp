// The value range of the entry queries' parameters.
#include "host/framework/NSaidaValorMinMax_U.h"

#include "host/core/Decimal.h"
#include "host/framework/NpqPowerParam_U.h"

namespace Nutilparam {

void SairValorMinimoMaximo(TnpqPowerParam& pq, TnParam* param, const QString& minimo, const QString& maximo)
{
    if (!param)
        return;
    const auto zero = [](const TnParam& p) { return !p.IsEmpty() && p.GetAsDecimal().IsZero(); };
    if (param->Alias().compare(minimo, Qt::CaseInsensitive) == 0) {
        if (TnParam* max = pq.VerificaParametro(maximo))
            max->SetValue(zero(*param) ? QString() : param->GetAsString());
    } else if (param->Alias().compare(maximo, Qt::CaseInsensitive) == 0 && zero(*param)) {
        param->SetValue(QString());
    }
}

} // namespace Nutilparam
