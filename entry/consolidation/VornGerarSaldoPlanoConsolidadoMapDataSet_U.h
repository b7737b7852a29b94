// Consolidated plan balances: the field maps of its datasets and queries.
#pragma once

#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoConfig_U.h"
#include "host/data/NFieldMapper_U.h"

struct TMapCurPlanoConsolidado : TnFieldMap
{
    TnCampoMapa CODIGOCONTAGRUPOEMP{this, "CODIGOCONTAGRUPOEMP"};
    TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
    TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
    TnCampoMapa TIPOCONTA{this, "TIPOCONTA"};
};

struct TMapSaldoPlanoEspec : TnFieldMap
{
    TnCampoMapa ContaCtb{this, "ContaCtb"};
    TnCampoMapa TipoConta{this, "TipoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa CodigoEstab{this, "CodigoEstab"};
    TnCampoMapa DataSaldo{this, "DataSaldo"};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior"};
    TnCampoMapa Debito{this, "Debito"};
    TnCampoMapa Credito{this, "Credito"};
    TnCampoMapa Movimento{this, "Movimento"};
    TnCampoMapa SaldoAtual{this, "SaldoAtual"};
};

struct TMapRelacaoEmp : TnFieldMap
{
    TnCampoMapa CODIGOEMPRESA{this, "CODIGOEMPRESA"};
    TnCampoMapa DATAINICIAL{this, "DATAINICIAL"};
    TnCampoMapa DATAFINAL{this, "DATAFINAL"};
};
