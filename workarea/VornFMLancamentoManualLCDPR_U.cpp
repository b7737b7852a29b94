// Manual entries of the rural cash book: the result form.
#include "workarea/VornFMLancamentoManualLCDPR_U.h"

#include "workarea/VornGradesProcesso_U.h"

#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"

// Prepares the manual entries grid and gives the process two actions for moving between result and
// parameters. The actions are registered before the main view is looked up, so they exist even
// when there is no view. The grid is first opened for editing, then the listed columns are locked,
// and the rows are grouped by NOMEIMOVEL.
void TVornFMLancamentoManualLCDPR::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    AddActionProcesso(QStringLiteral("ActMostrarGrid"), [this](TnAction&) { ActMostrarGrid(); });
    AddActionProcesso(QStringLiteral("ActSetarTabSheet"), [this](TnAction&) { ActSetarTabSheet(); });
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    VornGradesProcesso::EditavelSemExclusao(*v);
    VornGradesProcesso::Bloquear(*v, QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOPESSOA;PERCENTUAL;VALOR;TIPOLANCAMENTOLCDPR;NOMEIMOVEL"));
    v->AgruparPor(QStringLiteral("NOMEIMOVEL"));
    v->GruposEmNegrito(true);
}

void TVornFMLancamentoManualLCDPR::ActMostrarGrid()
{
    if (TnGerentecxGrid* v = ViewPrincipal())
        VornGradesProcesso::ExpandirDetalhes(*v, true);
}

void TVornFMLancamentoManualLCDPR::ActSetarTabSheet()
{
    // Without a process or its form there is no page to switch to, and the call does nothing.
    Nutilform::TnForm* form = Processo() ? Processo()->Form() : nullptr;
    if (!form)
        return;
    Nutilform::TnTabSheet* pagina = Nutilform::TabSheetParam(form);
    // The parent is checked by type: if the tab sheet does not sit in a page control, the active
    // page stays as it is.
    if (auto* pc = dynamic_cast<Nutilform::TnPageControl*>(pagina->Parent()))
        pc->SetTabAtiva(pagina);
}
