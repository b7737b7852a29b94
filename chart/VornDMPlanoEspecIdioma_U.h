// Register of an account's name in other languages (PLANOESPECIDIOMA), read by the balance
// engine and the managerial balances when a report is asked for in a language.
// Class: TVornDMPlanoEspecIdioma.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoEspecIdioma : public TnDMClientDataSet
{
public:
    TVornDMPlanoEspecIdioma();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
