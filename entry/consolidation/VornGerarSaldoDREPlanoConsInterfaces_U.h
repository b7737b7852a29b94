// Consolidated statement balances: the steps of the pipeline behind their interfaces. Each
// step comes new from the factory and lives while someone holds it.
#pragma once

#include "entry/consolidation/VornGerarSaldoDREPlanoConsConfig_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <memory>

namespace saldodre {

class ICarregarEmpresas
{
public:
    virtual ~ICarregarEmpresas() = default;
    // The companies of the run (code 0 = the group), each with an empty statement dataset.
    virtual std::unique_ptr<TListaEmpresas> Executar() = 0;
};

class IProcessarPlano
{
public:
    virtual ~IProcessarPlano() = default;
    virtual void Executar(TListaEmpresas& lista) = 0;
};

class IGerarSaldoDRE
{
public:
    virtual ~IGerarSaldoDRE() = default;
    // Company code -> statement dataset (0 the group); the dictionary owns its datasets.
    virtual std::unique_ptr<TnDicionarioDataSet> Executar() = 0;
};

class ISaldoPlanoConsolidado
{
public:
    virtual ~ISaldoPlanoConsolidado() = default;
    // Runs the consolidated plan balances of the configuration.
    virtual std::shared_ptr<ISaldoPlanoConsolidado> Executar(const TConfigSaldoDRE& config) = 0;
    // A company's consolidated balances of that run; an Exception when it has none.
    virtual TnClientDataSet& DataSetSaldo(int codigoEmpresa) = 0;
};

class ISaldoDREFactory
{
public:
    virtual ~ISaldoDREFactory() = default;
    virtual std::shared_ptr<IGerarSaldoDRE> GerarSaldoDRE(const TConfigSaldoDRE& c) = 0;
    virtual std::shared_ptr<ICarregarEmpresas> CarregarEmpresas(const TConfigSaldoDRE& c) = 0;
    virtual std::shared_ptr<IProcessarPlano> CarregarPlanoDRE(const TConfigSaldoDRE& c) = 0;
    virtual std::shared_ptr<ISaldoPlanoConsolidado> SaldoPlanoConsolidado() = 0;
    virtual std::shared_ptr<IProcessarPlano> TotalizarContasTipoNormal(const TConfigSaldoDRE& c) = 0;
    virtual std::shared_ptr<IProcessarPlano> TotalizarContasTipoFormula(const TConfigSaldoDRE& c) = 0;
    virtual std::shared_ptr<IProcessarPlano> TotalizarContasTipoResultado(const TConfigSaldoDRE& c) = 0;
    virtual std::shared_ptr<IProcessarPlano> TotalizarContasNivelSintetica(const TConfigSaldoDRE& c) = 0;
};

} // namespace saldodre
