// The two kinds of digital bookkeeping (centralized, decentralized) as a consultation: an
// in-memory list, the lookup of the option's bookkeeping type.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCOpcaoSpedCtbTipoEscrituracao : public TnDMClientDataSet
{
public:
    TVornDCOpcaoSpedCtbTipoEscrituracao();
    static Nutilform::TnClassInfo InfoClasse();
    int PegarTipoObjeto() override { return ntoConsulta; }
    void Refresh() override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

private:
    void CarregarTipos();
};
