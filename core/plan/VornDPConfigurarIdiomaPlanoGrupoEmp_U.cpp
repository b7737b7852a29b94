// Language configuration of a company-group plan.
#include "core/plan/VornDPConfigurarIdiomaPlanoGrupoEmp_U.h"

TVornDPConfigurarIdiomaPlanoGrupoEmp::TVornDPConfigurarIdiomaPlanoGrupoEmp()
{
    CaptionProcesso = QStringLiteral("Configurar Idioma - Plano Grupo de Empresas");
    Menu.categoria = QStringLiteral("Cadastros\\25 Idiomas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 45;
    // the group plan's caption, as its registers show it (the dictionary entry has none)
    DeclararParametros(TnDefParam(QStringLiteral("pCodigoChave"), QStringLiteral("Plano Grupo de Empresas"), TnTipoParam::Inteiro)
                           .Dicionario(QStringLiteral("CODIGOPLANOGRUPOEMP"))
                           .Requerido());
}
