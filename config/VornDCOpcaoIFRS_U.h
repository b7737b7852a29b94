// IFRS option of companies: the consultation grid of OPCAOIFRS.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCOpcaoIFRS : public TnDMClientDataSet
{
public:
    TVornDCOpcaoIFRS();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
