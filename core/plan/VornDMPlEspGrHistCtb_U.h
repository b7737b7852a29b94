// Register of the history groups linked to the accounts of a company (PLESPGRHISTCTB): the entry
// screens offer, on an account, the standard descriptions of the groups linked to it.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlEspGrHistCtb : public TnDMClientDataSet
{
public:
    TVornDMPlEspGrHistCtb();
    // Table, key and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoLinks();

    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
};
