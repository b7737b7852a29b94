// Register of the correlated subaccounts of an analytic account (PLANOESPECSUBCONTA), for the
// digital bookkeeping's correlated-subaccount records: every subaccount of an account carries
// the account's group number, and a subaccount belongs to one account only.
// Class: TVornDMPlanoEspecSubConta.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoEspecSubConta : public TnDMClientDataSet
{
public:
    TVornDMPlanoEspecSubConta();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // A new row takes the account's group, or the company's next group for an account without one.
    void ConfigurarAutoValor(TnDM* sender) override;
    // Both accounts analytic, the subaccount not tied to another account, one group per account.
    void ValidarDado() override;

    // The smallest group of the account's subaccounts; 0 when it has none.
    static int PegarGrupoSubConta(int empresa, qint64 conta);

protected:
    void AfterConstruction() override;
};
