// Result form of the rural producer's cash-book query: a read-only banded listing under the
// header "Livro Caixa do Produtor Rural" with company, branch, emission date and period, the
// amounts and the running balance under the period band.
#pragma once

#include "host/framework/NCabecalhocxGrid_U.h"
#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFMConsultaLCDPR : public TnFrmPowerParamcxGridCloseTab
{
public:
    // Host set-up, then "ActReconfigurarBandas" for the process and the layout below.
    void ConfigurarGerente() override;
    // Default layout stored, the user's restored, the settings, the header bands, cells fitted.
    void ActReconfigurarBandas();

protected:
    bool PrincipalComBandas() const override { return true; }

private:
    TnCabecalhocxGrid FCabecalhoGrid;
};
