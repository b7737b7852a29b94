// Work done company by company and branch by branch: the pairs two selections name (companies
// and branches in inclusion syntax), their field map, and the message node of each pair,
// under its company's node, keyed "company;branch".
#pragma once

#include "host/data/NFieldMapper_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NMensagem_U.h"

// The columns of a pair row of CriarListaEmpresaEstab.
struct TnMapCdsEmpresaEstab : TnFieldMap
{
    TnCampoMapa CODIGOEMPRESA{this, "CODIGOEMPRESA"};
    TnCampoMapa NOMEEMPRESA{this, "NOMEEMPRESA"};
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa NOMEESTAB{this, "NOMEESTAB"};
    TnCampoMapa APELIDOESTAB{this, "APELIDOESTAB"};
};

// The branches of the selected companies that the branch selection takes (an empty selection
// takes all), one row per pair ordered by company and branch. Selections are bound, never
// written into the SQL.
Nutildb::TnResultadoSQL CriarListaEmpresaEstab(const QString& empresas, const QString& estabs);

// Key of a pair's node ("1;2").
QString ChaveNoEstab(int codigoEmpresa, int codigoEstab);
// The pair's node ("0002 - Filial") under its company's node ("0001 - Empresa"), each made
// once per key in `controle`.
TnNoMensagem CriarNoEstab(TnControleMensagem& controle, int codigoEmpresa, const QString& nomeEmpresa, int codigoEstab,
                          const QString& nomeEstab);
