// Result form of the relation of accounts to the rural cash book's origins of funds: the
// company's accounts, the key columns shut, synthetic accounts and changed rows highlighted.
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"

class TVornFMRelacionamentoContasLCDPR : public TnFrmPowerParamCxGrid
{
public:
    // Host set-up, the grid's settings, and "ActReconfigurarBandas" (the same settings again)
    // for the process to run after each load.
    void ConfigurarGerente() override;
    void ActReconfigurarBandas();
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;
};
