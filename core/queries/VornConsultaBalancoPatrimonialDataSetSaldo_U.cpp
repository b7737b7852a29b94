// Balance sheet, standard layout: fields, labels, formats, style and header bands.
#include "core/queries/VornConsultaBalancoPatrimonialDataSetSaldo_U.h"

#include "core/queries/VornConsultaBalancoPatrimonialFuncoes_U.h"

#include "host/data/NConfigGrid_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QScopeGuard>

namespace queries::patrimonial {

namespace {
// Defines the thirteen fields of a side once, in a table, and derives from it the dataset, the
// labels and the header of the standard layout. CriarDataSet makes the dataset, has DefinirCampos
// add and index the fields, then has SetarDefinicaoFields label and style them; Inicializar must
// come first, since the labels use the stored record. The static routines take a field prefix or
// band names, so the two-column layout reuses them without an instance of this class.
const QString kFormatoValor = QStringLiteral("#,##0.00;(#,##0.00);#,##0.00");

// One row of the field table. The size counts for the fields that are not ftFMTBcd;
// AdicionarCampos passes its own literals for those, so changing their size in the table has no
// effect.
struct Campo
{
    const char* nome;
    TFieldType tipo;
    int tamanho;
    const char* label;
};
// The thirteen fields of a side, in order (the value labels carry the dates).
const Campo kCampos[] = {
    {"Filtros", ftString, 500, ""},
    {"CodigoEstab", ftFloat, 0, ""},
    {"Filial", ftString, 10, "Filial"},
    {"RelacionarFilial", ftInteger, 0, ""},
    {"CodigoConta", ftString, 50, "Conta Contábil"},
    {"TipoConta", ftString, 10, "S/A"},
    {"ClassifConta", ftString, 50, "Classificação Contábil"},
    {"DescrConta", ftString, 500, "Descrição da Conta Contábil"},
    {"CodigoCentroCusto", ftInteger, 0, "Centro de Custo"},
    {"DescrCentroCusto", ftString, 50, "Descrição"},
    {"SaldoAnterior", ftFMTBcd, 2, ""},
    {"CONTACTB", ftString, 50, ""},
    {"SaldoAtual", ftFMTBcd, 2, ""},
};
} // namespace

std::shared_ptr<IDataSetSaldo> TVornConsultaBalancoPatrimonialDataSetSaldo::New()
{
    return std::make_shared<TVornConsultaBalancoPatrimonialDataSetSaldo>();
}

std::shared_ptr<IDataSetSaldo> TVornConsultaBalancoPatrimonialDataSetSaldo::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

// Adds the fields in table order, each name preceded by the prefix: "Ativo" and "SaldoAtual" give
// "AtivoSaldoAtual". An empty prefix gives the plain names.
void TVornConsultaBalancoPatrimonialDataSetSaldo::AdicionarCampos(TnClientDataSet& ds, const QString& prefixo)
{
    for (const Campo& c : kCampos) {
        const QString nome = prefixo + QLatin1String(c.nome);
        if (c.tipo == ftFMTBcd)
            ds.AddField(nome, c.tipo, 2, false, 18);
        else
            ds.AddField(nome, c.tipo, c.tamanho);
    }
}

// The order matters: DefinirCampos works on FDataSet, and SetarDefinicaoFields can only find
// fields that were already added.
std::shared_ptr<TnClientDataSet> TVornConsultaBalancoPatrimonialDataSetSaldo::CriarDataSet(const QString& codigoEmpresa)
{
    FDataSet = std::make_shared<TnClientDataSetMem>(QStringLiteral("Cds") + codigoEmpresa);
    DefinirCampos();
    SetarDefinicaoFields(*FDataSet);
    return FDataSet;
}

// Meant to run once per dataset, from CriarDataSet; a second call would add the same fields again.
void TVornConsultaBalancoPatrimonialDataSetSaldo::DefinirCampos()
{
    AdicionarCampos(*FDataSet, QString());
    FDataSet->CreateDataSet();
    FDataSet->SetLogChanges(false);
    // Rows sort by classification first; account type, description and CONTACTB only settle ties.
    FDataSet->SetIndexFieldNames(IndiceResultado());
}

// Looks each field up by prefixed name and skips those the dataset lacks.
void TVornConsultaBalancoPatrimonialDataSetSaldo::DefinirLado(TnClientDataSet& ds, const QString& prefixo,
                                                              const TnParametroConf& param)
{
    for (const Campo& c : kCampos)
        if (TField* f = ds.FindField(prefixo + QLatin1String(c.nome)))
            f->DisplayLabel = QString::fromUtf8(c.label);
    // Has to follow the loop above, which gives both balance fields the empty label of the table.
    // With DataBase on 31 December 2023, SaldoAtual becomes "Saldo em 31/12/2023".
    for (const auto& [nome, data] : {std::pair{"SaldoAnterior", param.DataBaseAnterior}, std::pair{"SaldoAtual", param.DataBase}})
        if (TField* f = ds.FindField(prefixo + QLatin1String(nome))) {
            f->DisplayLabel = CaptionSaldoEm(data);
            f->DisplayFormat = kFormatoValor;
            f->Dicionario = QStringLiteral("DICVALORCONTABIL");
        }
    if (TField* f = ds.FindField(prefixo + QStringLiteral("Filtros")))
        f->Visible = false;
}

// Adds to DefinirLado what only the standard layout has: two more hidden fields and the style of
// the synthetic accounts.
void TVornConsultaBalancoPatrimonialDataSetSaldo::SetarDefinicaoFields(TnClientDataSet& ds)
{
    DefinirLado(ds, QString(), FParam);
    for (const char* oculto : {"CodigoEstab", "RelacionarFilial"})
        if (TField* f = ds.FindField(QLatin1String(oculto)))
            f->Visible = false;
    // Earlier styles are dropped first, so a repeated call does not pile them up. The style then
    // depends on TipoConta holding "S".
    Nutilestilo::LimparEstilos(ds);
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("TipoConta"));
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("S"), Nutilestilo::EstiloFonte(QStringLiteral("Tahoma"), 8, true, -1, Nutilestilo::clVerdeClaro));
}

