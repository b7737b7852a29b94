// Result form of the K915/K935 justifications.
#include "workarea/VornFPGerarJustificativaRegK915_K935_U.h"

void TVornFPGerarJustificativaRegK915_K935::Configurar()
{
    TnFrmPowerParamcxGridCloseTab::Configurar();
    AddActionProcesso(QStringLiteral("ActCarregaDados"), [this](TnAction&) { ActCarregaDados(); });
    ActCarregaDados();
}

void TVornFPGerarJustificativaRegK915_K935::ActCarregaDados()
{
    TnGerentecxGrid* view = ViewPrincipal();
    if (!view)
        return;
    view->ConfigurarGridFields(true, true);
    // the justification is typed in the grid; the other columns follow their fields' flags
    view->GridReadOnly(false);
    view->GridAutoInsert(false);
    view->AutoAjustarCelula(true);
}
