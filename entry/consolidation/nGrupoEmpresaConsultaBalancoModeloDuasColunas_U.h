// Group balance sheet: lays each standard result out in two columns, the assets in
// classification order on the left and the liabilities beside them on the right.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoInterfaces_U.h"

class TnGrupoEmpresaConsultaBalancoModeloDuasColunas : public grupobalanco::IModeloDuasColunas
{
public:
    explicit TnGrupoEmpresaConsultaBalancoModeloDuasColunas(const TConsultaBalancoConfig& config) : FConfig(config) {}
    static std::shared_ptr<grupobalanco::IModeloDuasColunas> New(const TConsultaBalancoConfig& config);
    void Executar(TnDicionarioDataSet& lista) override;

private:
    // The standard dataset's assets and liabilities side by side in the two-column one.
    void Montar();

    TConsultaBalancoConfig FConfig;
    std::shared_ptr<TnClientDataSet> cdsModeloDuasColunas;
    TnClientDataSet* cdsModeloPadrao = nullptr;
};
