// Closings query result frame.
#include "workarea/VornFMConsultaZeramentosContabeis_U.h"

// Lets the base form configure itself first, then switches off the main view's quick column
// customisation and footer.
void TVornFMConsultaZeramentosContabeis::Configurar()
{
    TnFrmPowerParamcxGridCloseTab::Configurar();
    if (TnGerentecxGrid* v = ViewPrincipal()) {
        v->MostrarOcultarCustomizacaoRapidaColunas(false);
        v->MostrarOcultarRodape(false);
    }
}
