// Cadastral audits of the rural cash book: the common result form.
#include "workarea/VornFMAuditoriaLCDPR_U.h"

#include "workarea/VornGradesProcesso_U.h"

#include "host/framework/NDMPowerParam_U.h"

// Prepares the single grid of an audit's result and registers the action that lays it out again
// after a load. Both paths end in the subclass's ConfigurarColunas, and a double click is passed
// to the owning process, if there is one.
void TVornFMAuditoriaLCDPR::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    AddActionProcesso(QStringLiteral("ActConfigurarCxGrid"), [this](TnAction&) { ActConfigurarCxGrid(); });
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    v->OnMouseEnter = [](TnGerentecxGrid& view) { view.Repintar(); };
    VornGradesProcesso::EditavelSemPaineis(*v);
    ConfigurarColunas(*v);
}

void TVornFMAuditoriaLCDPR::ActConfigurarCxGrid()
{
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    // Comes first so that the settings below land on the rebuilt columns.
    v->ConfigurarGridFields(true, false);
    VornGradesProcesso::EditavelSemPaineis(*v);
    ConfigurarColunas(*v);
}

void TVornFMAuditoriaLCDPR::nDBGridCellDblClick(TnGerentecxGrid&, int, const QString&)
{
    if (TnpqPowerParam* pq = Parametros())
        pq->ExecutarAction(QStringLiteral("ActcxGridDblClick"));
}
