// Register of automatic apportionment rules (RATCENTROCUSTO): for an analytic account under a
// group with managerial distribution, the percentage of its entries each analytic cost centre
// receives. An account's percentages add up to at most 100 (a remainder stays unapportioned).
#pragma once

#include "costcentre/VornCadastroCentroCusto_U.h"
#include "host/core/Decimal.h"

class TVornDMRatCentroCusto : public TVornCadastroCentroCusto
{
public:
    TVornDMRatCentroCusto();
    void ValidarDado() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetAfterDelete(TnClientDataSet* ds) override;
    void nClientDataSetAfterScroll(TnClientDataSet* ds) override;
    void nClientDataSetAfterCancel(TnClientDataSet* ds) override;

    // Sum of the account's percentages without the centre `exceto` (0: none left out): the rows
    // of this register, applied or not, and the stored rows it does not hold or has deleted.
    Decimal TotalConta(int empresa, qint64 conta, qint64 exceto = 0);
    // The running-total line of the current row's account ("" when there is no account):
    // "Percentual de Rateio: <account> - <description>" and the total as "##0.00%".
    QString TextoTotal();

    // Shows the running total of the current row's account on the form (hidden without one).
    void AtualizarTotal();

    // Table, key, order and fields of RATCENTROCUSTO, shared with the consultation.
    static TnDescricaoCadastro DescricaoRatCentroCusto();

protected:
    void AfterConstruction() override;
};
