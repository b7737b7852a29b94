// Register of the audit rule groups (GRUAUDITORIA), shared by every plan: each audit rule of a
// standard plan or of a company belongs to one group.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMGruAuditoria : public TnDMClientDataSet
{
public:
    TVornDMGruAuditoria();
    // Table, key and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoGrupo();
};
