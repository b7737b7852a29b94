// Account lookups of the company chart.
#include "chart/VornDCPlanoEspec_U.h"

#include "host/core/Nutil_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "posting/VornFCPlanoEspecFiltros_U.h"
#include "posting/VornFCPlanoEspec_U.h"

namespace {
constexpr int kProdutoFinanceiro = 2;

TnCampoCadastro C(const char* nome, TFieldType tipo, int tamanho, const char* caption)
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

struct AcaoLookup { const char* categoria; int indice; bool direito; bool separador; int imagem; const char* caption; };
} // namespace

QString TVornDCPlanoEspec::ExpressaoDescrConta(const QString& p)
{
    return QStringLiteral("substr(%1CLASSIFCONTA || '  ' || case %1TIPOCONTA when 1 then ' ' when 2 then '.' else ' ' end "
                          "|| '  ' || %1DESCRCONTA, 1, 90)")
        .arg(p);
}

QString TVornDCPlanoEspec::TextoExibido(const QString& descrConta, int tipoConta)
{
    if (tipoConta != 2)
        return descrConta;
    QString t = descrConta;
    const int i = t.indexOf(QLatin1String("  .  "));
    if (i >= 0)
        t.replace(i, 5, QStringLiteral("     "));
    return t;
}

TLookupCadastro TVornDCPlanoEspec::LookupConta(const QString& campo)
{
    TLookupCadastro l;
    l.Cadastro = QStringLiteral("VornDMPlanoEspec");
    l.DataSetNome = QStringLiteral("VornDCPlanoEspec");
    l.KeyFields = QStringLiteral("CODIGOEMPRESA;") + campo;
    l.LookupKeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    l.ResultField = QStringLiteral("DESCRCONTA");
    return l;
}

TVornDCPlanoEspec::TVornDCPlanoEspec() : TVornDCPlanoEspec(Variante::Plano, true) {}

TVornDCPlanoEspec::TVornDCPlanoEspec(Variante v, bool filtrarEmpresa) : m_variante(v), m_filtrarEmpresa(filtrarEmpresa)
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOESPEC");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB");
    d.selecao = filtrarEmpresa ? QStringLiteral("CodigoEmpresa") : QString();
    d.caption = QStringLiteral("Plano de Contas Específico");
    d.cadCons = QStringLiteral("TVornDMPlanoEspec");
    d.consulta = true;
    const bool comControle = v != Variante::Imobilizado;
    d.campos = {
        C("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Oculto(),
        C("CONTACTB", ftLargeint, 0, "Código da Conta"),
        C("TIPOCONTA", ftSmallint, 0, "S/A").Itens(v == Variante::Plano ? QStringLiteral("S=1;A=2") : QStringLiteral("S=1; =2")),
        // as wide as the composed text
        C("DESCRCONTA", ftString, 90, "Classificação / Descrição"),
        C("APELIDOCONTA", ftString, 30, "Apelido Conta"),
        C("CLASSIFCONTA", ftString, 30, "Classificação").Oculto(),
        C("CONTAIMOB", ftString, 1, "Controle Patrimonial").Oculto().Itens(QStringLiteral("Sim=1;Não=0;Ativo Biológico=2")),
    };
    if (comControle)
        d.campos.push_back(C("TIPOCONTROLECONTABIL", ftFixedChar, 2, "Tipo de Controle Contábil")
                               .Itens(QStringLiteral("Ambos=LN;Societário=LS;Fiscal=LF")));
    QString colunas = QStringLiteral("PE.CODIGOEMPRESA, PE.CONTACTB, PE.TIPOCONTA, %1 DESCRCONTA, PE.APELIDOCONTA, "
                                     "PE.CLASSIFCONTA, PE.CONTAIMOB")
                          .arg(ExpressaoDescrConta(QStringLiteral("PE.")));
    if (comControle)
        colunas += QStringLiteral(", PE.TIPOCONTROLECONTABIL");
    switch (v) {
    case Variante::CentroCusto:
        // accounts under an account with a cost-centre distribution
        d.select = QStringLiteral("select distinct %1 from PLANOESPEC PE join PLANOESPEC PA on PA.CODIGOEMPRESA = "
                                  "PE.CODIGOEMPRESA join PLESPECCENCUS PC on PC.CODIGOEMPRESA = PA.CODIGOEMPRESA and "
                                  "PC.CONTACTB = PA.CONTACTB where substr(PE.CLASSIFCONTA, 1, length(PA.CLASSIFCONTA)) = "
                                  "PA.CLASSIFCONTA")
                       .arg(colunas);
        break;
    case Variante::Imobilizado:
        d.select = QStringLiteral("select %1 from PLANOESPEC PE where PE.CONTAIMOB = '1'").arg(colunas);
        d.caption = QStringLiteral("Plano de Contas Específico Imobilizado");
        break;
    default:
        d.select = QStringLiteral("select %1 from PLANOESPEC PE").arg(colunas);
        break;
    }
    m_selectPadrao = d.select;
    // the chart consult forms of the posting library
    if (v == Variante::Filtro)
        SetFormConsulta<TVornFCPlanoEspecFiltros>(d, QStringLiteral("TVornFCPlanoEspecFiltros"));
    else
        SetFormConsulta<TVornFCPlanoEspec>(d, QStringLiteral("TVornFCPlanoEspec"));
}

