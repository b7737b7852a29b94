// Group statements query: the steps of its pipeline behind their interfaces. The consolidated
// statement balances run once per period; their lines are merged into one dataset per company
// with a value column per period, then each line's printing rule is applied.
#pragma once

#include "entry/consolidation/VornGrupoEmpConsultaDemonstConfig_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <memory>

namespace grupodemonst {

class IDataSetPlano
{
public:
    virtual ~IDataSetPlano() = default;
    // A new, open, empty query dataset for a company code (0 the group); the caller owns it.
    virtual std::shared_ptr<TnClientDataSet> CriarDataSet(int codigoEmpresa) = 0;
};

class ICarregarPlano
{
public:
    virtual ~ICarregarPlano() = default;
    // Company code -> query dataset; the dictionary owns them.
    virtual std::shared_ptr<TnDicionarioDataSet> Executar(const TConsultaDemonstConfig& config) = 0;
};

class IProcessarSaldo
{
public:
    virtual ~IProcessarSaldo() = default;
    virtual std::shared_ptr<IProcessarSaldo> DefinirConfig(const TConsultaDemonstConfig& config) = 0;
    // The statement datasets of the period (company code -> dataset), alive while this step is.
    virtual TnDicionarioDataSet* Executar(const TPeriodoSaldo& periodo) = 0;
};

class IConsultaDemonstFactory
{
public:
    virtual ~IConsultaDemonstFactory() = default;
    virtual std::shared_ptr<IDataSetPlano> DataSetPlano(const std::vector<TPeriodoSaldo>& periodos) = 0;
    virtual std::shared_ptr<ICarregarPlano> CarregarPlano() = 0;
    virtual std::shared_ptr<IProcessarSaldo> ProcessarSaldo() = 0;
};

} // namespace grupodemonst
