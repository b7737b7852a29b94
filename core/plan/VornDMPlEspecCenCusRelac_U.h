// Register of the cost centres each account of a company's plan is related to
// (PLESPECCENCUSRELAC): a relation names a cost centre of the company, once per account.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlEspecCenCusRelac : public TnDMClientDataSet
{
public:
    TVornDMPlEspecCenCusRelac();
    // Table, key, order and fields, shared with the consultation.
    static TnDescricaoCadastro DescricaoRelacao();

    void ValidarDado() override;
};
