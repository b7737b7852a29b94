// Income statement: the statement balances of the comparative period, as the period's stage
// makes them.
#pragma once

#include "core/queries/VornConsultaDREInterfaces_U.h"

#include "host/framework/NDMPowerParam_U.h"

namespace queries::dre {

class TVornConsultaDREGerarSaldoAnterior : public ISaldoAnteriorDRE,
                                           public std::enable_shared_from_this<TVornConsultaDREGerarSaldoAnterior>
{
public:
    ~TVornConsultaDREGerarSaldoAnterior() override;
    std::shared_ptr<ISaldoAnteriorDRE> Inicializar(const TnParametroConf& param) override;
    std::unique_ptr<TnDicionarioDataSet> Executar() override;

private:
    TnParametroConf FParam;
    std::unique_ptr<TnDMPowerParam> FProcesso;
};

} // namespace queries::dre
