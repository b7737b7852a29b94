// Closing configurations of companies: the consultation grid of CFGZERAMENTOCTB.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCCfgZeramentoCtb : public TnDMClientDataSet
{
public:
    TVornDCCfgZeramentoCtb();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
