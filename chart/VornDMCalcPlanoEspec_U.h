// Register of the terms of a calculated account (CALCPLANOESPEC): the accounts whose balances,
// added or subtracted, make the balance of an account of calculation type 2. Terms that the
// company's standard plan defines for an account of its interval are not changed here.
// Class: TVornDMCalcPlanoEspec.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMCalcPlanoEspec : public TnDMClientDataSet
{
public:
    TVornDMCalcPlanoEspec();
    // The form description the lookup shares.
    static TnDescricaoCadastro DescricaoCalc();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // A term differs from its account; a standard-plan term stays as the standard plan has it.
    void ValidarDado() override;
};
