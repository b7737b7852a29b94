// Wizard steps relating accounts in a grid: the result form.
#include "workarea/VornFPImportacaoECDRelacConta_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NGrade_U.h"

// Prepares a relation grid that the wizard's process drives through three named actions: one
// rebuilds the columns, the other two open and close an update block on the view. The send mode is
// set on the dataset before the base set-up, and the actions are registered after it.
void TVornFPImportacaoECDRelacConta::Configurar()
{
    // the save sends every row of the step
    if (TnClientDataSet* ds = Nutilform::DataSetDoNome(this, QStringLiteral("dataset")))
        Nutilgrid::ConfigGrid(*ds).DataSending = dsAll;
    TnFrmPowerParamcxGridCloseTab::Configurar();
    const std::pair<QString, std::function<void()>> acoes[] = {
        {QStringLiteral("ActConfigurarGrid"), [this] { ActConfigurarGrid(); }},
        {QStringLiteral("ActBeginUpdate"), [this] { ActAtualizacao(true); }},
        {QStringLiteral("ActEndUpdate"), [this] { ActAtualizacao(false); }},
    };
    // Each handler keeps its own copy of the function, because the array is local and is gone once
    // this method returns.
    for (const auto& [nome, fn] : acoes)
        AddActionProcesso(nome, [fn](TnAction&) { fn(); })->Category = QStringLiteral("cxActions");
}

void TVornFPImportacaoECDRelacConta::ActConfigurarGrid()
{
    if (TnGerentecxGrid* v = ViewPrincipal())
        v->ConfigurarGridFields(true, true);
    Nutilform::TnForm* form = Processo() ? Processo()->Form() : nullptr;
    auto* pc = form ? form->Find<Nutilform::TnPageControl>(QStringLiteral("nPageControl")) : nullptr;
    // With a single page nothing is hidden, as that would leave the form without a page; a later
    // call on another page changes nothing.
    if (pc && pc->PaginaAtiva() == 0 && pc->Paginas().size() > 1)
        pc->Pagina(0)->SetVisible(false);
}

void TVornFPImportacaoECDRelacConta::ActAtualizacao(bool iniciar)
{
    // ActBeginUpdate and ActEndUpdate must come in pairs, or the view stays inside an open update
    // block.
    if (TnGerentecxGrid* v = ViewPrincipal()) {
        if (iniciar)
            v->BeginUpdate();
        else
            v->EndUpdate();
    }
}
