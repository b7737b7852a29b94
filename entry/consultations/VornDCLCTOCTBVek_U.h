// Consultation of the journal entries that came from the document service (those carrying
// the service's IDVEK).
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCLCTOCTBVek : public TnDMClientDataSet
{
public:
    TVornDCLCTOCTBVek();
    static Nutilform::TnClassInfo InfoClasse();
    int PegarTipoObjeto() override { return ntoConsulta; }

protected:
    void AfterConstruction() override;
};
