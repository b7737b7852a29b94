// Lookup of the standard charts of accounts (CFGPLANOPADRAO): the configuration register
// and other forms pick a company's standard plan from it.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCCfgPlanoPadrao : public TnDMClientDataSet
{
public:
    TVornDCCfgPlanoPadrao();
    int PegarTipoObjeto() override { return ntoConsulta; }
    QString ChavePrimaria() override { return QStringLiteral("CODIGOPADRAO"); }
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
