// Group balance sheet: the standard-model dataset.
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoDataSetModPadrao_U.h"

#include "host/core/Conversoes_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NEstilo_U.h"

namespace {
// Builds the empty dataset of the one-list layout. CriarDataSet defines the fields, creates the
// dataset, turns its change log off and only then sets the grid options and the row style.
// DefinirCampos and OpcoesGrade keep no state of their own and work on whatever dataset they are
// given.
const QString kFormatoValor = QStringLiteral("#,##0.00;(#,##0.00);#,##0.00");
}

TnGrupoEmpresaConsultaBalancoDataSetModPadrao::TnGrupoEmpresaConsultaBalancoDataSetModPadrao(const std::vector<QDate>& datas)
    : FDataSaldoList(VornGrupoEmpresaConsultaBalanco::DatasDasColunas(datas))
{
}

std::shared_ptr<grupobalanco::IDataSetSaldo> TnGrupoEmpresaConsultaBalancoDataSetModPadrao::New(const std::vector<QDate>& datas)
{
    return std::make_shared<TnGrupoEmpresaConsultaBalancoDataSetModPadrao>(datas);
}

void TnGrupoEmpresaConsultaBalancoDataSetModPadrao::DefinirCampos(TnClientDataSet& ds, const std::vector<QDate>& colunas,
                                                                  const QString& prefixo)
{
    // Returns the field so that a caller can go on adjusting it, as TipoConta does with its
    // display width.
    const auto campo = [&](const char* nome, TFieldType tipo, int tamanho, const char* label, bool visivel) {
        TField* f = ds.AddField(prefixo + QLatin1String(nome), tipo, tamanho);
        f->DisplayLabel = QString::fromUtf8(label);
        f->Visible = visivel;
        return f;
    };
    campo("CodigoConta", ftFloat, 0, "Conta Contábil", false);
    campo("TipoConta", ftString, 4, "S/A", true)->DisplayWidth = 4;
    // Hidden from the grid but still needed: rows are sorted by it, and the two-column layout
    // filters on it to split assets from liabilities.
    campo("ClassifConta", ftString, 30, "Classificação", false);
    campo("DescrConta", ftString, 130, "Descrição", true);
    for (const QDate& d : colunas) {
        // The processing step finds its column through the same ColunaSaldo call, so the field
        // name must keep coming from there. The type holds 18 digits, two of them decimals.
        TField* f = ds.AddField(prefixo + VornGrupoEmpresaConsultaBalanco::ColunaSaldo(d), ftFMTBcd, 2, false, 18);
        f->DisplayLabel = QStringLiteral("Saldo em ") + DateToStr(d);
        f->Dicionario = QStringLiteral("DICVALORCONTABIL");
        // The three sections serve positive, negative and zero values, so -1234.5 shows in
        // parentheses instead of with a minus sign.
        f->DisplayFormat = kFormatoValor;
    }
}

void TnGrupoEmpresaConsultaBalancoDataSetModPadrao::OpcoesGrade(TnClientDataSet& ds)
{
    // Taken by reference, so the options below change the dataset's own grid configuration.
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(ds);
    grade.Set(goGridReadOnly);
    for (TnOpcaoGrid o : {goAutoInsert, goPermiteDeletar, goExibirNavigator})
        grade.Set(o, false);
}

std::shared_ptr<TnClientDataSet> TnGrupoEmpresaConsultaBalancoDataSetModPadrao::CriarDataSet(const QString& codigoEmpresa)
{
    cdsBalanco = std::make_shared<TnClientDataSetMem>(QStringLiteral("cdsBalanco") + codigoEmpresa);
    DefinirCampos(*cdsBalanco, FDataSaldoList);
    cdsBalanco->CreateDataSet();
    cdsBalanco->SetLogChanges(false);
    OpcoesGrade(*cdsBalanco);
    Nutilestilo::SetCampoStyle(*cdsBalanco, QStringLiteral("TipoConta"));
    // The value must match the "S" that the processing step writes in TipoConta for synthetic
    // accounts; with another mark there the rows would lose their style.
    Nutilestilo::AddEstiloValor(*cdsBalanco, QStringLiteral("S"), Nutilestilo::Estilo(true, -1, Nutilestilo::clVerdeClaro));
    return cdsBalanco;
}
