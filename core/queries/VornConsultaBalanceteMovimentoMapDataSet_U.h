// Field map laid over the balance engine's result (accounting or managerial): the columns the
// trial balance reads, bound once per dataset by name; a column the engine lacks stays unbound.
#pragma once

#include "host/data/NFieldMapper_U.h"

class TMapCdsSaldoPlano : public TnFieldMap
{
public:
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
