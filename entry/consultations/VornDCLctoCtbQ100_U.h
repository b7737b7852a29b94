// Consultation of the Q100 data of journal entries (the rural producer's cash-book record:
// property, bank account, document and entry kind).
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCLctoCtbQ100 : public TnDMClientDataSet
{
public:
    TVornDCLctoCtbQ100();
    static Nutilform::TnClassInfo InfoClasse();
    int PegarTipoObjeto() override { return ntoConsulta; }

protected:
    void AfterConstruction() override;
};
