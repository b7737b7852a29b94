// Language configuration of a standard plan.
#include "core/plan/VornDPConfigurarIdiomaPlanoPadrao_U.h"

// Sets up the language grid for one standard plan: the constructor fills the menu entry and passes
// the standard plan code as the plan key, and validation adds the single-language rule.
TVornDPConfigurarIdiomaPlanoPadrao::TVornDPConfigurarIdiomaPlanoPadrao()
{
    CaptionProcesso = QStringLiteral("Configurar Idioma - Plano Padrão");
    Menu.categoria = QStringLiteral("Cadastros\\25 Idiomas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 30;
    Menu.separador = true;
    DeclararParametros(TnDefParam(QStringLiteral("pCodigoChave"), QStringLiteral("Plano Padrão"), TnTipoParam::Inteiro)
                           .Dicionario(QStringLiteral("CODIGOPADRAO"))
                           .Requerido()
                           .Hint(QStringLiteral("Informe o código do plano padrão a ser configurado")));
}

void TVornDPConfigurarIdiomaPlanoPadrao::ValidarDado()
{
    TVornDPConfigurarIdiomaBase::ValidarDado();
    // Comes after the base checks, so their errors are reported first.
    ValidarIdiomaUnico();
}
