// Consultation of the records of the document service's group-100 files.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCVEKREGISTROGRUPO100 : public TnDMClientDataSet
{
public:
    TVornDCVEKREGISTROGRUPO100();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
