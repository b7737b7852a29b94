// Group balance sheet: the consolidated balances at each date gathered into one result per
// company code (0 the group), asset and liability accounts only, one column per date; rows
// without balance removed unless asked for, then the two-column layout when chosen.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoInterfaces_U.h"

class TnGrupoEmpresaConsultaBalancoProcessarSaldo : public grupobalanco::IProcessarSaldoBalanco
{
public:
    static std::shared_ptr<grupobalanco::IProcessarSaldoBalanco> New();
    std::shared_ptr<TnDicionarioDataSet> Executar(const TConsultaBalancoConfig& config) override;

private:
    bool Passa(TnClientDataSet& ds) const;
    void RemoverContasSemSaldo(TnClientDataSet& ds);

    TConsultaBalancoConfig FConfig;
    TnClientDataSet* cdsBalanco = nullptr;
    TnClientDataSet* cdsSaldoBalanco = nullptr;
};
