// Notes to the financial statements: the result form.
#include "workarea/VornFMNotaExplicaDemonstracoesContabeis_U.h"

#include "host/framework/NAction_U.h"

// Registers "ActCarregaDados" after the base configuration; when the process runs it, the main
// view's columns are rebuilt from the fields its dataset has by then.
void TVornFMNotaExplicaDemonstracoesContabeis::Configurar()
{
    TnFrmPowerParamcxGridCloseTab::Configurar();
    AddActionProcesso(QStringLiteral("ActCarregaDados"), [this](TnAction&) { ActCarregaDados(); })->Category = QStringLiteral("cxActions");
}

void TVornFMNotaExplicaDemonstracoesContabeis::ActCarregaDados()
{
    if (TnGerentecxGrid* v = ViewPrincipal())
        v->ConfigurarGridFields(true, false);
}
