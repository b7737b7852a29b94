// Grid form of the structure levels of a statement plan.
#include "workarea/VornFPConsultaNiveisDRE_U.h"

void TVornFPConsultaNiveisDRE::Configurar()
{
    TnFrmPowerParamCxGrid::Configurar();
    AddActionProcesso(QStringLiteral("actConfigurarCxGrid"), [this](TnAction&) { ConfigurarGerente(); });
}
