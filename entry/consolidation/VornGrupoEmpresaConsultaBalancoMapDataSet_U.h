// Group balance sheet: the field map of the standard result dataset; the consolidated balances
// are read through the trial balance's map.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalanceteMapDataSet_U.h"

struct TMapCdsBalanco : TnFieldMap
{
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa TipoConta{this, "TipoConta"};
};
