// Consultation of the document service's group-100 files.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCVEKARQUIVOGRUPO100 : public TnDMClientDataSet
{
public:
    TVornDCVEKARQUIVOGRUPO100();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
