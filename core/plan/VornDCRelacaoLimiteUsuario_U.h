// List of the accounting posting window of every company (CFGEMPRESACTB), to see which companies
// limit their users' entries to which period and which have no limit defined yet.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCRelacaoLimiteUsuario : public TnDMClientDataSet
{
public:
    TVornDCRelacaoLimiteUsuario();
};
