// Balance sheet: the balances of a company's chart on the base date (and on the previous base
// date as the engine's previous balance), from the accounting balance engine created by name.
#pragma once

#include "core/queries/VornConsultaBalancoPatrimonialInterfaces_U.h"

class TnDMPowerParam;

namespace queries::patrimonial {

class TVornConsultaBalancoPatrimonialSaldoPlanoIndividual
    : public ISaldoPlanoIndividual,
      public std::enable_shared_from_this<TVornConsultaBalancoPatrimonialSaldoPlanoIndividual>
{
public:
    static std::shared_ptr<ISaldoPlanoIndividual> New();
    ~TVornConsultaBalancoPatrimonialSaldoPlanoIndividual() override;
    std::shared_ptr<ISaldoPlanoIndividual> Inicializar(const TnParametroConf& param) override;
    std::unique_ptr<TnDicionarioDataSet> Executar(const QDate& dataInicial, const QDate& dataBase) override;

    static inline const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
    static inline const QString kSufixo = QStringLiteral("ConsultaPatrimonial");
    // The engine's first day: the day after the previous base date, or 01/01/0001 (every
    // entry before the base date) when no previous balance is asked for.
    static QString DataInicialMotor(const TnParametroConf& param);

private:
    TnParametroConf FParam;
    TnDMPowerParam* FMotor = nullptr;
};

} // namespace queries::patrimonial
