// The companies a selection names (inclusion syntax, "1;3;5..9"), with code and name, for work
// done company by company; an empty selection names none.
#pragma once

#include "host/data/NFieldMapper_U.h"
#include "host/data/NutildbDataSet_U.h"

// The columns of a row of CriarListaEmpresa.
struct TnMapCdsEmpresa : TnFieldMap
{
    TnCampoMapa CODIGOEMPRESA{this, "CODIGOEMPRESA"};
    TnCampoMapa NOMEEMPRESA{this, "NOMEEMPRESA"};
};

// The selected companies that exist, ordered by code, read in a read-only transaction (joined
// when one is open). The selection is bound, never written into the SQL.
Nutildb::TnResultadoSQL CriarListaEmpresa(const QString& empresas);
