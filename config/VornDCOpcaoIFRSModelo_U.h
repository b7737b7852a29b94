// IFRS adoption-model periods: the consultation grid of OPCAOIFRSMODELO.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCOpcaoIFRSModelo : public TnDMClientDataSet
{
public:
    TVornDCOpcaoIFRSModelo();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
