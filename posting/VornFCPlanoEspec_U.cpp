// Consult form of the company chart's account lookups.
#include "posting/VornFCPlanoEspec_U.h"

TVornFCPlanoEspec::TVornFCPlanoEspec()
{
    SetCampoClassif(QStringLiteral("CLASSIFCONTA"));
    SetCampoTipo(QStringLiteral("TIPOCONTA"));
}
