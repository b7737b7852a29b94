// Income statement: the stages of its pipeline behind their interfaces. A stage is
// reference-counted and lives while someone holds it; Inicializar copies the parameter record
// into it and answers the stage itself, so calls chain.
#pragma once

#include "core/queries/VornConsultaDREConfig_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <functional>
#include <memory>

namespace queries::dre {

// Progress texts of the processing stage, passed on to the process's progress frame.
using TAtualizaProgresso = std::function<void(const QString& _ATexto)>;

class IDataSetSaldo
{
public:
    virtual ~IDataSetSaldo() = default;
    virtual std::shared_ptr<IDataSetSaldo> Inicializar(const TnParametroConf& param) = 0;
    // A new open result dataset with its fields, index and descriptions.
    virtual std::shared_ptr<TnClientDataSet> CriarDataSet() = 0;
    virtual void DefinirCampos(TnClientDataSet& ds) = 0;
    // Labels, visibility, formats and the row style of the result fields on `ds`.
    virtual void SetarDefinicaoFields(TnClientDataSet& ds) = 0;
};

// Statement balances of the period: one entry (the period's start as "mmyyyy"), owned by the map.
class ISaldoDRE
{
public:
    virtual ~ISaldoDRE() = default;
    virtual std::shared_ptr<ISaldoDRE> Inicializar(const TnParametroConf& param) = 0;
    virtual std::unique_ptr<TnDicionarioDataSet> Executar() = 0;
};

// The same for the comparative period.
class ISaldoAnteriorDRE
{
public:
    virtual ~ISaldoAnteriorDRE() = default;
    virtual std::shared_ptr<ISaldoAnteriorDRE> Inicializar(const TnParametroConf& param) = 0;
    virtual std::unique_ptr<TnDicionarioDataSet> Executar() = 0;
};

// The company's result: one entry under the empty key, owned by the map.
class IProcessarDRE
{
public:
    virtual ~IProcessarDRE() = default;
    virtual std::shared_ptr<IProcessarDRE> Inicializar(const TnParametroConf& param) = 0;
    virtual std::shared_ptr<IProcessarDRE> AtualizarProgresso(TAtualizaProgresso callback) = 0;
    virtual std::unique_ptr<TnDicionarioDataSet> Executar() = 0;
};

class IConsultaDREFactory
{
public:
    virtual ~IConsultaDREFactory() = default;
    virtual std::shared_ptr<IDataSetSaldo> DataSetSaldo(TnParametroConf param) = 0;
    virtual std::shared_ptr<ISaldoDRE> GerarSaldoDRE(TnParametroConf param) = 0;
    virtual std::shared_ptr<ISaldoAnteriorDRE> GerarSaldoAnteriorDRE(TnParametroConf param) = 0;
    virtual std::shared_ptr<IProcessarDRE> ProcessarSaldoDRE(TnParametroConf param) = 0;
};

} // namespace queries::dre
