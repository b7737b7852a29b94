// Group balance sheet, standard model: one list of accounts with one balance column per date,
// synthetic rows bold on light green.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoInterfaces_U.h"

class TnGrupoEmpresaConsultaBalancoDataSetModPadrao : public grupobalanco::IDataSetSaldo
{
public:
    explicit TnGrupoEmpresaConsultaBalancoDataSetModPadrao(const std::vector<QDate>& datas);
    static std::shared_ptr<grupobalanco::IDataSetSaldo> New(const std::vector<QDate>& datas);
    std::shared_ptr<TnClientDataSet> CriarDataSet(const QString& codigoEmpresa) override;

    // The account fields and the balance columns, prefixed, labelled and formatted, on `ds`
    // (not yet created); shared with the two-column model.
    static void DefinirCampos(TnClientDataSet& ds, const std::vector<QDate>& colunas, const QString& prefixo = QString());
    // Read-only grid options of every result dataset.
    static void OpcoesGrade(TnClientDataSet& ds);

private:
    std::shared_ptr<TnClientDataSet> cdsBalanco;
    std::vector<QDate> FDataSaldoList;   // column order: latest first
};
