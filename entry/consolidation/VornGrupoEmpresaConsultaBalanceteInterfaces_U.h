// Group trial balance: the steps of its pipeline behind their interfaces. The group's chart
// balances come from the consolidated plan balances; the steps shape and filter the rows and
// add the intercompany eliminations. Steps are reference-counted.
#pragma once

#include "host/framework/NDicionarioDataSet_U.h"

#include <functional>
#include <memory>

class TnpqPowerParam;

namespace grupobalancete {

// Progress texts reported by the steps.
using TAtualizaProgresso = std::function<void(const QString& _ATexto)>;

class IDataSetSaldo
{
public:
    virtual ~IDataSetSaldo() = default;
    // A new result dataset with its fields, labels and display set; the caller owns it.
    virtual std::shared_ptr<TnClientDataSet> CriarDataSet() = 0;
    // The result fields, grid options and the synthetic-row style on `ds`, which is opened.
    virtual void Configurar(TnClientDataSet& ds) = 0;
};

class ISaldoPlanoConsolidado
{
public:
    virtual ~ISaldoPlanoConsolidado() = default;
    // Company code -> consolidated balance dataset, owned by the consolidation run, which
    // lives until this step is released.
    virtual TnDicionarioDataSet* Executar(TnpqPowerParam& params) = 0;
};

class IGerarSaldoBalancete
{
public:
    virtual ~IGerarSaldoBalancete() = default;
    virtual std::shared_ptr<IGerarSaldoBalancete> AtualizaProgresso(TAtualizaProgresso progresso) = 0;
    // Company code -> result dataset (0 the group); the dictionary owns them.
    virtual std::shared_ptr<TnDicionarioDataSet> Executar(TnpqPowerParam& params) = 0;
};

class IConsultaBalanceteFactory
{
public:
    virtual ~IConsultaBalanceteFactory() = default;
    virtual std::shared_ptr<IGerarSaldoBalancete> GerarSaldoBalancete() = 0;
    virtual std::shared_ptr<IDataSetSaldo> DataSetSaldo() = 0;
    virtual std::shared_ptr<ISaldoPlanoConsolidado> GerarSaldoPlanoConsolidado() = 0;
};

} // namespace grupobalancete
