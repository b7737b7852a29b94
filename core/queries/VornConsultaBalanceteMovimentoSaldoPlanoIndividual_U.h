// Balance stage of the trial balance: runs the accounting balance engine (or, for values per
// cost centre, the managerial one) by class name for one run of the period and hands over its
// result ordered by classification. The engine instance lives as long as the stage.
#pragma once

#include "core/queries/VornConsultaBalanceteMovimentoInterfaces_U.h"

#include "host/framework/NContainerDependencia_U.h"

class TnDMPowerParam;

class TVornConsultaBalanceteMovimentoSaldoPlanoIndividual
    : public TnObjetoServico,
      public ISaldoPlanoIndividual,
      public std::enable_shared_from_this<TVornConsultaBalanceteMovimentoSaldoPlanoIndividual>
{
public:
    static inline const QString kClasseSaldoCtb = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
    static inline const QString kClasseSaldoGer = QStringLiteral("TVornDPGerarSaldoGerIndividual");
    static inline const QString kSufixo = QStringLiteral("ConsultaBalancete");

    static std::shared_ptr<ISaldoPlanoIndividual> New();
    ~TVornConsultaBalanceteMovimentoSaldoPlanoIndividual() override;
    void* QueryInterface(const QString& iid) override;

    std::shared_ptr<ISaldoPlanoIndividual> Inicializar(const TnParametroConf& param) override;
    TnMapaDataSet Executar(const QDate& ADataInicial, const QDate& ADataFinal) override;

private:
    void LiberarMotor();
    TnDMPowerParam* MotorContabil(const QDate& inicial, const QDate& final);
    TnDMPowerParam* MotorGerencial(const QDate& inicial, const QDate& final);

    TnParametroConf FParam;
    TnDMPowerParam* FMotor = nullptr;
    bool FMotorGerencial = false;
};
