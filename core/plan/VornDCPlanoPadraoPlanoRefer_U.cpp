// Consultation of the links of standard accounts to referential-plan accounts.
#include "core/plan/VornDCPlanoPadraoPlanoRefer_U.h"

#include "core/plan/VornDMPlanoPadraoPlanoRefer_U.h"
#include "host/framework/NAction_U.h"

// Reuses the link register's table and field description and overrides only what makes it a grid
// consultation with its own menu entry, so a field changed in the register changes here too.
TVornDCPlanoPadraoPlanoRefer::TVornDCPlanoPadraoPlanoRefer()
{
    Descricao = TVornDMPlanoPadraoPlanoRefer::DescricaoLink();
    Descricao.cadCons = QStringLiteral("TVornDMPlanoPadraoPlanoRefer");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros\\000 Consulta");
    Descricao.menu.caption = QStringLiteral("Plano Referencial");
    Descricao.menu.controlaDireito = false;
}

void TVornDCPlanoPadraoPlanoRefer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The action can come back null, so CriarMenu is cleared only when there is one.
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}
