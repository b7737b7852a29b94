// Export of accounting data to the document service: the base's accounting groups and widget
// cards; the export itself is the base's.
#pragma once

#include "host/net/NVekDPExportacaoBase_U.h"

namespace VornVek {
// The flags every document-service action of this module carries: rights controlled, module
// and package of the accounting library.
void MarcarAcaoDoModulo(TnAction* acao);
} // namespace VornVek

class TVornDPExportacaoVek : public TnVekDPExportacaoBase
{
public:
    TVornDPExportacaoVek();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // Handler of the widget cards' update: nothing to do.
    void nWidgetCardsUpdate() {}
};
