// Consultation of the accounting budget: the rows of the register listed by account or by type.
#pragma once

#include "core/queries/VornDCCadastroOrcamento_U.h"

class TVornDCOrcamentoCtb : public TVornDCCadastroOrcamento
{
public:
    TVornDCOrcamentoCtb();
};
