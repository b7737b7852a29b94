// Consultation of opening balances.
#include "core/processing/VornDCImplSaldoCtb_U.h"

#include "core/processing/VornDMImplSaldoCtb_U.h"

#include "host/framework/NAction_U.h"

// Offers the opening balances register as a lookup grid by copying that register's description and
// overriding what differs for a consultation. Changes to the shared description therefore reach
// this class too.
TVornDCImplSaldoCtb::TVornDCImplSaldoCtb()
{
    Descricao = TVornDMImplSaldoCtb::DescricaoImplSaldo();
    Descricao.consulta = true;
    Descricao.cadCons = QStringLiteral("TVornDMImplSaldoCtb");
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.relatorios.clear();
    // Starts from a blank menu, so no setting of the register's own menu carries over.
    Descricao.menu = TnMenuClasse();
    Descricao.menu.categoria = QStringLiteral("02 Movimentos\\00 Consultas");
    Descricao.menu.caption = QStringLiteral("Implantação de Saldos Contábeis");
    Descricao.menu.indice = 70;
}

void TVornDCImplSaldoCtb::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    ds->SetLogChanges(false);
    // An index order already in force is kept; the date index is added only when there is none.
    if (ds->IndexFieldNames().isEmpty())
        ds->AddIndex(QStringLiteral("Data Saldo"), QStringLiteral("DataSaldo"));
}

void TVornDCImplSaldoCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);   // no menu item of its own
}
