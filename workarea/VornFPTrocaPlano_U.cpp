// Conversion of a specific plan into a standard plan: the result form.
#include "workarea/VornFPTrocaPlano_U.h"

#include "host/framework/NAction_U.h"

void TVornFPTrocaPlano::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    AddActionProcesso(QStringLiteral("actConfigurarCxGrid"), [this](TnAction&) { actConfigurarCxGridExecute(); });
}

void TVornFPTrocaPlano::actConfigurarCxGridExecute()
{
    for (TnGerentecxGrid* aba : FGerente.Abas()) {
        FGerente.SetAbaAtiva(aba);
        aba->MelhorAjuste();
    }
    if (TnGerentecxGrid* v = ViewPrincipal()) {
        v->MelhorAjuste();
        v->ColumnAutoWidth(true);
    }
}
