// Register of groups of standard entry descriptions (GRUPOHISTCTB): accounts are linked to
// groups so that an entry on such an account offers only the descriptions of its groups.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMGrupoHistCtb : public TnDMClientDataSet
{
public:
    TVornDMGrupoHistCtb();
    // Table, key, order and fields of GRUPOHISTCTB, shared with the consultation.
    static TnDescricaoCadastro DescricaoGrupo();
};
