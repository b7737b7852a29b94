// Balance sheet: the field map laid over the balance engine's result (the same fifteen
// fields as the trial balance's); a field the dataset lacks stays unbound.
#pragma once

#include "host/data/NFieldMapper_U.h"

namespace queries::patrimonial {

struct TMapCdsSaldoPlano : TnFieldMap
{
    TnCampoMapa CodigoEstab{this, "CodigoEstab", true};
    TnCampoMapa Filial{this, "Filial", true};
    TnCampoMapa SintFilial{this, "SintFilial", true};
    TnCampoMapa CodigoCentroCusto{this, "CodigoCentroCusto", true};
    TnCampoMapa ContaCtb{this, "ContaCtb", true};
    TnCampoMapa TipoConta{this, "TipoConta", true};
    TnCampoMapa ClassifConta{this, "ClassifConta", true};
    TnCampoMapa DataSaldo{this, "DataSaldo", true};
    TnCampoMapa DescrConta{this, "DescrConta", true};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior", true};
    TnCampoMapa Debito{this, "Debito", true};
    TnCampoMapa Credito{this, "Credito", true};
    TnCampoMapa Movimento{this, "Movimento", true};
    TnCampoMapa SaldoAtual{this, "SaldoAtual", true};
    TnCampoMapa SemSaldoMov{this, "SemSaldoMov", true};
};

} // namespace queries::patrimonial
