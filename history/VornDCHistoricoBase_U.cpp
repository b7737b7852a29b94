// Base of the description and group consultations.
#include "history/VornDCHistoricoBase_U.h"

#include "host/framework/NAction_U.h"

// Generates the menu action with its menu item switched off, and gives derived consultations an
// index by description.
void TVornDCHistoricoBase::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);
}

// The name check lets the open handlers call this on every reopening.
void TVornDCHistoricoBase::CriarIndiceDescricao(const QString& campo)
{
    for (const TIndexDef& i : nClientDataSet->IndexDefs())
        if (i.Name == u"Descrição")
            return;
    nClientDataSet->AddIndex(QStringLiteral("Descrição"), campo);
}
