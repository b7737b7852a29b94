// Result form of the rural cash book's manual entries: the apportionment rows grouped by
// property, their key and amount columns shut; the process shows the grid unfolded or goes
// back to the parameters tab by name.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFMLancamentoManualLCDPR : public TnFrmPowerParamcxGridCloseTab
{
public:
    // Host set-up, the grid's settings, and the actions "ActMostrarGrid" and "ActSetarTabSheet".
    void ConfigurarGerente() override;
    // First row, every group and detail unfolded.
    void ActMostrarGrid();
    // The process form's parameters tab made the active page.
    void ActSetarTabSheet();
};
