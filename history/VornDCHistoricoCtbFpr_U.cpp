// Consultation of the financial module's descriptions.
#include "history/VornDCHistoricoCtbFpr_U.h"

#include "history/VornDMHistoricoCtbFpr_U.h"

// Adapts the inherited description through the financial register, then points it at that register
// and resets the menu settings.
TVornDCHistoricoCtbFpr::TVornDCHistoricoCtbFpr()
{
    TVornDMHistoricoCtbFpr::AjustarDescricaoFpr(Descricao);
    Descricao.cadCons = QStringLiteral("VornDMHistoricoCtbFpr");
    Descricao.caption = QStringLiteral("Históricos");
    Descricao.menu = TnMenuClasse();
}
