// Group trial balance: the result dataset of a company or of the group, with its labels, the
// money display, the bold light-green synthetic rows and a read-only grid.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalanceteInterfaces_U.h"

class TnGrupoEmpresaConsultaBalanceteDataSetSaldo : public grupobalancete::IDataSetSaldo
{
public:
    static std::shared_ptr<grupobalancete::IDataSetSaldo> New();
    std::shared_ptr<TnClientDataSet> CriarDataSet() override;
    void Configurar(TnClientDataSet& ds) override;

private:
    std::shared_ptr<TnClientDataSet> cdsSaldo;
};
