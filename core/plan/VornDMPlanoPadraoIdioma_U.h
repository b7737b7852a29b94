// Register of a standard account's description in other languages (PLANOPADRAOIDIOMA): one
// description per account and language of the language register, copied to the companies'
// plans by the propagation; a language in use cannot be deleted.
// Class: TVornDMPlanoPadraoIdioma.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoPadraoIdioma : public TnDMClientDataSet
{
public:
    TVornDMPlanoPadraoIdioma();
    // Table, key and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoIdioma();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
