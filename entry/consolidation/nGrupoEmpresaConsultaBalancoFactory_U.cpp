// Group balance sheet: the factory.
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoFactory_U.h"

#include "entry/consolidation/nGrupoEmpresaConsultaBalancoDataSetModDuasColunas_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoDataSetModPadrao_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoModeloDuasColunas_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoProcessarSaldo_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado_U.h"

using namespace grupobalanco;

// Creates the steps of the balance sheet query, each call forwarding to the New of one concrete
// class. The processing step itself comes back here for a balance step per date, a dataset per
// company and, when that model is chosen, the two-column layout. The factory keeps no state, so a
// fresh one can be made for a single call.
std::shared_ptr<IConsultaBalancoFactory> TnGrupoEmpresaConsultaBalancoFactory::New()
{
    return std::make_shared<TnGrupoEmpresaConsultaBalancoFactory>();
}

std::shared_ptr<IDataSetSaldo> TnGrupoEmpresaConsultaBalancoFactory::DataSetSaldoModeloPadrao(const std::vector<QDate>& datas)
{
    return TnGrupoEmpresaConsultaBalancoDataSetModPadrao::New(datas);
}

std::shared_ptr<IDataSetSaldo> TnGrupoEmpresaConsultaBalancoFactory::DataSetSaldoModeloDuasColunas(const std::vector<QDate>& datas)
{
    return TnGrupoEmpresaConsultaBalancoDataSetModDuasColunas::New(datas);
}

std::shared_ptr<IProcessarSaldoBalanco> TnGrupoEmpresaConsultaBalancoFactory::ProcessarSaldoBalanco()
{
    return TnGrupoEmpresaConsultaBalancoProcessarSaldo::New();
}

std::shared_ptr<ISaldoPlanoConsolidado> TnGrupoEmpresaConsultaBalancoFactory::SaldoPlanoConsolidado()
{
    // The step is handed out unconfigured: DefinirConfig has to be called before Executar, which
    // reads the group, company, language and currency from it.
    return TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado::New();
}

std::shared_ptr<IModeloDuasColunas> TnGrupoEmpresaConsultaBalancoFactory::ModeloDuasColunas(const TConsultaBalancoConfig& config)
{
    // The step copies the configuration, so later changes to the caller's copy do not reach it.
    return TnGrupoEmpresaConsultaBalancoModeloDuasColunas::New(config);
}
