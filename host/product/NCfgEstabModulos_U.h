// Establishment configuration of the fiscal and tax-control modules (CFGESTABFIS, CFGESTABCTR):
// whether an establishment is configured there, and the messages of a posting window that cannot
// be set for lack of that configuration.
#pragma once

#include <QString>

// A configuration row of the module exists for the establishment.
bool ChecarConfiguracaoEstabFis(int codigoEmpresa, int codigoEstab);
bool ChecarConfiguracaoEstabCtr(int codigoEmpresa, int codigoEstab);

// One argument: the establishment ("0001   Empresa - Apelido").
QString nFisSDefLimitesNaoConfigurados();
QString nCtrSDefLimitesNaoConfigurados();
