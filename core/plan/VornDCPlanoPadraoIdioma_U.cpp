// Consultation of the standard accounts' descriptions in other languages.
#include "core/plan/VornDCPlanoPadraoIdioma_U.h"

#include "core/plan/VornDMPlanoPadraoIdioma_U.h"
#include "host/framework/NAction_U.h"

TVornDCPlanoPadraoIdioma::TVornDCPlanoPadraoIdioma()
{
    Descricao = TVornDMPlanoPadraoIdioma::DescricaoIdioma();
    // the plan and the language are shown; the account stays hidden
    for (TnCampoCadastro& c : Descricao.campos)
        if (c.nome == QLatin1String("CODIGOPADRAO"))
            c.visivel = true;
    Descricao.cadCons = QStringLiteral("TVornDMPlanoPadraoIdioma");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("Cadastros\\Idiomas\\000 Consulta");
    Descricao.menu.caption = QStringLiteral("Plano Padrão - Idiomas");
}

void TVornDCPlanoPadraoIdioma::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}
