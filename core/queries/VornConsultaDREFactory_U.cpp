// Income statement: the stage factory.
#include "core/queries/VornConsultaDREFactory_U.h"

#include "core/queries/VornConsultaDREDataSet_U.h"
#include "core/queries/VornConsultaDREGerarSaldo_U.h"
#include "core/queries/VornConsultaDREGerarSaldoAnterior_U.h"
#include "core/queries/VornConsultaDREProcessarSaldo_U.h"

namespace queries::dre {

// Creates the stages of the income statement pipeline, keeping nothing between calls, so two calls
// give two independent stages behind their interfaces.
std::shared_ptr<IConsultaDREFactory> TnConsultaDREFactory::New()
{
    return std::make_shared<TnConsultaDREFactory>();
}

std::shared_ptr<IDataSetSaldo> TnConsultaDREFactory::DataSetSaldo(TnParametroConf param)
{
    // Starting from make_shared is required, as Inicializar answers shared_from_this; the returned
    // pointer keeps the stage alive once the temporary goes.
    return std::make_shared<TVornConsultaDREDataSet>()->Inicializar(param);
}

std::shared_ptr<ISaldoDRE> TnConsultaDREFactory::GerarSaldoDRE(TnParametroConf param)
{
    // The balances this stage hands out live in a process it holds, so the caller keeps the stage
    // while reading them.
    return std::make_shared<TVornConsultaDREGerarSaldo>()->Inicializar(param);
}

std::shared_ptr<ISaldoAnteriorDRE> TnConsultaDREFactory::GerarSaldoAnteriorDRE(TnParametroConf param)
{
    return std::make_shared<TVornConsultaDREGerarSaldoAnterior>()->Inicializar(param);
}

std::shared_ptr<IProcessarDRE> TnConsultaDREFactory::ProcessarSaldoDRE(TnParametroConf param)
{
    return std::make_shared<TVornConsultaDREProcessarSaldo>()->Inicializar(param);
}

} // namespace queries::dre
