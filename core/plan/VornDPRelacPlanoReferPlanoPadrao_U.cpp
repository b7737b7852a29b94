// Relation of a standard plan's accounts to one referential plan.
#include "core/plan/VornDPRelacPlanoReferPlanoPadrao_U.h"

#include "host/core/Excecoes.h"

namespace {
const QString kParamPlano = QStringLiteral("pCodigoPlanoPadrao");
} // namespace

TVornDPRelacPlanoReferPlanoPadrao::TVornDPRelacPlanoReferPlanoPadrao()
    : TVornDPRelacPlanoReferBase(
          TnDefParam(kParamPlano, QStringLiteral("Plano Padrão")).Requerido().Dicionario(QStringLiteral("CODIGOPADRAO")))
{
    CaptionProcesso = QStringLiteral("Relacionar Plano Padrão / Plano Referencial");
    Menu.caption = CaptionProcesso;
    Menu.separador = true;
}

void TVornDPRelacPlanoReferPlanoPadrao::ValidarDado()
{
    TVornDPRelacPlanoReferBase::ValidarDado();
    FCodigoPlanoPadrao = ParametroInteiro(kParamPlano);
    if (FCodigoPlanoPadrao == 0)
        throw EnParam(kParamPlano, QStringLiteral("Valor inválido para Plano Padrão!"));
}
