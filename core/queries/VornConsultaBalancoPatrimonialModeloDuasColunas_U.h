// Balance sheet: the conversion of the standard result into two columns — row n holds the
// n-th asset account (group 1) on the left and the n-th liability or equity account
// (group 2) on the right, each side in classification order.
#pragma once

#include "core/queries/VornConsultaBalancoPatrimonialInterfaces_U.h"

namespace queries::patrimonial {

class TVornConsultaBalancoPatrimonialModeloDuasColunas : public IModeloDuasColunas
{
public:
    explicit TVornConsultaBalancoPatrimonialModeloDuasColunas(const TnParametroConf& config) : FConfig(config) {}
    static std::shared_ptr<IModeloDuasColunas> New(const TnParametroConf& config);
    void ConverterDuasColunas(TnDicionarioDataSet& lista) override;

private:
    void Converter();
    TnParametroConf FConfig;
    TnClientDataSet* cdsModeloPadrao = nullptr;
    std::shared_ptr<TnClientDataSet> cdsModeloDuasColunas;
};

} // namespace queries::patrimonial
