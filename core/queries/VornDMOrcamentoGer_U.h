// Register of the managerial budget (ORCAMENTOGER): the accounting budget's key plus the cost
// centre. Only companies that use cost centres keep it, and only on analytic accounts.
#pragma once

#include "core/queries/VornDMCadastroOrcamento_U.h"

class TVornDMOrcamentoGer : public TVornDMCadastroOrcamento
{
public:
    TVornDMOrcamentoGer();
    // Table, key, order and fields of ORCAMENTOGER, shared with the consultation.
    static TnDescricaoCadastro DescricaoOrcamentoGer();

    // The company's configuration says it uses cost centres (UTILCENTROCUSTO "1"), read again
    // at each call so that a change of the configuration is seen at the next row.
    bool UsaCentroCusto();
    void ValidarDado() override;

private:
    bool FUsaCentroCusto = false;   // the last answer read
};
