// Register of cost centres.
#include "costcentre/VornDMCentroCusto_U.h"

#include "costcentre/HostCentroCusto_U.h"
#include "costcentre/WoconstsCentroCusto_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/Wosfuncoes_U.h"

namespace {
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kCodigo = QStringLiteral("CODIGOCENTROCUSTO");
const QString kTipo = QStringLiteral("TIPOCENTROCUSTO");
const QString kClassif = QStringLiteral("CLASSIFCENTROCUSTO");
} // namespace

TnDescricaoCadastro TVornDMCentroCusto::DescricaoCentroCusto()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CENTROCUSTO");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOCENTROCUSTO");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOCENTROCUSTO");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido(),
        TnCampoCadastro("CODIGOCENTROCUSTO", ftLargeint, 0, "Código").Requerido().AutoNumerar()
            .Dicionario("CODIGOCENTROCUSTO")
            .Restricao("CODIGOCENTROCUSTO > 0 AND CODIGOCENTROCUSTO < 10000000000",
                       QStringLiteral("Código do centro  de custo inválido!")),
        TnCampoCadastro("TIPOCENTROCUSTO", ftSmallint, 0, "Tipo").Requerido().Itens(QStringLiteral("Sintético=1;Analítico=2")),
        TnCampoCadastro("CLASSIFCENTROCUSTO", ftString, 30, QStringLiteral("Classificação")).Requerido()
            .CaracteresValidos(QStringLiteral("0123456789.")),
        TnCampoCadastro("DESCRCENTROCUSTO", ftString, 50, QStringLiteral("Descrição")).Requerido(),
        TnCampoCadastro("APELIDOCENTROCUSTO", ftString, 30, "Apelido").Oculto(),
    };
    return d;
}

TVornDMCentroCusto::TVornDMCentroCusto()
{
    Descricao = DescricaoCentroCusto();
    Descricao.caption = QStringLiteral("Centro de Custos");
    Descricao.cadCons = QStringLiteral("TVornDCCentroCusto");
    Descricao.relatorios = {QStringLiteral("VornRRCentroCusto")};
    Menus = {
        {QStringLiteral("01 Cadastros\\07 Centro de Custos"), QStringLiteral("Centro de Custos"), 10, 121},
        {QStringLiteral("01 Cadastros\\090 Contábeis"), QStringLiteral("Centro de Custos"), 22, 121, true},
        {QStringLiteral("01 Cadastros\\01 Centro de Custos"), QStringLiteral("Centro de Custos"), 1, 121, true},
    };
    nClassification.Classificacao = QStringLiteral("ClassifCentroCusto");
    nClassification.TipoConta = QStringLiteral("TipoCentroCusto");
    nClassification.ChaveEstrangeira = QStringLiteral("CodigoEmpresa");
    nClassification.ChaveLocal = QStringLiteral("CodigoCentroCusto");
    nClassification.NomeTabela = QStringLiteral("CentroCusto");
    nClassification.PrimeiroNivel1 = true;
    nClassification.PrimeiroNivelAnalitico = false;
    // the cost centres answer with the host's standard hierarchy texts
    Wosfuncoes_u::ConfigurarMsgClassification(nClassification);
    AddComponent<TnClassification>(QStringLiteral("nClassification"), &nClassification);
}

void TVornDMCentroCusto::DescreverClasse(Nutilform::TnClassInfo& info)
{
    TVornCadastroCentroCusto::DescreverClasse(info);
    info.propriedades.push_back({QStringLiteral("MascGrupos"),
                                 [](TnDM& dm) { return QVariant(static_cast<TVornDMCentroCusto&>(dm).MascGrupos()); }, {}});
}

void TVornDMCentroCusto::AfterConstruction()
{
    TVornCadastroCentroCusto::AfterConstruction();
    Campo(kClassif)->OnSetText = [this](TField* f, const QString& texto) {
        const QString mascara = MascaraGrupo(Nutil::GrupoClassificacao(texto));
        f->SetValue(mascara.isEmpty() ? texto : Nutil::FormatarClassificacao(mascara, texto));
    };
}

void TVornDMCentroCusto::LimparCache()
{
    TVornCadastroCentroCusto::LimparCache();
    m_empresaMascaras = -1;
    m_mascaras.clear();
}

QStringList TVornDMCentroCusto::MascGrupos()
{
    const int empresa = EmpresaDaLinha();
    if (empresa != m_empresaMascaras) {
        m_mascaras = UsaCentroCusto() ? VornCentroCusto::MascarasGrupos(empresa) : QStringList();
        m_empresaMascaras = empresa;
    }
    return m_mascaras;
}

QString TVornDMCentroCusto::MascaraGrupo(int n)
{
    const QStringList m = MascGrupos();
    return n >= 1 && n <= m.size() ? m.at(n - 1) : QString();
}

QString TVornDMCentroCusto::ClassifContaDoKeyUp(int tecla, const QString& texto)
{
    return Nutilmascara::ControlarDigitoClassificacao(tecla, texto, MascaraGrupo(Nutil::GrupoClassificacao(texto)));
}

