// Periods of the IFRS adoption models of a company (OPCAOIFRSMODELO): the first starts on
// the adoption date, each next one the day after the previous ends, none overlaps another.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMOpcaoIFRSModelo : public TnDMClientDataSet
{
public:
    TVornDMOpcaoIFRSModelo();
    static TnDescricaoCadastro DescricaoModelo();

    QString PegarVerificaSelecao() override { return QStringLiteral("CODIGOEMPRESA"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;DATAINICIAL"); }
    void ValidarDado() override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;

private:
    QDate FDataOpcao;
};
