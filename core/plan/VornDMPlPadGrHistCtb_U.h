// Register of the history groups linked to the accounts of a standard plan (PLPADGRHISTCTB): an
// entry on such an account may use the standard descriptions of the groups linked to it.
// Deleting a link removes the same link from every company that follows the plan.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlPadGrHistCtb : public TnDMClientDataSet
{
public:
    TVornDMPlPadGrHistCtb();
    // Table, key and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoLinks();

    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo) override;
};
