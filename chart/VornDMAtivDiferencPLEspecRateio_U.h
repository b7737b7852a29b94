// Register of an account's activity apportionment (ATIVDIFERENCPLESPECRATEIO): which activities
// share the account's amounts and in what percentage, at most 100 % per account. A detail page
// of the company chart register.
// Class: TVornDMAtivDiferencPLEspecRateio.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMAtivDiferencPLEspecRateio : public TnDMClientDataSet
{
public:
    TVornDMAtivDiferencPLEspecRateio();

    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoRateio();
    // The percentage check of a row of (empresa, conta): `novo` replaces `anterior` (0 for a new
    // row) in the stored sum; an EnField on PERCENTUAL when refused.
    static void ValidarPercentual(int empresa, qint64 conta, const Decimal& novo, const Decimal& anterior, bool insercao);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ValidarDado() override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
};
