// Consultation of opening balances: the rows of IMPLSALDOCTB of the selected company and
// establishment, read-only, with an extra index on the balance date; the lookup companion of
// the opening balances register.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCImplSaldoCtb : public TnDMClientDataSet
{
public:
    TVornDCImplSaldoCtb();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa;CodigoEstab"); }
    int PegarTipoObjeto() override { return ntoConsulta; }
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOMOEDA;TipoLancamento;CONTACTB"); }
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
