// Register of the correlated subaccounts of an analytic standard account (PLANOPADRAOSUBCONTA):
// other analytic accounts of the same standard plan grouped under one group identification;
// every subaccount of an account carries the account's group, and a subaccount belongs to one
// account only, except within the same group.
// Class: TVornDMPlanoPadraoSubConta.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoPadraoSubConta : public TnDMClientDataSet
{
public:
    TVornDMPlanoPadraoSubConta();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // A row typed on the form takes the account's group, or the plan's next group for an
    // account without one.
    void ConfigurarAutoValor(TnDM* sender) override;
    // Both accounts analytic, the subaccount not tied to another account under another group,
    // one group per account.
    void ValidarDado() override;

    // The smallest group of the account's subaccounts; -1 when it has none.
    static int PegarGrupoSubConta(int padrao, qint64 conta);
};
