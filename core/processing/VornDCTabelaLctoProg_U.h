// Consultation of a programmed-entry table (templates, their lines, their cost-centre
// percentages): a plain grid of the register's columns, key and selection, without change log.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCTabelaLctoProg : public TnDMClientDataSet
{
public:
    // `cadastro`: its register; the menu action sits under `categoria` with the register's caption.
    TVornDCTabelaLctoProg(TnDescricaoCadastro descricao, const QString& cadastro, const QString& categoria);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    int PegarTipoObjeto() override { return ntoConsulta; }
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
