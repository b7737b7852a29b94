// Register of a company's activities (ATIVDIFERENC): the lines of business among which the IFRS
// options let an account's movement be split, each with its validity period, which may not
// start before the activity start of the company's IFRS option.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMAtivDiferenc : public TnDMClientDataSet
{
public:
    TVornDMAtivDiferenc();

    static QString MsgInicioAntesIFRS(const QDate& inicioAtividades);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    int PegarTipoObjeto() override { return 1; }
    QString ChavePrimaria() override;
    void ValidarDado() override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
};
