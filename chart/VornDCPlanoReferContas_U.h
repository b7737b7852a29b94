// Lookup of the accounts of the referential plans: each account shows "official code, four
// blanks, description" so a tax-authority code can be searched by either; opened in the chart
// consultation form.
// Class: TVornDCPlanoReferContas.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoReferContas : public TnDMClientDataSet
{
public:
    TVornDCPlanoReferContas();

    // The consultation form the lookup opens in.
    QString FormConsulta() const { return QStringLiteral("TVornFCPlanoEspec"); }
    // Indexes offered: caption -> fields.
    static std::vector<std::pair<QString, QString>> Indices();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
