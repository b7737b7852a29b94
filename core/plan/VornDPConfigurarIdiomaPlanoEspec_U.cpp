// Language configuration of a company's own plan.
#include "core/plan/VornDPConfigurarIdiomaPlanoEspec_U.h"

// Sets up the language grid for one company's own plan: the constructor fills the menu entry and
// passes the company code as the plan key, and validation adds the single-language rule.
TVornDPConfigurarIdiomaPlanoEspec::TVornDPConfigurarIdiomaPlanoEspec()
{
    CaptionProcesso = QStringLiteral("Configurar Idioma - Plano Específico");
    Menu.categoria = QStringLiteral("Cadastros\\25 Idiomas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 40;
    DeclararParametros(TnDefParam(QStringLiteral("pCodigoChave"), QStringLiteral("Empresa"), TnTipoParam::Inteiro)
                           .Dicionario(QStringLiteral("CODIGOEMPRESA"))
                           .Requerido()
                           .Hint(QStringLiteral("Informe o código da empresa a ser configurada")));
}

void TVornDPConfigurarIdiomaPlanoEspec::ValidarDado()
{
    TVornDPConfigurarIdiomaBase::ValidarDado();
    // Comes after the base checks, so their errors are reported first.
    ValidarIdiomaUnico();
}
