// Balances by activity: for one company and period, the amounts the entries assigned to
// activities (LCTOATIVDIFERENC) per account and activity, optionally in another currency, each
// account's balance by the nature of its group, and the totals carried up to the synthetic
// accounts. Activities that ended before the period take no part; nothing is apportioned here.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <memory>

class TMapParams;

class TVornDPGerarSaldoCtbAtividade : public TnDMPowerParam
{
public:
    TVornDPGerarSaldoCtbAtividade();
    ~TVornDPGerarSaldoCtbAtividade() override;

    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void Executar() override;

private:
    struct Execucao;
    // The amounts of the period per account, activity and side.
    Nutildb::TnResultadoSQL AbrirSaldos(Execucao& e);
    void Totalizar(Execucao& e, TnClientDataSet& saldos);
    void Gravar(const Execucao& e);

    std::unique_ptr<TMapParams> FParametros;
};
