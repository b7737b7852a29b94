// Consultation of batches.
#include "core/processing/VornDCLoteCtb_U.h"

#include "core/processing/VornDMLoteCtb_U.h"

#include "host/framework/NAction_U.h"

// Turns the batch register's description into a lookup grid, changing only the consultation
// settings and the menu. The columns stay defined in one place, the register.
TVornDCLoteCtb::TVornDCLoteCtb()
{
    Descricao = TVornDMLoteCtb::DescricaoLote();
    Descricao.consulta = true;
    Descricao.cadCons = QStringLiteral("TVornDMLoteCtb");
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu = TnMenuClasse();
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\00 Consultas");
    Descricao.menu.caption = QStringLiteral("Lote de Lançamento");
    Descricao.menu.indice = 4;
}

void TVornDCLoteCtb::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    ds->SetLogChanges(false);
    // Adds the batch code index only if the dataset has no index fields set, leaving an existing
    // order alone.
    if (ds->IndexFieldNames().isEmpty())
        ds->AddIndex(QStringLiteral("Lote"), QStringLiteral("CodigoLoteCtb"));
}

void TVornDCLoteCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // Only a non-null action is changed; it stays in the list without a menu item.
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);   // no menu item of its own
}
