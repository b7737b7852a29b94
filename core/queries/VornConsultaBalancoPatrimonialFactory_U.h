// Balance sheet: the factory of the pipeline's stages; each operation makes a new stage and
// initialises it with the parameter record.
#pragma once

#include "core/queries/VornConsultaBalancoPatrimonialInterfaces_U.h"

namespace queries::patrimonial {

class TVornConsultaBalancoPatrimonialFactory : public IConsultaBalancoPatrimonialFactory
{
public:
    static std::shared_ptr<IConsultaBalancoPatrimonialFactory> New();
    std::shared_ptr<IGerarSaldoPatrimonial> GerarSaldoPatrimonial(TnParametroConf param) override;
    std::shared_ptr<IDataSetSaldo> DataSetSaldo(TnParametroConf param) override;
    std::shared_ptr<IDataSetSaldo> DataSetSaldoPadrao(TnParametroConf param) override;
    std::shared_ptr<ISaldoPlanoIndividual> GerarSaldoPlanoIndividual(TnParametroConf param) override;
    std::shared_ptr<IModeloDuasColunas> SaldoModeloDuasColunas(TnParametroConf param) override;
};

} // namespace queries::patrimonial
