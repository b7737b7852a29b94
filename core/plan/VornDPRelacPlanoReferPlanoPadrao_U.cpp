// Relation of a standard plan's accounts to one referential plan.
#include "core/plan/VornDPRelacPlanoReferPlanoPadrao_U.h"

// Opens the base relation screen with the standard plan as its required key parameter, and on
// validation turns that parameter into a number.
TVornDPRelacPlanoReferPlanoPadrao::TVornDPRelacPlanoReferPlanoPadrao()
    : TVornDPRelacPlanoReferBase(TnDefParam(QStringLiteral("pCodigoPlanoPadrao"), QStringLiteral("Plano Padrão"))
                                     .Requerido()
                                     .Dicionario(QStringLiteral("CODIGOPADRAO")),
                                 QStringLiteral("Relacionar Plano Padrão / Plano Referencial"))
{
    Menu.separador = true;
}

void TVornDPRelacPlanoReferPlanoPadrao::ValidarDado()
{
    TVornDPRelacPlanoReferBase::ValidarDado();
    // Must follow the base validation; ValorChave returns this number as the key of
    // PLANOPADRAOPLANOREFER.
    FCodigoPlanoPadrao = CodigoDaChave(QStringLiteral("Valor inválido para Plano Padrão!"));
}
