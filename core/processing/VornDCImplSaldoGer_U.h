// Consultation of managerial opening balances: the cost-centre split of the opening balances
// of the selected company and establishment (IMPLSALDOGER), read-only; the lookup companion of
// the managerial opening balances register.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCImplSaldoGer : public TnDMClientDataSet
{
public:
    TVornDCImplSaldoGer();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa;CodigoEstab"); }
    int PegarTipoObjeto() override { return ntoConsulta; }
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
