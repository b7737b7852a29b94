// Consultation of accounting transactions: each (company, transaction, branch, date) that
// entries carry once, the lookup of the transaction the analytic entry editor loads.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCLctoCtbTransacaoCtb : public TnDMClientDataSet
{
public:
    TVornDCLctoCtbTransacaoCtb();
    static Nutilform::TnClassInfo InfoClasse();
    int PegarTipoObjeto() override { return ntoConsulta; }

protected:
    void AfterConstruction() override;
};
