// Income statement: the statement balances of the period, from the statement-balance process
// created by name for the record's company (closing entries left out). The stage keeps the
// process, and with it the balances it hands out, until the stage itself goes.
#pragma once

#include "core/queries/VornConsultaDREInterfaces_U.h"

#include "host/framework/NDMPowerParam_U.h"

namespace queries::dre {

// Closing entries ("ZZ") of the record's company and branch selection between two dates.
qint64 QtdLctosZeramento(const TnParametroConf& param, const QDate& inicial, const QDate& final);

// One run of the statement-balance process over the period (or the comparative period) of the
// record; `processo` receives the instance that holds the balances. The map, under the period's
// start as "mmyyyy", does not own the dataset.
std::unique_ptr<TnDicionarioDataSet> RodarSaldoDRE(const TnParametroConf& param, bool comparativo,
                                                   std::unique_ptr<TnDMPowerParam>& processo);

class TVornConsultaDREGerarSaldo : public ISaldoDRE, public std::enable_shared_from_this<TVornConsultaDREGerarSaldo>
{
public:
    static inline const QString kProcesso = QStringLiteral("TVornDPGerarSaldoDRECtb");

    ~TVornConsultaDREGerarSaldo() override;
    std::shared_ptr<ISaldoDRE> Inicializar(const TnParametroConf& param) override;
    std::unique_ptr<TnDicionarioDataSet> Executar() override;

private:
    TnParametroConf FParam;
    std::unique_ptr<TnDMPowerParam> FProcesso;
};

} // namespace queries::dre
