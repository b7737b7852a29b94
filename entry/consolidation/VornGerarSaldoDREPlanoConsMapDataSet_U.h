// Consolidated statement balances: the field maps of its datasets and queries.
#pragma once

#include "host/data/NFieldMapper_U.h"

namespace saldodre {

struct TMapDemonstracao : TnFieldMap
{
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa TipoConta{this, "TipoConta"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa Origem{this, "Origem"};
    TnCampoMapa Imprimir{this, "Imprimir"};
    TnCampoMapa TipoSaldo{this, "TipoSaldo"};
    TnCampoMapa Natureza{this, "Natureza"};
    TnCampoMapa Saldo{this, "Saldo"};
};

// The consolidated balances of a company.
struct TMapSaldoPlanoConsolidado : TnFieldMap
{
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior"};
    TnCampoMapa Debito{this, "Debito"};
    TnCampoMapa Credito{this, "Credito"};
    TnCampoMapa Movimento{this, "Movimento"};
    TnCampoMapa SaldoAtual{this, "SaldoAtual"};
};

struct TMapCurPlano : TnFieldMap
{
    TnCampoMapa ORIGEM{this, "ORIGEM"};
    TnCampoMapa CODIGOCONTA{this, "CODIGOCONTA"};
    TnCampoMapa CLASSIFCONTADRE{this, "CLASSIFCONTADRE"};
    TnCampoMapa TIPOCONTADRE{this, "TIPOCONTADRE"};
    TnCampoMapa DESCRCONTADRE{this, "DESCRCONTADRE"};
    TnCampoMapa IMPRIMIRCONTADRE{this, "IMPRIMIRCONTADRE"};
    TnCampoMapa TIPOSALDOCONTACTB{this, "TIPOSALDOCONTACTB"};
    TnCampoMapa NATUREZACONTADRE{this, "NATUREZACONTADRE"};
};

struct TMapCurRelacPlano : TnFieldMap
{
    TnCampoMapa CODIGOPLANOGRUPOEMP{this, "CODIGOPLANOGRUPOEMP"};
    TnCampoMapa CODIGOCONTAGRUPOEMP{this, "CODIGOCONTAGRUPOEMP"};
    TnCampoMapa CONTADEMONSTRACAO{this, "CONTADEMONSTRACAO"};
};

struct TMapCurContasDet : TnFieldMap
{
    TnCampoMapa CONTADRE{this, "CONTADRE"};
    TnCampoMapa CONTADRECALC{this, "CONTADRECALC"};
    TnCampoMapa OPERACAO{this, "OPERACAO"};
};

struct TMapCurFormulas : TnFieldMap
{
    TnCampoMapa CONTADRE{this, "CONTADRE"};
    TnCampoMapa FORMULACONTADRE{this, "FORMULACONTADRE"};
};

} // namespace saldodre
