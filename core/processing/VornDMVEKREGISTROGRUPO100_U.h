// Records of the document service's group-100 files (VEKREGISTROGRUPO100): one row per line of
// a file, with the journal entry the line made and the line's status.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMVEKREGISTROGRUPO100 : public TnDMClientDataSet
{
public:
    TVornDMVEKREGISTROGRUPO100();
    // Table, key and fields, shared with the consultation.
    static TnDescricaoCadastro DescricaoRegistro();
    int PegarTipoObjeto() override { return ntoCadastro; }
};
