// Language configuration of a company-group plan.
#include "core/plan/VornDPConfigurarIdiomaPlanoGrupoEmp_U.h"

TVornDPConfigurarIdiomaPlanoGrupoEmp::TVornDPConfigurarIdiomaPlanoGrupoEmp()
{
    CaptionProcesso = QStringLiteral("Configurar Idioma - Plano Grupo de Empresas");
    Menu.categoria = QStringLiteral("Cadastros\\25 Idiomas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 45;
    DeclararParametros(TnDefParam(QStringLiteral("pCodigoChave"), QString(), TnTipoParam::Inteiro)
                           .Dicionario(QStringLiteral("CODIGOPLANOGRUPOEMP"))
                           .Requerido());
}
