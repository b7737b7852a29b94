// Managerial closing rows (ZERAMENTOGER): per branch, cost centre and result account, the amount
// that zeroes the managerial balance on a base date. Written by the managerial closing and,
// through the standard importer, from files; the managerial balances apply them.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMZeramentoGer : public TnDMClientDataSet
{
public:
    TVornDMZeramentoGer();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString ChavePrimaria() override;
    void ValidarDado() override;
    void ConfigurarAutoValor(TnDM* sender) override;
};
