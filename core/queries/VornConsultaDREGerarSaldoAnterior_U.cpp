// Income statement: the comparative period's statement balances.
#include "core/queries/VornConsultaDREGerarSaldoAnterior_U.h"

#include "core/queries/VornConsultaDREGerarSaldo_U.h"

#include "host/framework/NDMPowerParam_U.h"

namespace queries::dre {

// Produces the comparative period's balances by running the shared RodarSaldoDRE with its
// comparative flag set.
TVornConsultaDREGerarSaldoAnterior::~TVornConsultaDREGerarSaldoAnterior() = default;

std::shared_ptr<ISaldoAnteriorDRE> TVornConsultaDREGerarSaldoAnterior::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

std::unique_ptr<TnDicionarioDataSet> TVornConsultaDREGerarSaldoAnterior::Executar()
{
    // FProcesso receives the process holding the balances; a second call replaces it, which ends
    // the dataset behind an earlier map.
    return RodarSaldoDRE(FParam, true, FProcesso);
}

} // namespace queries::dre
