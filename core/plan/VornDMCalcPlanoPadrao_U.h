// Register of the terms of a calculated standard account (CALCPLANOPADRAO): the accounts of the
// same standard plan whose balances, added or subtracted, make the balance of a synthetic
// account of calculation type 2. An account never enters its own calculation.
// Class: TVornDMCalcPlanoPadrao.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMCalcPlanoPadrao : public TnDMClientDataSet
{
public:
    TVornDMCalcPlanoPadrao();
    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoCalc();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // The term differs from the calculated account.
    void ValidarDado() override;
};
