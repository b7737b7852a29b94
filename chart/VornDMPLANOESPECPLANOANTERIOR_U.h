// Read-only register of the previous chart's accounts an account replaces, with their balances
// (PLANOESPECPLANOANTERIOR, bookkeeping record I157). The rows are written by the chart
// register's classification changes and by imports; this page only shows them.
// Class: TVornDMPLANOESPECPLANOANTERIOR.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPLANOESPECPLANOANTERIOR : public TnDMClientDataSet
{
public:
    TVornDMPLANOESPECPLANOANTERIOR();

    // Fields shared with the consultation companion.
    static std::vector<TnCampoCadastro> CamposPlanoAnterior();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // No insert or delete on the form; the rows do not change.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void nClientDataSetBeforeInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforeEdit(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
};
