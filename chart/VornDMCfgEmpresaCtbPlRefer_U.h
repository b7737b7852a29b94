// Register of the referential plans each company uses (CFGEMPRESACTBPLREFER): only the plans
// chosen here can be linked to the company's accounts.
// Class: TVornDMCfgEmpresaCtbPlRefer.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMCfgEmpresaCtbPlRefer : public TnDMClientDataSet
{
public:
    TVornDMCfgEmpresaCtbPlRefer();

    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoCfg();
    // The plans company `empresa` has chosen, in code order.
    static QList<int> PlanosDaEmpresa(int empresa);
};
