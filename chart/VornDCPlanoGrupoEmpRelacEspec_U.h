// Consultation companion of the company-to-group account relation.
// Class: TVornDCPlanoGrupoEmpRelacEspec.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoGrupoEmpRelacEspec : public TnDMClientDataSet
{
public:
    TVornDCPlanoGrupoEmpRelacEspec();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
