// Consultation of budget types: the lookup of the type code of the budget rows and processes.
#pragma once

#include "core/queries/VornDCCadastroOrcamento_U.h"

class TVornDCTipoOrcamento : public TVornDCCadastroOrcamento
{
public:
    TVornDCTipoOrcamento();
};
