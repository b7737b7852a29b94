// Consultation of the deactivated accounts.
#include "core/plan/VornDCContaExcluida_U.h"

#include "core/plan/VornDMContaExcluida_U.h"
#include "host/framework/NAction_U.h"

// Reuses the register's description for a read-only grid with its own menu entry outside rights
// control. The menu data set here feeds GerarPrincAction, which creates the action without showing
// it in the menu, and a named order is added each time the dataset opens.
TVornDCContaExcluida::TVornDCContaExcluida()
{
    TnDescricaoCadastro d = TVornDMContaExcluida::DescricaoContaExcluida();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMContaExcluida");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("01 Cadastros\\03 Contas Desativadas\\00 Consultas");
    d.menu.caption = QStringLiteral("Habilitar / Desabilitar Contas Desativadas Manual");
    d.menu.indice = 2;
    d.menu.controlaDireito = false;
    Descricao = d;
}

void TVornDCContaExcluida::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened from its register and the lookups only
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);
}

void TVornDCContaExcluida::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    // The base handler runs first, then the order by company, standard plan and account is added.
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    ds->AddIndex(QStringLiteral("Conta Desativada"), QStringLiteral("CODIGOEMPRESA;CODIGOPADRAO;CONTACTB"));
}
