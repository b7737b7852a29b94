// Group balance sheet: the steps of its pipeline behind their interfaces. The consolidated plan
// balances run once per balance date; the steps keep the asset and liability accounts, lay one
// column per date and, in the two-column model, set liabilities beside assets.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoConfig_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <memory>

namespace grupobalanco {

class IDataSetSaldo
{
public:
    virtual ~IDataSetSaldo() = default;
    // A new, open, empty result dataset of the step's model; the caller owns it.
    virtual std::shared_ptr<TnClientDataSet> CriarDataSet(const QString& codigoEmpresa) = 0;
};

class IProcessarSaldoBalanco
{
public:
    virtual ~IProcessarSaldoBalanco() = default;
    // Company code -> result dataset (0 the group); the dictionary owns them.
    virtual std::shared_ptr<TnDicionarioDataSet> Executar(const TConsultaBalancoConfig& config) = 0;
};

class ISaldoPlanoConsolidado
{
public:
    virtual ~ISaldoPlanoConsolidado() = default;
    virtual std::shared_ptr<ISaldoPlanoConsolidado> DefinirConfig(const TConsultaBalancoConfig& config) = 0;
    // The consolidated balances at `data` (company code -> dataset), alive while this step is.
    virtual TnDicionarioDataSet* Executar(const QDate& data) = 0;
};

class IModeloDuasColunas
{
public:
    virtual ~IModeloDuasColunas() = default;
    // Every standard dataset of `lista` replaced by its two-column layout.
    virtual void Executar(TnDicionarioDataSet& lista) = 0;
};

class IConsultaBalancoFactory
{
public:
    virtual ~IConsultaBalancoFactory() = default;
    virtual std::shared_ptr<IDataSetSaldo> DataSetSaldoModeloPadrao(const std::vector<QDate>& datas) = 0;
    virtual std::shared_ptr<IDataSetSaldo> DataSetSaldoModeloDuasColunas(const std::vector<QDate>& datas) = 0;
    virtual std::shared_ptr<IProcessarSaldoBalanco> ProcessarSaldoBalanco() = 0;
    virtual std::shared_ptr<ISaldoPlanoConsolidado> SaldoPlanoConsolidado() = 0;
    virtual std::shared_ptr<IModeloDuasColunas> ModeloDuasColunas(const TConsultaBalancoConfig& config) = 0;
};

} // namespace grupobalanco
