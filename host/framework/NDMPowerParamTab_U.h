// Tabbed editing process: a grid on a tab with save and cancel actions, the "pending
// changes" flag pTeveAlteracao and the close question.
#pragma once

#include "host/framework/NDMPowerParamGrid_U.h"

class TnDMPowerParamTab : public TnDMPowerParamGrid
{
public:
    TnDMPowerParamTab();
    // Save (ActSalvarProcesso) and reload (ActCancelarProcesso) of the edited rows.
    virtual void actGravarExecute() {}
    virtual void actCancelarExecute() {}
    bool TeveAlteracao() const;
    void SetTeveAlteracao(bool v);
    // Close query: with pending changes asks whether to save (Sim saves, Não drops,
    // Cancelar keeps the form); answers whether the form may close.
    bool PodeFechar();

protected:
    void MontarForm(Nutilform::TnForm* form) override;
};
