// Complement change of posted entries: a text found in the complement of the selected entries
// (the whole complement, or a part of it taken literally) is replaced by another.
#pragma once

#include "core/processing/VornAlterarDadosLctoCtb_U.h"

class TVornAlterarComplHistoricoLctoCtb : public TnAlterarDadosLctoCtb
{
public:
    void Executar() override;
};
