// Consultation of the terms of the calculated standard accounts.
#include "core/plan/VornDCCalcPlanoPadrao_U.h"

#include "core/plan/VornDMCalcPlanoPadrao_U.h"
#include "host/framework/NAction_U.h"

TVornDCCalcPlanoPadrao::TVornDCCalcPlanoPadrao()
{
    // This assignment replaces the whole description, so the changes that make it a consultation
    // must follow it. Placed earlier, they would be overwritten.
    Descricao = TVornDMCalcPlanoPadrao::DescricaoCalc();
    Descricao.cadCons = QStringLiteral("TVornDMCalcPlanoPadrao");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão\\00 Consultas");
    Descricao.menu.caption = QStringLiteral("Contas Calculadas Plano Padrão");
    Descricao.menu.imagem = 0;
}

void TVornDCCalcPlanoPadrao::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

void TVornDCCalcPlanoPadrao::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    // The base class handles the opening first, and the index is then added to the open dataset.
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    // Sorts by standard plan, then by account within it.
    ds->AddIndex(QStringLiteral("Ordenar"), QStringLiteral("CODIGOPADRAO;CONTACTB"));
}
