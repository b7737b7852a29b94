// Consultation of managerial opening balances.
#include "core/processing/VornDCImplSaldoGer_U.h"

#include "core/processing/VornDMImplSaldoGer_U.h"

#include "host/framework/NAction_U.h"

// Builds the lookup grid of managerial opening balances from the description of its register, then
// replaces the form type, sort order and menu. Columns are not repeated here, so they follow the
// register's description.
TVornDCImplSaldoGer::TVornDCImplSaldoGer()
{
    Descricao = TVornDMImplSaldoGer::DescricaoImplSaldoGer();
    Descricao.consulta = true;
    Descricao.cadCons = QStringLiteral("TVornDMImplSaldoGer");
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, CODIGOCENTROCUSTO");
    // Discards the copied menu as a whole; the settings below must come after this line or they
    // would be lost.
    Descricao.menu = TnMenuClasse();
    Descricao.menu.categoria = QStringLiteral("02 Movimentos\\00 Consultas");
    Descricao.menu.caption = QStringLiteral("Implantação Saldos Gerenciais");
    Descricao.menu.indice = 70;
    Descricao.menu.controlaDireito = false;
}

void TVornDCImplSaldoGer::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    ds->SetLogChanges(false);
}

void TVornDCImplSaldoGer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The action can come back null, so it is tested before use.
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);   // no menu item of its own
}
