// Group statements query: the field maps of the query dataset and of the statement dataset
// of the consolidated statement balances.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsMapDataSet_U.h"
#include "host/data/NFieldMapper_U.h"

namespace grupodemonst {

struct TMapDemonstracao : TnFieldMap
{
    TnCampoMapa Origem{this, "Origem"};
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa Imprimir{this, "Imprimir"};
    TnCampoMapa TipoSaldo{this, "TipoSaldo"};
    TnCampoMapa CampoStyle{this, "CampoStyle"};
};

// The statement dataset of the consolidated statement balances.
using TMapDemonstracaoSaldo = saldodre::TMapDemonstracao;

} // namespace grupodemonst
