// Group balance sheet, two-column model: the standard model's fields twice, assets ("Ativo")
// on the left and liabilities ("Passivo") on the right of each row.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoInterfaces_U.h"

class TnGrupoEmpresaConsultaBalancoDataSetModDuasColunas : public grupobalanco::IDataSetSaldo
{
public:
    explicit TnGrupoEmpresaConsultaBalancoDataSetModDuasColunas(const std::vector<QDate>& datas);
    static std::shared_ptr<grupobalanco::IDataSetSaldo> New(const std::vector<QDate>& datas);
    std::shared_ptr<TnClientDataSet> CriarDataSet(const QString& codigoEmpresa) override;

private:
    std::shared_ptr<TnClientDataSet> cdsBalanco;
    std::vector<QDate> FDataSaldoList;
};
