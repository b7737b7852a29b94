// Query form of the cost-centre lookup.
#include "costcentre/VornFCCentroCusto_U.h"

TVornFCCentroCusto::TVornFCCentroCusto()
{
    SetCampoClassif(QStringLiteral("CLASSIFCENTROCUSTO"));
    SetCampoTipo(QStringLiteral("TIPOCENTROCUSTO"));
}
