// Consultation of the companies' digital-bookkeeping option: from which date a company keeps
// its books digitally and whether centralized or decentralized.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCOpcaoSpedCtbData : public TnDMClientDataSet
{
public:
    TVornDCOpcaoSpedCtbData();
    static Nutilform::TnClassInfo InfoClasse();
    int PegarTipoObjeto() override { return ntoConsulta; }

protected:
    void AfterConstruction() override;
};
