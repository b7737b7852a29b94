// Consultation of batches: read-only grid of LOTECTB with an index on the batch code.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCLoteCtb : public TnDMClientDataSet
{
public:
    TVornDCLoteCtb();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    int PegarTipoObjeto() override { return ntoConsulta; }
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"); }
};
