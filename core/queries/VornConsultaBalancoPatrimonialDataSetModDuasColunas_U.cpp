// Balance sheet, two-column layout: fields of both sides, their labels and the header.
#include "core/queries/VornConsultaBalancoPatrimonialDataSetModDuasColunas_U.h"

#include "core/queries/VornConsultaBalancoPatrimonialDataSetSaldo_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialFuncoes_U.h"

#include "host/data/NConfigGrid_U.h"

#include <QScopeGuard>

namespace queries::patrimonial {

// Builds the empty dataset of the two-column layout and its header by running the standard
// layout's static routines once per side, with the prefixes Ativo and Passivo. Inicializar comes
// before CriarDataSet, because the value labels take their dates from the stored record.
// ConfigurarBandsCalculadas works only on the dataset and record passed to it.
std::shared_ptr<IDataSetSaldo> TVornConsultaBalancoPatrimonialDataSetModDuasColunas::New()
{
    return std::make_shared<TVornConsultaBalancoPatrimonialDataSetModDuasColunas>();
}

std::shared_ptr<IDataSetSaldo> TVornConsultaBalancoPatrimonialDataSetModDuasColunas::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

std::shared_ptr<TnClientDataSet> TVornConsultaBalancoPatrimonialDataSetModDuasColunas::CriarDataSet(const QString& sufixo)
{
    FDataSet = std::make_shared<TnClientDataSetMem>(QStringLiteral("cdsSaldo") + sufixo);
    for (const QString& lado : {kAtivo, kPassivo})
        TVornConsultaBalancoPatrimonialDataSetSaldo::AdicionarCampos(*FDataSet, lado);
    // The fields of both sides are added before the dataset is created, and labelled afterwards.
    // No index is set, unlike in the standard layout: a row pairs two unrelated accounts, so its
    // place comes from the order of insertion.
    FDataSet->CreateDataSet();
    FDataSet->SetLogChanges(false);
    DefinirCampos();
    return FDataSet;
}

void TVornConsultaBalancoPatrimonialDataSetModDuasColunas::DefinirLados(TnClientDataSet& ds, const TnParametroConf& param)
{
    for (const QString& lado : {kAtivo, kPassivo}) {
        TVornConsultaBalancoPatrimonialDataSetSaldo::DefinirLado(ds, lado, param);
        if (TField* f = ds.FindField(lado + QStringLiteral("TipoConta")))
            f->DisplayWidth = 4;
    }
}

// Only labels and formats here, whereas the standard stage also adds its fields in this method. It
// dereferences FDataSet, so CriarDataSet must have assigned it.
void TVornConsultaBalancoPatrimonialDataSetModDuasColunas::DefinirCampos()
{
    DefinirLados(*FDataSet, FParam);
}

void TVornConsultaBalancoPatrimonialDataSetModDuasColunas::ConfigurarBandsCalculadas(TnClientDataSet& ds,
                                                                                     const TnParametroConf& param)
{
    // Labels are set again because the dataset and the dates come from the caller and may differ
    // from the stored ones.
    DefinirLados(ds, param);
    Nutilgrid::GridBands(ds).Clear();
    // Runs on leaving the method, once the bands below exist, and also when an exception cuts the
    // work short.
    auto fim = qScopeGuard([&] { Nutilgrid::AtualizarBandasGrid(ds); });
    auto [esquerda, direita] = TVornConsultaBalancoPatrimonialDataSetSaldo::Cabecalho(
        ds, param, QStringLiteral("ANO"), QStringLiteral("USUARIO"), QString());
    TnGridBands& bandas = Nutilgrid::GridBands(ds);
    const std::pair<TnGridBand*, QString> lados[] = {{esquerda, kAtivo}, {direita, kPassivo}};
    for (const auto& [pai, lado] : lados) {
        // The side's band hangs below the lowest header band of its block: ATIVO under the title,
        // PASSIVO under the user.
        TnGridBand* banda = bandas.Add(lado.toUpper(), lado.toUpper(), pai);
        banda->Atributo = abPeriodo;
        for (const char* campo : {"TipoConta", "ClassifConta", "CodigoConta", "DescrConta"})
            TVornConsultaBalancoPatrimonialFuncoes::AddChildBands(banda, lado + QLatin1String(campo));
        if (param.IncluirSaldoAnterior)
            TVornConsultaBalancoPatrimonialFuncoes::AddChildBands(banda, lado + QStringLiteral("SaldoAnterior"));
        TVornConsultaBalancoPatrimonialFuncoes::AddChildBands(banda, lado + QStringLiteral("SaldoAtual"));
    }
}

} // namespace queries::patrimonial
