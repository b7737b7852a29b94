// Income statement: the factory of the pipeline's stages; each operation makes a new stage and
// initialises it with the parameter record.
#pragma once

#include "core/queries/VornConsultaDREInterfaces_U.h"

namespace queries::dre {

class TnConsultaDREFactory : public IConsultaDREFactory
{
public:
    static std::shared_ptr<IConsultaDREFactory> New();
    std::shared_ptr<IDataSetSaldo> DataSetSaldo(TnParametroConf param) override;
    std::shared_ptr<ISaldoDRE> GerarSaldoDRE(TnParametroConf param) override;
    std::shared_ptr<ISaldoAnteriorDRE> GerarSaldoAnteriorDRE(TnParametroConf param) override;
    std::shared_ptr<IProcessarDRE> ProcessarSaldoDRE(TnParametroConf param) override;
};

} // namespace queries::dre