void TVornDCPlanoEspec::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // read through the field's own dataset: consultation forms show it on their cursors
    Campo(QStringLiteral("DESCRCONTA"))->OnGetText = [](TField* f, QString& texto, bool) {
        texto = TextoExibido(f->Value().toString(), f->DataSet()->FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger());
    };
}

bool TVornDCPlanoEspec::ModoEscritorio() const
{
    return nDMPersonalizacao() && Nutil::PegarProduto() == kProdutoFinanceiro;
}

QString TVornDCPlanoEspec::PegarVerificaSelecao()
{
    if (!m_filtrarEmpresa || m_variante == Variante::CentroCusto)
        return Descricao.selecao;
    if (!nDMPersonalizacao() || ModoEscritorio())
        return QString();
    return QStringLiteral("CodigoEmpresa");
}

void TVornDCPlanoEspec::nClientDataSetBeforeOpen(TnClientDataSet*)
{
    if ((m_variante != Variante::Plano && m_variante != Variante::Filtro) || !ModoEscritorio())
        return;
    // the distinct accounts of the companies that are accounting offices: the office's company
    // where the office table names it, else the company registered under the office's CNPJ
    const bool comEmpresa = Nutildata::ColunasDaTabela(ConexaoHost(), QStringLiteral("ESCRITORIO"))
                                .contains(QStringLiteral("CODIGOEMPRESA"));
    const QString ligacao = comEmpresa
        ? QStringLiteral("ESCRITORIO E where E.CODIGOEMPRESA = PE.CODIGOEMPRESA")
        : QStringLiteral("EMPRESA EM, ESCRITORIO E where EM.CODIGOEMPRESA = PE.CODIGOEMPRESA and EM.INSCRFEDERAL = "
                         "E.INSCRFEDERAL");
    const QString escritorio = QStringLiteral("select distinct PE.CODIGOEMPRESA, PE.CONTACTB, PE.TIPOCONTA, %1 DESCRCONTA, "
                                              "PE.APELIDOCONTA, PE.CLASSIFCONTA, PE.CONTAIMOB, PE.TIPOCONTROLECONTABIL from "
                                              "PLANOESPEC PE, %2")
                                   .arg(ExpressaoDescrConta(QStringLiteral("PE.")), ligacao);
    QString sql = nSQLDataSet.CommandText();
    sql.replace(m_selectPadrao, escritorio);
    nSQLDataSet.SetCommandText(sql);
}

void TVornDCPlanoEspec::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::AntesConfigurar(form);
    // the office-wide list has no control type
    if (ModoEscritorio() && (m_variante == Variante::Plano || m_variante == Variante::Filtro))
        EdVisibleField(QStringLiteral("TIPOCONTROLECONTABIL"), false);
}

void TVornDCPlanoEspec::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form || m_variante == Variante::CentroCusto)
        return;
    TnAction* a = form->AddAcao(QStringLiteral("actListarDescricaoDetalhada"), QStringLiteral("Descrição Completa da Conta"),
                                [this](TnAction&) { ListarDescricaoDetalhada(); });
    a->Hint = QStringLiteral("Visualisar a descrição completa da conta");
    a->ShortCut = QStringLiteral("Alt+Down");
    a->ImageIndex = 23;
    a->CriarMenu = false;
    a->ControlaDireito = false;
    form->CriarToolButton(QStringLiteral("actListarDescricaoDetalhada"), QStringLiteral("Descrição Completa da Conta"),
                          a->Hint);
}

