// Register of the chart's group accounts that take managerial distribution (PLESPECCENCUS):
// entries on any account whose classification lies under one of these titles are apportioned
// to cost centres.
#pragma once

#include "costcentre/VornCadastroCentroCusto_U.h"

class TVornDMPlEspecCenCus : public TVornCadastroCentroCusto
{
public:
    TVornDMPlEspecCenCus();
    void ValidarDado() override;

    // Table, key, order and fields of PLESPECCENCUS, shared with the consultation.
    static TnDescricaoCadastro DescricaoPlEspecCenCus();
};
