// Consolidated queries of a company group: the common result form.
#include "workarea/VornFMGrupoEmpresaConsulta_U.h"

QString TVornFMGrupoEmpresaConsulta::GetCaptionAba(const QString& chave)
{
    if (chave.trimmed() == QStringLiteral("0"))
        return kConsolidado + QStringLiteral("     ");
    return TVornFMAbasEmpresa::GetCaptionAba(chave);
}

void TVornFMGrupoEmpresaConsulta::actConfigurarCxGridExecute() { MontarAbas(NomeObjetoAbas(), AbasBanded()); }