void TVornDMCentroCusto::DepoisConfigurar(Nutilform::TnForm* form)
{
    TVornCadastroCentroCusto::DepoisConfigurar(form);
    if (form)
        form->CriarDetalheEmPage(QStringLiteral("TVornDMCentroCustoIdioma"), QStringLiteral("CODIGOEMPRESA;CODIGOCENTROCUSTO"),
                                 QStringLiteral("Idiomas"));
}

void TVornDMCentroCusto::Refresh()
{
    TVornCadastroCentroCusto::Refresh();
    nClassification.Refresh();
}

void TVornDMCentroCusto::nClientDataSetBeforeOpen(TnClientDataSet*) { LimparCache(); }

void TVornDMCentroCusto::FiltrarClassificacao()
{
    nClassification.SetConnection(&ConexaoHost());
    nClassification.SetFieldFiltro(QStringLiteral("CodigoEmpresa"));
    nClassification.SetValorFiltro(EmpresaDaLinha());
}

void TVornDMCentroCusto::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    ds->FieldByName(kClassif)->ValidChars = QStringLiteral("0123456789.");
    FiltrarClassificacao();
}

void TVornDMCentroCusto::ValidarDado()
{
    NumerarChave();
    TVornCadastroCentroCusto::ValidarDado();
    const int empresa = Campo(kEmpresa)->AsInteger();
    if (!VornCentroCusto::UsaCentroCusto(empresa))
        throw EnField(kCodigo, Woconsts::VornSEmpresaNaoUsaCentroCusto());
    const QStringList mascaras = VornCentroCusto::MascarasGrupos(empresa);
    if (mascaras.isEmpty() || mascaras.first().isEmpty())
        throw EnField(kClassif, Woconsts::VornSFaltaConfigCentroCusto());
    // headless writers pass here as the screen does: digits and dots on the group's mask
    const QString classif = Campo(kClassif)->AsString().trimmed();
    if (Nutil::GrupoClassificacaoEstrito(classif) < 0)
        throw EnField(kClassif, WoconstsCentroCusto::ClassificacaoSemGrupo());
    const QString mascara = VornCentroCusto::MascaraDoGrupo(mascaras, classif);
    if (!VornCentroCusto::ClassificacaoNaMascara(classif, mascara))
        throw EnField(kClassif, Format(WoconstsCentroCusto::ClassificacaoForaMascara(), {classif, mascara}));
    // a centre that entries or rules point to stays analytic
    if (nClientDataSet->State() == dsEdit && Campo(kTipo)->AsInteger() == 1 && Campo(kTipo)->OldValue().toInt() == 2
        && VornCentroCusto::CentroEmUso(empresa, Campo(kCodigo)->AsLargeInt()))
        throw EnField(kTipo, WoconstsCentroCusto::CentroEmUsoSintetico());
}

void TVornDMCentroCusto::nClientDataSetBeforePost(TnClientDataSet* ds)
{
    FiltrarClassificacao();
    const QString classif = ds->FieldByName(kClassif)->AsString().trimmed();
    const int nivel = ds->FieldByName(kTipo)->AsInteger() - 1;
    const QVariant empresa = ds->FieldByName(kEmpresa)->Value();
    nClassification.ChecarGravacao(ds->State() == dsInsert, classif, nivel, empresa, ds->FieldByName(kCodigo)->Value(), kClassif);
}

void TVornDMCentroCusto::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    nClassification.Adicionar(ds->FieldByName(kClassif)->AsString().trimmed(), ds->FieldByName(kCodigo)->Value(),
                              ds->FieldByName(kTipo)->AsInteger());
}

void TVornDMCentroCusto::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // refusals come before the confirmation
    FiltrarClassificacao();
    const QVariant codigo = ds->FieldByName(kCodigo)->Value();
    if (VornCentroCusto::CentroEmUso(ds->FieldByName(kEmpresa)->AsInteger(), codigo.toLongLong()))
        throw EnField(kCodigo, WoconstsCentroCusto::CentroEmUsoExcluir());
    try {
        nClassification.CheckDelete({ds->FieldByName(kEmpresa)->Value(), codigo});
    } catch (const Exception& e) {
        throw EnField(kClassif, e.Message());
    }
    TVornCadastroCentroCusto::nClientDataSetBeforeDelete(ds);
    nClassification.SincroDeletar(codigo);
}

void TVornDMCentroCusto::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                            TUpdateKind tipo, bool& aplicado)
{
    TVornCadastroCentroCusto::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
    if (tipo != ukDelete)
        return;
    TField* empresa = delta->FindField(kEmpresa);
    TField* codigo = delta->FindField(kCodigo);
    if (!empresa || !codigo || empresa->Value().isNull() || codigo->Value().isNull())
        return;
    Nutildb::ExecutarSQLDireto(QStringLiteral("delete from CENTROCUSTOIDIOMA where CODIGOEMPRESA = :e and CODIGOCENTROCUSTO = :c"),
                               {{QStringLiteral("e"), empresa->Value()}, {QStringLiteral("c"), codigo->Value()}});
}