QString TVornDCPlanoEspec::TituloDescricao(const QString& conta, bool sintetica, const QString& descr,
                                           const QString& apelido)
{
    return QStringLiteral("Descrição Completa da Conta:  ") + conta + QStringLiteral(" - ")
        + (sintetica ? QStringLiteral("S - ") : QStringLiteral("A - ")) + descr + QStringLiteral(" - ") + apelido;
}

QString TVornDCPlanoEspec::TituloDescricaoCompleta() const
{
    TnClientDataSet* ds = nClientDataSet.get();
    if (!ds->Active() || ds->RecordCount() == 0)
        return QString();
    return TituloDescricao(Campo(QStringLiteral("CONTACTB"))->AsString(), Campo(QStringLiteral("TIPOCONTA"))->AsInteger() == 1,
                           Campo(QStringLiteral("DESCRCONTA"))->Value().toString(),
                           Campo(QStringLiteral("APELIDOCONTA"))->AsString());
}

QString TVornDCPlanoEspec::DescricaoCompleta() const
{
    if (!nClientDataSet->Active() || nClientDataSet->RecordCount() == 0
        || !Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("PLANOESPECDESCR")))
        return QString();
    const QVariant v = Nutildb::PegarValorCampo(QStringLiteral("PLANOESPECDESCR"), QStringLiteral("DESCRCOMPLCONTA"),
                                                QStringLiteral("CODIGOEMPRESA = :e and CONTACTB = :c"),
                                                {{QStringLiteral("e"), Campo(QStringLiteral("CODIGOEMPRESA"))->Value()},
                                                 {QStringLiteral("c"), Campo(QStringLiteral("CONTACTB"))->Value()}});
    return v.isNull() ? QString() : v.toString();
}

void TVornDCPlanoEspec::ListarDescricaoDetalhada()
{
    const QString titulo = TituloDescricaoCompleta();
    if (titulo.isEmpty())
        return;
    Nutilform::ShowDialogMemo(titulo, DescricaoCompleta());
}

void TVornDCPlanoEspec::SincroCopiarDados(TnDMClientDataSet* cadastro)
{
    // rows come back from the select, which composes DESCRCONTA as the register saved it
    TnDMClientDataSet::SincroCopiarDados(cadastro);
}

void TVornDCPlanoEspec::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    static const AcaoLookup nove[] = {
        {"01 Cadastros\\02 Plano de Contas Específico\\00 Consultas", 6, false, false, -1, nullptr},
        {"01 Cadastros\\00 Consultas\\05 Contabilidade", 10, true, false, -1, nullptr},
        {"01 Cadastros\\07 Tabelas Contábeis\\00 Consultas\\00 Contabilidade", 20, false, false, -1, nullptr},
        {"01 Cadastros\\00 Consultas\\05 Contabilidade", 10, false, false, -1, nullptr},
        {"01 Cadastros\\25 Custos e Produtividade\\00 Consultas", 70, false, false, -1, nullptr},
        {"01 Cadastros\\00 Consultas\\10 Configurações", 0, true, false, -1, nullptr},
        {"01 Cadastros\\00 Consultas", 6, false, true, 106, nullptr},
        {"01 Cadastros\\00 Consultas", 0, false, false, -1, nullptr},
        {"05 Utilitários\\121 Produtos e Serviços", 15, false, false, -1, "Manutenção Conta Contábil"},
    };
    const bool todas = m_variante == Variante::Plano || m_variante == Variante::Filtro;
    const int quantas = todas ? 9 : 1;
    for (int i = 0; i < quantas; ++i) {
        const AcaoLookup& a = nove[i];
        TnMenuClasse m;
        m.categoria = QString::fromUtf8(a.categoria);
        m.caption = a.caption ? QString::fromUtf8(a.caption) : QStringLiteral("Plano de Contas Específico");
        m.indice = a.indice;
        m.imagem = a.imagem;
        m.separador = a.separador;
        m.controlaDireito = a.direito;
        if (TnAction* acao = GerarActionMenu(lista, m, onExecute))
            acao->CriarMenu = false;
    }
}
