// Consultation of the accounts related to cost centres.
#include "core/plan/VornDCPlEspecCenCusRelac_U.h"

#include "core/plan/VornDMPlEspecCenCusRelac_U.h"
#include "host/framework/NAction_U.h"

// Copies the register's description, marks it as a read-only grid and gives it a menu position
// outside rights control. GerarPrincAction still creates the action from that data, but hides it
// from the menu.
TVornDCPlEspecCenCusRelac::TVornDCPlEspecCenCusRelac()
{
    TnDescricaoCadastro d = TVornDMPlEspecCenCusRelac::DescricaoRelacao();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMPlEspecCenCusRelac");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("01 Cadastros\\07 Centro de Custos");
    // Follows the register's caption, so renaming the register renames this too.
    d.menu.caption = d.caption;
    d.menu.indice = 55;
    d.menu.controlaDireito = false;
    Descricao = d;
}

void TVornDCPlEspecCenCusRelac::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened from its register and the lookups only
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);
}
