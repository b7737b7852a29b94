// Group trial balance: the factory.
#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteFactory_U.h"

#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteDataSetSaldo_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteProcessarSaldo_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado_U.h"

using namespace grupobalancete;

// Gives callers the steps of the trial balance as interfaces, each call returning a new object
// from that class's own New. The processing step uses it in turn to get the consolidated balances
// and one result dataset per company code, so neither side has to include the other's concrete
// classes.
std::shared_ptr<IConsultaBalanceteFactory> TnGrupoEmpresaConsultaBalanceteFactory::New()
{
    return std::make_shared<TnGrupoEmpresaConsultaBalanceteFactory>();
}

std::shared_ptr<IGerarSaldoBalancete> TnGrupoEmpresaConsultaBalanceteFactory::GerarSaldoBalancete()
{
    return TnGrupoEmpresaConsultaBalanceteProcessarSaldo::New();
}

std::shared_ptr<IDataSetSaldo> TnGrupoEmpresaConsultaBalanceteFactory::DataSetSaldo()
{
    return TnGrupoEmpresaConsultaBalanceteDataSetSaldo::New();
}

std::shared_ptr<ISaldoPlanoConsolidado> TnGrupoEmpresaConsultaBalanceteFactory::GerarSaldoPlanoConsolidado()
{
    return TnGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado::New();
}
