// Consultation of a company's journal entries (every period), the lookup of the entries a
// transfer between accounts or branches moves.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCLctoCtbEmp : public TnDMClientDataSet
{
public:
    TVornDCLctoCtbEmp();
    static Nutilform::TnClassInfo InfoClasse();
    int PegarTipoObjeto() override { return ntoConsulta; }

protected:
    void AfterConstruction() override;
};
