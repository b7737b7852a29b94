// Stages of the trial-balance pipeline, each behind its interface: the factory, the processing
// stage that cuts the period into runs and merges them, the balance stage that runs the engine
// for one run, and the dataset stage that defines and labels the result. Stages are reference
// counted (shared pointers to the interface); the last reference frees the stage.
#pragma once

#include "core/queries/VornConsultaBalanceteMovimentoConfig_U.h"

#include "host/framework/NDicionarioDataSet_U.h"

#include <functional>
#include <memory>

class TnClientDataSet;

// Progress texts reported by the stages.
using TAtualizaProgresso = std::function<void(const QString& _ATexto)>;
// Text key -> dataset.
using TnMapaDataSet = std::shared_ptr<TnDicionarioDataSet>;

class IDataSetSaldo
{
public:
    static constexpr const char* IID = "{1F771AE6-CD6F-4C8D-BA32-8F8ABD442077}";
    virtual ~IDataSetSaldo() = default;
    virtual std::shared_ptr<IDataSetSaldo> Inicializar(const TnParametroConf& param) = 0;
    // A new, empty, fully defined result dataset.
    virtual std::shared_ptr<TnClientDataSet> CriarDataSet() = 0;
    // Adds the field definitions to the stage's own dataset, creates and indexes it.
    virtual void DefinirCampos() = 0;
    // Labels, visibility, formats and the synthetic-row style on a dataset that has the fields.
    virtual void SetarDefinicaoFields(TnClientDataSet& ds) = 0;
};

class ISaldoPlanoIndividual
{
public:
    static constexpr const char* IID = "{5361238B-7321-4463-8F78-81C89DA7FFEE}";
    virtual ~ISaldoPlanoIndividual() = default;
    virtual std::shared_ptr<ISaldoPlanoIndividual> Inicializar(const TnParametroConf& param) = 0;
    // The engine's result for one run, under "company|mmyyyy" (the map does not own it).
    virtual TnMapaDataSet Executar(const QDate& ADataInicial, const QDate& ADataFinal) = 0;
};

class IGerarSaldoBalancete
{
public:
    static constexpr const char* IID = "{6C28AD66-35B0-4528-B78D-63D78A0708CC}";
    virtual ~IGerarSaldoBalancete() = default;
    virtual std::shared_ptr<IGerarSaldoBalancete> Inicializar(const TnParametroConf& param) = 0;
    virtual std::shared_ptr<IGerarSaldoBalancete> AtualizaProgresso(TAtualizaProgresso progresso) = 0;
    // The result dataset under the empty key (owned by the map).
    virtual TnMapaDataSet Executar() = 0;
};

class IConsultaBalanceteFactory
{
public:
    static constexpr const char* IID = "{6381240A-E473-49AB-8FEA-9CEB9BCFE43A}";
    virtual ~IConsultaBalanceteFactory() = default;
    virtual std::shared_ptr<IGerarSaldoBalancete> GerarSaldoBalancete(TnParametroConf param) = 0;
    virtual std::shared_ptr<IDataSetSaldo> DataSetSaldo(TnParametroConf param) = 0;
    virtual std::shared_ptr<ISaldoPlanoIndividual> GerarSaldoPlanoIndividual(TnParametroConf param) = 0;
};
