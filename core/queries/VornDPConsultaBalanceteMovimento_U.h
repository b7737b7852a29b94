// "Balancete Débito Crédito Movimento": the trial balance of one or more companies for a
// period, every account with its previous balance, debits, credits, movement and current
// balance, per branch, cost centre and month on request; one result dataset per company.
#pragma once

#include "core/queries/VornConsultaBalanceteMovimentoConfig_U.h"

#include "host/framework/NDMPowerParam_U.h"

#include <memory>

class TnDicionarioDataSet;

class TVornDPConsultaBalanceteMovimento : public TnDMPowerParam
{
public:
    static inline const QString kErroConsulta = QStringLiteral("Encontrado Problema a Executar a Consulta: ");

    TVornDPConsultaBalanceteMovimento();
    ~TVornDPConsultaBalanceteMovimento() override;

    void Executar() override;
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaBalanceteMovimento"); }
    // The result of the last company processed (nullptr before the first run); callers
    // without a screen copy it.
    TnClientDataSet* RetornaDataSet() const { return FCdsAtual.get(); }
    // Company code -> result dataset of the last run.
    const std::shared_ptr<TnDicionarioDataSet>& LstCds() const { return FLstCds; }
    // The parameter record of a company as the run fills it.
    TnParametroConf Parametros(int codigoEmpresa);
    // The message tree is shown with the result.
    void AntesConfigurar(Nutilform::TnForm* form) override;

private:
    // Drops the published result (a result frame keeps its tabs' datasets until it takes new ones).
    void LiberarResultado();
    void ExecutarEmpresa(int codigoEmpresa);
    void MontarBandas(TnClientDataSet& ds);

    TnParametroConf FParams;
    std::shared_ptr<TnDicionarioDataSet> FLstPlanoBalancete;
    std::shared_ptr<TnDicionarioDataSet> FLstCds;
    std::shared_ptr<TnClientDataSet> FCdsAtual;
};
