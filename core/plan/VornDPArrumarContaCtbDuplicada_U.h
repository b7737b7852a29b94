// Merge of duplicated analytic accounts: analytic accounts of a company's chart that share a
// description under one classification are merged into the one the user keeps; the others'
// opening balances, entries and every record bound to them move onto it, and they are deleted.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QList>
#include <QString>
#include <memory>

class TnClientDataSetMem;

class TVornDPArrumarContaCtbDuplicada : public TnDMPowerParam
{
public:
    TVornDPArrumarContaCtbDuplicada();
    ~TVornDPArrumarContaCtbDuplicada() override;

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void Executar() override;

    // The candidates of the last run, as the choice shows them: CONTACTB, DESCRCONTA,
    // CLASSIFCONTA and Origem.
    TnClientDataSet* Candidatos() const;

private:
    int Empresa();
    void CarregarCandidatos(int empresa);
    void MarcarReservadas(int empresa);
    // The kept account, 0 when none was chosen.
    qint64 EscolherConta();
    void Juntar(int empresa, qint64 mantida, const QList<qint64>& contas);

    std::unique_ptr<TnClientDataSetMem> m_candidatos;
};
