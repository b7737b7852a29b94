// Balance sheet: the stage factory.
#include "core/queries/VornConsultaBalancoPatrimonialFactory_U.h"

#include "core/queries/VornConsultaBalancoPatrimonialDataSetModDuasColunas_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialDataSetSaldo_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialModeloDuasColunas_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialProcessarSaldo_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialSaldoPlanoIndividual_U.h"

namespace queries::patrimonial {

// Creates the stages of the balance sheet and hands each over ready for use. It keeps no state, so
// a factory can be made for a single call, as the two-column conversion does. Most operations
// chain New and Inicializar; the pointer Inicializar returns keeps the new stage alive once the
// temporary is gone.
std::shared_ptr<IConsultaBalancoPatrimonialFactory> TVornConsultaBalancoPatrimonialFactory::New()
{
    return std::make_shared<TVornConsultaBalancoPatrimonialFactory>();
}

std::shared_ptr<IGerarSaldoPatrimonial> TVornConsultaBalancoPatrimonialFactory::GerarSaldoPatrimonial(TnParametroConf param)
{
    return TVornConsultaBalancoPatrimonialProcessarSaldo::New()->Inicializar(param);
}

// Only mbDuasColunas selects the two-column stage; any other value, such as 2, gets the standard
// one.
std::shared_ptr<IDataSetSaldo> TVornConsultaBalancoPatrimonialFactory::DataSetSaldo(TnParametroConf param)
{
    if (param.Modelo == mbDuasColunas)
        return TVornConsultaBalancoPatrimonialDataSetModDuasColunas::New()->Inicializar(param);
    return DataSetSaldoPadrao(param);
}

// Ignores Modelo, so a caller can get the standard dataset, the source of the conversion, even
// when the record asks for two columns.
std::shared_ptr<IDataSetSaldo> TVornConsultaBalancoPatrimonialFactory::DataSetSaldoPadrao(TnParametroConf param)
{
    return TVornConsultaBalancoPatrimonialDataSetSaldo::New()->Inicializar(param);
}

std::shared_ptr<ISaldoPlanoIndividual> TVornConsultaBalancoPatrimonialFactory::GerarSaldoPlanoIndividual(TnParametroConf param)
{
    return TVornConsultaBalancoPatrimonialSaldoPlanoIndividual::New()->Inicializar(param);
}

// This stage has no Inicializar; it takes the record in its constructor.
std::shared_ptr<IModeloDuasColunas> TVornConsultaBalancoPatrimonialFactory::SaldoModeloDuasColunas(TnParametroConf param)
{
    return TVornConsultaBalancoPatrimonialModeloDuasColunas::New(param);
}

} // namespace queries::patrimonial
