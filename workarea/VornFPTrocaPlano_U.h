// Result form of the conversion of a company's specific plan into a standard plan: the
// accounts of the specific plan with the new standard account of each, every view fitted to
// its contents after the process read a configuration or suggested the relations.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFPTrocaPlano : public TnFrmPowerParamcxGridCloseTab
{
public:
    // Host set-up, then "actConfigurarCxGrid" for the process.
    void ConfigurarGerente() override;
    // Each view made active in turn and fitted; the last one stays active.
    void actConfigurarCxGridExecute();
};
