// Register of a company's cost-centre masks (CFGCENTROCUSTO, one row per company): the
// classification mask and the balance nature of each of the nine cost-centre groups. A group's
// mask is frozen once the group has its first-level centre.
#pragma once

#include "costcentre/VornCadastroCentroCusto_U.h"

class TVornDMCfgCentroCusto : public TVornCadastroCentroCusto
{
public:
    TVornDMCfgCentroCusto();

    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;

    // Empty masks of groups 2-9 take the mask of group 1, empty natures 1 (odd) / -1 (even).
    void AplicarPadroes();
    // The mask of group `grupo` may still change (the group has no first-level centre).
    bool MascaraEditavel(int grupo);

protected:
    void AfterConstruction() override;
};
