// Consultation form of the standard-plan lookup.
#include "chart/VornFCPlanoPadrao_U.h"

TVornFCPlanoPadrao::TVornFCPlanoPadrao()
{
    SetCampoClassif(QStringLiteral("CLASSIFCONTA"));
    SetCampoTipo(QStringLiteral("TIPOCONTA"));
    SetCampoChave(QStringLiteral("CODIGOPADRAO"));
}
