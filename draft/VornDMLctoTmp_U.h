// Base of the temporary-entry registers: rows of one company staged under the key of their
// originating document before they become journal entries; rows brought in by an import
// are marked as imported (ORIGEMDADO 3).
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMLctoTmp : public TnDMClientDataSet
{
public:
    TVornDMLctoTmp();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;

    static constexpr int OrigemImportado = 3;
};
