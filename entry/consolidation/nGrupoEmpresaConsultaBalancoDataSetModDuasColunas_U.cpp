// Group balance sheet: the two-column dataset.
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoDataSetModDuasColunas_U.h"

#include "entry/consolidation/nGrupoEmpresaConsultaBalancoDataSetModPadrao_U.h"

// Creates the empty dataset that holds an asset account and a liability account on each row. The
// constructor passes the dates through DatasDasColunas, and CriarDataSet reuses the standard
// model's field definitions and grid options, so both layouts stay alike.
TnGrupoEmpresaConsultaBalancoDataSetModDuasColunas::TnGrupoEmpresaConsultaBalancoDataSetModDuasColunas(
    const std::vector<QDate>& datas)
    : FDataSaldoList(VornGrupoEmpresaConsultaBalanco::DatasDasColunas(datas))
{
}

std::shared_ptr<grupobalanco::IDataSetSaldo> TnGrupoEmpresaConsultaBalancoDataSetModDuasColunas::New(const std::vector<QDate>& datas)
{
    return std::make_shared<TnGrupoEmpresaConsultaBalancoDataSetModDuasColunas>(datas);
}

std::shared_ptr<TnClientDataSet> TnGrupoEmpresaConsultaBalancoDataSetModDuasColunas::CriarDataSet(const QString& codigoEmpresa)
{
    cdsBalanco = std::make_shared<TnClientDataSetMem>(QStringLiteral("cdsBalanco") + codigoEmpresa);
    // The prefix keeps the two sets of names apart: with two dates each side gets six fields, from
    // AtivoCodigoConta and PassivoCodigoConta on, twelve in all.
    for (const char* lado : {"Ativo", "Passivo"})
        TnGrupoEmpresaConsultaBalancoDataSetModPadrao::DefinirCampos(*cdsBalanco, FDataSaldoList, QString::fromLatin1(lado));
    cdsBalanco->CreateDataSet();
    cdsBalanco->SetLogChanges(false);
    TnGrupoEmpresaConsultaBalancoDataSetModPadrao::OpcoesGrade(*cdsBalanco);
    return cdsBalanco;
}
