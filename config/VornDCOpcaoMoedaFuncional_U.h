// Functional-currency options of branches: the consultation grid of OPCAOMOEDAFUNCIONAL.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCOpcaoMoedaFuncional : public TnDMClientDataSet
{
public:
    TVornDCOpcaoMoedaFuncional();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
