// Register of budget types (TIPOORCAMENTO): a code from 1 to 9999 and a description per company;
// every budget row names one, and the budget processes select rows by lists of type codes.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMTipoOrcamento : public TnDMClientDataSet
{
public:
    TVornDMTipoOrcamento();
    // Table, key, order and fields of TIPOORCAMENTO, shared with the consultation.
    static TnDescricaoCadastro DescricaoTipoOrcamento();
    // Lookup of a budget-type field of the row's company (CODIGOEMPRESA and CODIGOTIPOORCAM).
    static TLookupCadastro LookupTipo();
};
