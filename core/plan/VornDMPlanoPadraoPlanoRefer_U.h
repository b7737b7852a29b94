// Register of the links of a standard account to referential-plan accounts
// (PLANOPADRAOPLANOREFER), for the digital bookkeeping: only analytic referential accounts; an
// account may be linked to several of them, in one or more referential plans.
// Class: TVornDMPlanoPadraoPlanoRefer.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoPadraoPlanoRefer : public TnDMClientDataSet
{
public:
    TVornDMPlanoPadraoPlanoRefer();
    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoLink();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // The referential account's lookup offers analytic accounts only (outside the host import).
    QString FiltroConsulta(const QString& campo) override;
    // The referential account exists and is analytic.
    void ValidarDado() override;
};
