// Register of the accounts reserved for each person in a client/supplier group
// (GRUPESSOACONTACTB): one client and one supplier account number per person, inside the
// group's ranges. New groups reserve them; by hand only with the integration with the old DOS system.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMGruPessoaContaCtb : public TnDMClientDataSet
{
public:
    TVornDMGruPessoaContaCtb();
    // Table, key, order and fields of GRUPESSOACONTACTB, shared with the consultation.
    static TnDescricaoCadastro DescricaoContas();

    void ValidarDado() override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;

private:
    // Asks whether to go on when the row's accounts exist in some company's chart; any answer
    // but "Sim" cancels the pending change and aborts silently.
    void ConfirmarContaUtilizada(const QVariant& cli, const QVariant& forn);
    void ValidarInclusao();
    void ValidarIntervalos();
};
