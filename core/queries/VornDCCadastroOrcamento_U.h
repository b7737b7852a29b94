// Base of the budget consultations (types, accounting and managerial budgets): lookups that
// the budget registers and processes open by name, with a menu action that builds no menu
// item and asks for no right, two orderings and no change log.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

#include <utility>
#include <vector>

class TVornDCCadastroOrcamento : public TnDMClientDataSet
{
public:
    // `d`: the register's description; `cadastro`: the register class; the menu caption and position.
    TVornDCCadastroOrcamento(TnDescricaoCadastro d, const QString& cadastro, const QString& caption, int indice,
                             std::vector<std::pair<QString, QString>> ordens);
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

private:
    // (caption, field) of each ordering of the consultation grid
    std::vector<std::pair<QString, QString>> m_ordens;
};
