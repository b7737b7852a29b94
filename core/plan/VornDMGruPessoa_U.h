// Register of the client/supplier groups (GRUPESSOA): each group fixes a range of client and a
// range of supplier account numbers; the two ranges never overlap, and a new group reserves
// one client and one supplier number for every person of the person register.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMGruPessoa : public TnDMClientDataSet
{
public:
    TVornDMGruPessoa();

    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                           TUpdateKind tipo) override;

private:
    void ValidarIntervalos();
    void ValidarReservadas();
};
