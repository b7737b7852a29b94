// Factory of the trial-balance pipeline.
#include "core/queries/VornConsultaBalanceteMovimentoFactory_U.h"

#include "core/queries/VornConsultaBalanceteMovimentoDataSetSaldo_U.h"
#include "core/queries/VornConsultaBalanceteMovimentoProcessarSaldo_U.h"
#include "core/queries/VornConsultaBalanceteMovimentoSaldoPlanoIndividual_U.h"

// Keeps no state and no reference to what it returns: each operation builds a stage, passes it the
// parameter record through Inicializar and hands on the pointer Inicializar gives back.
std::shared_ptr<IConsultaBalanceteFactory> TnConsultaBalanceteMovimentoFactory::New()
{
    return std::make_shared<TnConsultaBalanceteMovimentoFactory>();
}

void* TnConsultaBalanceteMovimentoFactory::QueryInterface(const QString& iid)
{
    // The cast to the interface comes before the conversion to void*: with two base classes the
    // interface part may lie at another address than `this`. An unknown iid gives null.
    return iid == QLatin1String(IConsultaBalanceteFactory::IID) ? static_cast<IConsultaBalanceteFactory*>(this) : nullptr;
}

std::shared_ptr<IGerarSaldoBalancete> TnConsultaBalanceteMovimentoFactory::GerarSaldoBalancete(TnParametroConf param)
{
    return TVornConsultaBalanceteMovimentoProcessarSaldo::New()->Inicializar(param);
}

std::shared_ptr<IDataSetSaldo> TnConsultaBalanceteMovimentoFactory::DataSetSaldo(TnParametroConf param)
{
    return TVornConsultaBalanceteMovimentoDataSetSaldo::New()->Inicializar(param);
}

std::shared_ptr<ISaldoPlanoIndividual> TnConsultaBalanceteMovimentoFactory::GerarSaldoPlanoIndividual(TnParametroConf param)
{
    return TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::New()->Inicializar(param);
}
