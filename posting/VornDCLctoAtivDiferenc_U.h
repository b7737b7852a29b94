// TVornDCLctoAtivDiferenc: read-only grid of the activity detail of journal entries
// (LCTOATIVDIFERENC), showing whether each row was split automatically or typed.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCLctoAtivDiferenc : public TnDMClientDataSet
{
public:
    TVornDCLctoAtivDiferenc();
    static Nutilform::TnClassInfo InfoClasse();
    int PegarTipoObjeto() override { return ntoConsulta; }
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
