// Import of accounting data from the document service: the base's accounting groups and widget
// cards, and the two relation registers (accounts and descriptions of the outside system) a user
// fills before importing again; every run and every return from a register ends in a re-import.
#pragma once

#include "host/net/NVekDPImportacaoBase_U.h"

class TVornDPImportacaoVek : public TnVekDPImportacaoBase
{
public:
    TVornDPImportacaoVek();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ExecutarAposAbrirLink() override;
    // The form's parameter is not used.
    void ExecutarReImportar(TnAction* sender = nullptr);
};
