// Register of the person-account classifications by person type (CFGPLANOESPECPESSOA): besides
// the plan configuration's client and supplier ones, analytic classifications of the company's
// plan under which it keeps clients or suppliers of one form (natural, legal, abroad).
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMCfgPlanoEspecPessoa : public TnDMClientDataSet
{
public:
    TVornDMCfgPlanoEspecPessoa();
    // Table, key, order and fields, shared with the consultation.
    static TnDescricaoCadastro DescricaoCfgPessoa();

    void ValidarDado() override;
};
