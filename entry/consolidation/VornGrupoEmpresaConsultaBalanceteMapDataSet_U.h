// Group trial balance: the field maps of the result dataset and of the consolidated balances.
#pragma once

#include "host/data/NFieldMapper_U.h"

struct TMapCdsBalancete : TnFieldMap
{
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa TipoConta{this, "TipoConta"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior"};
    TnCampoMapa Debito{this, "Debito"};
    TnCampoMapa Credito{this, "Credito"};
    TnCampoMapa Movimento{this, "Movimento"};
    TnCampoMapa SaldoAtual{this, "SaldoAtual"};
    TnCampoMapa ValoresEliminacaoD{this, "ValoresEliminacaoD"};
    TnCampoMapa ValoresEliminacaoC{this, "ValoresEliminacaoC"};
    TnCampoMapa SaldoAjustado{this, "SaldoAjustado"};
};

struct TMapCdsSaldoPlano : TnFieldMap
{
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa DataSaldo{this, "DataSaldo"};
    TnCampoMapa TipoConta{this, "TipoConta"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior"};
    TnCampoMapa Debito{this, "Debito"};
    TnCampoMapa Credito{this, "Credito"};
    TnCampoMapa Movimento{this, "Movimento"};
    TnCampoMapa SaldoAtual{this, "SaldoAtual"};
    TnCampoMapa SemSaldo{this, "SemSaldo"};
};
