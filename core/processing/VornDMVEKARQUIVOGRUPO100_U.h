// Files of the document service's group 100 (VEKARQUIVOGRUPO100): one row per file a company
// and establishment exchanged with the service, with its document date, user and status.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMVEKARQUIVOGRUPO100 : public TnDMClientDataSet
{
public:
    TVornDMVEKARQUIVOGRUPO100();
    // Table, key and fields, shared with the consultation.
    static TnDescricaoCadastro DescricaoArquivo();
    int PegarTipoObjeto() override { return ntoCadastro; }
    // The company must be registered.
    void ValidarDado() override;
};
