// Lookup of the standard chart of accounts (PLANOPADRAO), the plan that companies follow, shown
// as "classification  .  description" in its own tree-like consultation form, with the
// account's complete description a button away; the register belongs to the standard plan.
// Class: TVornDCPlanoPadrao.
#pragma once

#include "chart/VornDCDescrComposta_U.h"

class TVornDCPlanoPadrao : public TVornDCDescrComposta
{
public:
    TVornDCPlanoPadrao();

    // Width of the composed line.
    static constexpr int TamanhoDescr = 90;
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // "Descrição Completa da Conta" button (and, in the cloud, "Atualizar Plano").
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // Heading and text of the complete-description dialog of the current row ("" heading: empty list).
    QString TituloDescricaoCompleta() const;
    QString DescricaoCompleta() const;
    // The host memo dialog with the current account's complete description; nothing on an empty list.
    void actListarDescricaoDetalhada();

protected:
    void DataModuleCreate();
};