// Builds two chains in which each band is the child of the one before: company, CNPJ, title on the
// left; emission, base year, user on the right. Callers hang their field bands on the last link of
// each chain.
std::pair<TnGridBand*, TnGridBand*> TVornConsultaBalancoPatrimonialDataSetSaldo::Cabecalho(
    TnClientDataSet& ds, const TnParametroConf& param, const QString& periodo, const QString& usuario,
    const QString& usuarioVazio)
{
    TnGridBands& bandas = Nutilgrid::GridBands(ds);
    bool ok = false;
    // The branch filter may hold more than one number. Only text that is a single integer is used:
    // " 2 " gives branch 2, while "1,3" or an empty filter falls back to branch 1.
    int estab = param.CodigoEstab.trimmed().toInt(&ok);
    if (!ok)
        estab = 1;
    const TDadosEmpresa dados = TVornConsultaBalancoPatrimonialFuncoes::GetDadosEmpresa(param.CodigoEmpresa.toInt(), estab);
    TnGridBand* empresa = bandas.Add(QStringLiteral("Empresa"), param.CodigoEmpresa + QStringLiteral(" - ") + dados.NomeEmpresa,
                                     nullptr, true);
    TnGridBand* cnpj = bandas.Add(QStringLiteral("CNPJ"), QStringLiteral("CNPJ: ") + dados.InscrFederal, empresa);
    TnGridBand* titulo = bandas.Add(QStringLiteral("BalancoPatrimonial"), QStringLiteral("BALANÇO PATRIMONIAL"), cnpj);
    titulo->Atributo = abNormal;

    TnGridBand* emissao = bandas.Add(QStringLiteral("Emissao"),
                                     QStringLiteral("Emissão: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    TnGridBand* ano = bandas.Add(periodo, QStringLiteral("Ano Base: ") + param.DataBase.toString(QStringLiteral("MM/yyyy")),
                                 emissao);
    // The band exists even when the user is not to be shown, because the right block's columns
    // hang from it; the caption is then the caller's filler text.
    TnGridBand* usu = bandas.Add(usuario, param.DemonstrarUsuario ? Nutilsessao::NomeUsuario() : usuarioVazio, ano);
    for (TnGridBand* b : {emissao, ano, usu})
        b->Atributo = abInformacao;
    return {titulo, usu};
}

void TVornConsultaBalancoPatrimonialDataSetSaldo::ConfigurarBandsCalculadas(TnClientDataSet& ds, const TnParametroConf& param)
{
    // Clearing first keeps a second call from doubling the header.
    Nutilgrid::GridBands(ds).Clear();
    // Delays the grid update until the bands below are in place, whichever way the method ends.
    auto fim = qScopeGuard([&] { Nutilgrid::AtualizarBandasGrid(ds); });
    auto [esquerda, direita] = Cabecalho(ds, param, QStringLiteral("Periodo"), QStringLiteral("Usuario"), QStringLiteral("  "));
    for (const char* campo : {"Filial", "TipoConta", "ClassifConta", "CodigoConta", "DescrConta"})
        TVornConsultaBalancoPatrimonialFuncoes::AddChildBands(esquerda, QLatin1String(campo));
    // The SaldoAnterior field is in the dataset either way; only its band depends on the flag.
    if (param.IncluirSaldoAnterior)
        TVornConsultaBalancoPatrimonialFuncoes::AddChildBands(direita, QStringLiteral("SaldoAnterior"));
    TVornConsultaBalancoPatrimonialFuncoes::AddChildBands(direita, QStringLiteral("SaldoAtual"));
}

} // namespace queries::patrimonial
