// Result form of the notes to the financial statements: the copy of the chosen statement,
// whose columns are built again each time the process copies another statement into it.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFMNotaExplicaDemonstracoesContabeis : public TnFrmPowerParamcxGridCloseTab
{
public:
    // Host set-up, then "ActCarregaDados" for the process.
    void Configurar() override;
    void ActCarregaDados();
};
