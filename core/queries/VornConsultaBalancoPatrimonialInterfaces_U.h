// Balance sheet: the stages of its pipeline behind their interfaces. A stage is
// reference-counted and lives while someone holds it; Inicializar copies the parameter
// record into it and answers the stage itself, so calls chain.
#pragma once

#include "core/queries/VornConsultaBalancoPatrimonialConfig_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <functional>
#include <memory>

namespace queries::patrimonial {

// Progress texts of the stages, passed on to the process's progress frame (the same type as the
// trial balance's).
using TAtualizaProgresso = std::function<void(const QString& _ATexto)>;

class IGerarSaldoPatrimonial
{
public:
    virtual ~IGerarSaldoPatrimonial() = default;
    virtual std::shared_ptr<IGerarSaldoPatrimonial> Inicializar(const TnParametroConf& param) = 0;
    virtual std::shared_ptr<IGerarSaldoPatrimonial> AtualizaProgresso(TAtualizaProgresso callback) = 0;
    // One entry under the empty key: the company's result, owned by the map.
    virtual std::unique_ptr<TnDicionarioDataSet> Executar() = 0;
};

class ISaldoPlanoIndividual
{
public:
    virtual ~ISaldoPlanoIndividual() = default;
    virtual std::shared_ptr<ISaldoPlanoIndividual> Inicializar(const TnParametroConf& param) = 0;
    // The engine's result under "company|mmyyyy" (of `dataInicial`); the map does not own it,
    // the stage keeps it alive.
    virtual std::unique_ptr<TnDicionarioDataSet> Executar(const QDate& dataInicial, const QDate& dataBase) = 0;
};

class IDataSetSaldo
{
public:
    virtual ~IDataSetSaldo() = default;
    virtual std::shared_ptr<IDataSetSaldo> Inicializar(const TnParametroConf& param) = 0;
    // A new dataset with its fields and labels (standard: named after the company code; two
    // columns: "cdsSaldo" + the suffix).
    virtual std::shared_ptr<TnClientDataSet> CriarDataSet(const QString& texto) = 0;
    virtual void DefinirCampos() = 0;
    virtual void SetarDefinicaoFields(TnClientDataSet& ds) = 0;
    virtual void ConfigurarBandsCalculadas(TnClientDataSet& ds, const TnParametroConf& param) = 0;
};

class IModeloDuasColunas
{
public:
    virtual ~IModeloDuasColunas() = default;
    // Each standard dataset of the map replaced by its two-column form.
    virtual void ConverterDuasColunas(TnDicionarioDataSet& lista) = 0;
};

class IConsultaBalancoPatrimonialFactory
{
public:
    virtual ~IConsultaBalancoPatrimonialFactory() = default;
    virtual std::shared_ptr<IGerarSaldoPatrimonial> GerarSaldoPatrimonial(TnParametroConf param) = 0;
    // The dataset stage of the record's model.
    virtual std::shared_ptr<IDataSetSaldo> DataSetSaldo(TnParametroConf param) = 0;
    virtual std::shared_ptr<IDataSetSaldo> DataSetSaldoPadrao(TnParametroConf param) = 0;
    virtual std::shared_ptr<ISaldoPlanoIndividual> GerarSaldoPlanoIndividual(TnParametroConf param) = 0;
    virtual std::shared_ptr<IModeloDuasColunas> SaldoModeloDuasColunas(TnParametroConf param) = 0;
};

} // namespace queries::patrimonial
