// Process compiler of the host.
#include "host/product/NDMPowerParamCompilar_U.h"

TnDMPowerParamCompilar::TnDMPowerParamCompilar()
{
    SetClassName(QStringLiteral("TnDMPowerParamCompilar"));
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pQuais"), QStringLiteral("Quais"), TnTipoParam::Texto, QStringLiteral("G")).NaoSalvar(),
        TnDefParam(QStringLiteral("pForcarCompilar"), QStringLiteral("Forçar Compilação"), TnTipoParam::SimNao,
                   QStringLiteral("0")).NaoSalvar(),
    });
}

void TnDMPowerParamCompilar::Executar() { TnDMPowerParam::Executar(); }
