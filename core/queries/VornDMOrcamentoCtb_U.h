// Register of the accounting budget (ORCAMENTOCTB): the value planned for one month per branch,
// budget type, currency and account; the key of a stored row never changes, and accounting
// budgets may name synthetic accounts.
#pragma once

#include "core/queries/VornDMCadastroOrcamento_U.h"

class TVornDMOrcamentoCtb : public TVornDMCadastroOrcamento
{
public:
    TVornDMOrcamentoCtb();
    // Table, key, order and fields of ORCAMENTOCTB, shared with the consultation.
    static TnDescricaoCadastro DescricaoOrcamentoCtb();
};
