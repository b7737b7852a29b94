// Duplication and deletion of the accounting budget (ORCAMENTOCTB): one branch and month copied to other
// branches and a month with an adjustment index, or deleted.
#pragma once

#include "core/queries/VornDPDuplicarOrcamento_U.h"

class TVornDPDuplicarOrcamentoCtb : public TVornDPDuplicarOrcamento
{
public:
    TVornDPDuplicarOrcamentoCtb();
};
