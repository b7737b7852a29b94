// Result form of the K915/K935 justifications: the accounts with their editable texts; its
// action ActCarregaDados makes the columns again after each load.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFPGerarJustificativaRegK915_K935 : public TnFrmPowerParamcxGridCloseTab
{
public:
    void Configurar() override;
    void ActCarregaDados();
};
