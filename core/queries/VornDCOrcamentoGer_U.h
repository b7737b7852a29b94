// Consultation of the managerial budget: the rows of the register listed by account or by type.
#pragma once

#include "core/queries/VornDCCadastroOrcamento_U.h"

class TVornDCOrcamentoGer : public TVornDCCadastroOrcamento
{
public:
    TVornDCOrcamentoGer();
};
