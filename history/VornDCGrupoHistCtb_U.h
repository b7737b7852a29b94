// Consultation of groups of standard entry descriptions: the lookup of the group code.
#pragma once

#include "history/VornDCHistoricoBase_U.h"

class TVornDCGrupoHistCtb : public TVornDCHistoricoBase
{
public:
    TVornDCGrupoHistCtb();
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
