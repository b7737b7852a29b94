// Group balance sheet: makes each step of the pipeline anew.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoInterfaces_U.h"

// Gives callers the steps of the balance sheet query through their interfaces, so they depend on
// no concrete class. Each result is shared, and a step lives until its last holder lets go, which
// for a balance step also ends its run.
class TnGrupoEmpresaConsultaBalancoFactory : public grupobalanco::IConsultaBalancoFactory
{
public:
    static std::shared_ptr<grupobalanco::IConsultaBalancoFactory> New();
    std::shared_ptr<grupobalanco::IDataSetSaldo> DataSetSaldoModeloPadrao(const std::vector<QDate>& datas) override;
    std::shared_ptr<grupobalanco::IDataSetSaldo> DataSetSaldoModeloDuasColunas(const std::vector<QDate>& datas) override;
    std::shared_ptr<grupobalanco::IProcessarSaldoBalanco> ProcessarSaldoBalanco() override;
    std::shared_ptr<grupobalanco::ISaldoPlanoConsolidado> SaldoPlanoConsolidado() override;
    std::shared_ptr<grupobalanco::IModeloDuasColunas> ModeloDuasColunas(const TConsultaBalancoConfig& config) override;
};
