// Register of the referential plans (PLANOREFERENCIAL): the official charts the tax authority
// publishes, to which the companies map their accounts for the bookkeeping files. The plan's
// accounts are a detail page of its form; its mask is frozen once the plan has accounts.
// Class: TVornDMPlanoReferencial.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoReferencial : public TnDMClientDataSet
{
public:
    TVornDMPlanoReferencial();

    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoPlano();

    void ValidarDado() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
};
