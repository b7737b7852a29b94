// Result form of the wizard steps that relate accounts in a grid (ECD import, IBGE trade
// survey): the step's relation rows, every one sent to the save; once the rows are shown the
// parameter tab gives way to the result.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFPImportacaoECDRelacConta : public TnFrmPowerParamcxGridCloseTab
{
public:
    // Host set-up, then "ActConfigurarGrid", "ActBeginUpdate" and "ActEndUpdate" for the step.
    void Configurar() override;
    // Columns with the hidden ones offered; the parameter tab hidden while it is the active
    // page and another page exists.
    void ActConfigurarGrid();
    void ActAtualizacao(bool iniciar);
};
