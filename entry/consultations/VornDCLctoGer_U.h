// Consultation of managerial entries: the cost-centre split of the journal entries, by company,
// entry, nature and cost centre.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCLctoGer : public TnDMClientDataSet
{
public:
    TVornDCLctoGer();
    static Nutilform::TnClassInfo InfoClasse();
    int PegarTipoObjeto() override { return ntoConsulta; }
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

protected:
    void AfterConstruction() override;
};
