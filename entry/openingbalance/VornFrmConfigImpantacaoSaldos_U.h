// Form of the opening balances typed on balance-sheet pages: the parameters on one page and
// the assets and liabilities trees side by side on the other, their tool buttons (save, search,
// search next), the closing check and the page-change rule of the process.
#pragma once

#include "host/framework/NDM_U.h"

class TVornDPConfigImplantacaoSaldos;

class TVornFrmConfigImpantacaoSaldos : public TnDM
{
public:
    // The process whose form this is (the owner).
    TVornDPConfigImplantacaoSaldos* Processo() const;
    // Binds the process's tables, grids and pages on its form.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
};
