// Register of the revenue groups (GRURECEITA), shared by every plan: each revenue of a standard
// plan or of a company belongs to one group.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMGruReceita : public TnDMClientDataSet
{
public:
    TVornDMGruReceita();
    // Table, key and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoGrupo();
};
