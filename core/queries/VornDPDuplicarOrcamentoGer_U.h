// Duplication and deletion of the managerial budget (ORCAMENTOGER), cost centre included: one branch and month copied to other
// branches and a month with an adjustment index, or deleted.
#pragma once

#include "core/queries/VornDPDuplicarOrcamento_U.h"

class TVornDPDuplicarOrcamentoGer : public TVornDPDuplicarOrcamento
{
public:
    TVornDPDuplicarOrcamentoGer();
};
