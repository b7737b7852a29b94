// Company chart of accounts register.
#include "chart/VornDMPlanoEspec_U.h"

#include "chart/VornGerarPlanoEspecPlanoAnterior_U.h"
#include "chart/WoconstsPlano_U.h"
#include "host/classificacao/Nutilinscricao_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Wosfuncoes_U.h"
#include "host/product/NContaCtbEmUso_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {
// Keeps a company's chart of accounts: it proposes account numbers, derives fields that depend on
// others, checks rows before they are stored and records what a change leaves behind. An insert
// sets the company and then the number; validation fills the automatic values before it applies
// the range, statement, asset and type rules; the post handlers check the classification and keep
// nClassification in step. After the database update, a changed classification goes to the
// previous-chart register and a deleted standard account to CONTAEXCLUIDA. Settings are cached by
// the row's company and read again when it changes.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kConta = QStringLiteral("CONTACTB");
const QString kClassif = QStringLiteral("CLASSIFCONTA");
const QString kTabela = QStringLiteral("PLANOESPEC");
// Sibling module's person register.
const QString kCadastroPessoa = QStringLiteral("RiRivOVEdudor");
// While one of these two modules is the current one, nClientDataSetBeforeOpen empties the
// register's report list.
constexpr int kModuloFiscal = 4;
constexpr int kModuloPatrimonio = 12;

QString ColunaCodigo(TTipoDemonstracao t) { return TnUtilDemonstContabil::ColunaCodigo(t); }
QString ColunaConta(TTipoDemonstracao t) { return TnUtilDemonstContabil::ColunaConta(t); }
// Null, an empty text and a text of blanks count as empty. A stored 0 does not, because its text
// is "0"; callers that treat 0 as missing test for it themselves.
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Field names are plain Latin-1 while captions carry accents and are read as UTF-8; swapping the
// two conversions would garble the captions.
TnCampoCadastro C(const char* nome, TFieldType tipo, int tamanho, const char* caption)
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

TnDescricaoCadastro DescricaoPlano()
{
    TnDescricaoCadastro d;
    d.tabela = kTabela;
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Plano de Contas Específico");
    d.cadCons = QStringLiteral("TVornDCPlanoEspec");
    d.relatorios = {QStringLiteral("VornRRPlanoEspecSSaldo"), QStringLiteral("VornRRPlanoSaldo"),
                    QStringLiteral("VornRRPlanoSaldoMov"), QStringLiteral("VornRRDREPlanoEspec"),
                    QStringLiteral("VornRRDOARPlanoEspec"), QStringLiteral("VornRRDefPlanoEspec")};
    d.menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
    d.menu.caption = QStringLiteral("Plano de Contas");
    d.menu.indice = 10;
    d.menu.imagem = 106;
    d.menu.atalho = QStringLiteral("Shift+Ctrl+P");
    // These rules decide when a field is enabled. An analytic account with CONTAIMOB "1" opens
    // nature and charge type, and also rate and limit once TIPOENCARGO is something other than 1.
    // CONTAIMOB is a text field, hence the quoted value. AplicarAutoValores puts neutral values in
    // the same fields when the conditions fail, so a change here needs the matching change there.
    const QString sintetica = QStringLiteral("IGUAL(TIPOCONTA, 1)");
    const QString imob = QStringLiteral("AND(IGUAL(TIPOCONTA, 2), IGUAL(CONTAIMOB, \"1\"))");
    const QString encargo = QStringLiteral("AND(IGUAL(TIPOCONTA, 2), IGUAL(CONTAIMOB, \"1\"), DIFERENTE(TIPOENCARGO, 1))");
    // The restriction on CONTACTB admits 1 to 99999999999999, that is up to 14 digits, which does
    // not fit a 32-bit integer; account numbers are therefore qint64 throughout.
    d.campos = {
        C("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto(),
        C("CONTACTB", ftLargeint, 0, "Código da Conta").Requerido().AutoNumerar()
            .Hint(QStringLiteral("Informe um código para a conta"))
            .Restricao(QStringLiteral("CONTACTB > 0 AND CONTACTB < 100000000000000"), QStringLiteral("Conta contábil inválida!")),
        C("TIPOCONTA", ftSmallint, 0, "Tipo").Requerido().Itens(QStringLiteral("Sintética=1;Analítica=2")),
        C("CLASSIFCONTA", ftString, 30, "Classificação").Requerido().CaracteresValidos(QStringLiteral("0123456789.")),
        C("DESCRCONTA", ftString, 50, "Descrição").Requerido(),
        C("TIPOCONTACALC", ftSmallint, 0, "Tipo Cálculo").Requerido().Itens(QStringLiteral("Normal=1;Calculada=2"))
            .RegraValor(QStringLiteral("1")).RegraHabilitado(sintetica).Pagina(QStringLiteral("Conta Contábil")),
        C("EMITIRBALANCO", ftSmallint, 0, "Entra no Balanço").Requerido().RegraValor(QStringLiteral("1"))
            .Itens(QStringLiteral("Sim=1;Não Exibir, mas Calcular Valores=2;Não Exibir e Não Calcular Valores=3;"
                                  "Não Se Aplica=9;Sim, Sempre=10")),
        C("NATURSALDO", ftSmallint, 0, "Natureza Saldo").Requerido().Itens(QStringLiteral("Débito=1;Crédito=-1")),
        C("CTRLSALDO", ftSmallint, 0, "Controle Saldo").Requerido().RegraValor(QStringLiteral("1"))
            .Itens(QStringLiteral("Diário=1;Mensal=2;Não Controla=3")),
        C("TIPOCOTACAO", ftSmallint, 0, "Tipo Cotação").Requerido().RegraValor(QStringLiteral("1"))
            .Itens(QStringLiteral("Compra=2;Venda=3;Não se Aplica=1")),
        C("COTACAO", ftSmallint, 0, "Cotação").Requerido().RegraValor(QStringLiteral("1"))
            .RegraHabilitado(QStringLiteral("DIFERENTE(TIPOCOTACAO, 1)"))
            .Itens(QStringLiteral("Cotação do Dia=2;Mensal=3;Cotação Pela Média.=4;Bimestral=5;Trimestral=6;"
                                  "Quadrimestral=7;Semestral=8;Anual=9;Final=10;Não Se Aplica=1")),
        C("CONTAIMOB", ftString, 1, "Controle Patrimonial").Requerido().RegraValor(QStringLiteral("\"0\""))
            .Itens(QStringLiteral("Sim=1;Não=0;Ativo Biológico=2")),
        C("NATURIMOB", ftSmallint, 0, "Natureza Conta Imobilizado").Requerido().RegraValor(QStringLiteral("1"))
            .RegraHabilitado(imob).Itens(QStringLiteral("Débito=1;Crédito=-1")),
        C("TIPOENCARGO", ftSmallint, 0, "Tipo Encargo").Requerido().RegraValor(QStringLiteral("1")).RegraHabilitado(imob)
            .Itens(QStringLiteral("Nenhum=1;Depreciação=2;Amortização=3;Exaustão=4")),
        C("TAXAENCARGO", ftFMTBcd, 2, "Taxa Encargo").Precisao(18).Requerido().RegraValor(QStringLiteral("0"))
            .Formato(QStringLiteral("##0.00")).RegraHabilitado(encargo)
            .Restricao(QStringLiteral("TAXAENCARGO > -1 AND TAXAENCARGO < 100.01"), QStringLiteral("Valor Taxa do Encargo Inválido!")),
        C("LIMITEENCARGO", ftFMTBcd, 2, "Limite do Encargo").Precisao(18).Requerido().RegraValor(QStringLiteral("0"))
            .Formato(QStringLiteral("#,##0.00")).RegraHabilitado(encargo)
            .Restricao(QStringLiteral("LIMITEENCARGO > -1 AND LIMITEENCARGO < 100.01"),
                       QStringLiteral("Valor Limite do Encargo Inválido!")),
    };
    // Indexed by the numeric value of the statement type, so the captions must stay in the order
    // of the enumeration. Slot 0 holds no text.
    const char* captionsConta[] = {"", "Conta DRA", "Conta DOAR", "Conta DVA", "Conta DFCD", "Conta DFCI", "Conta DLPA"};
    for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas()) {
        // Only the DFCD, DFCI and DLPA columns take part in imports; the code and account columns
        // of the other statements are marked NaoImportar below.
        const bool importa = t == TTipoDemonstracao::DFCD || t == TTipoDemonstracao::DFCI || t == TTipoDemonstracao::DLPA;
        TnCampoCadastro codigo(ColunaCodigo(t), ftSmallint, 0, TnUtilDemonstContabil::Sigla(t));
        codigo.Oculto().Dicionario(QStringLiteral("CODIGODRE")).Pagina(QStringLiteral("Demonstrações Contábeis"));
        TnCampoCadastro conta(ColunaConta(t), ftLargeint, 0, QString::fromLatin1(captionsConta[int(t)]));
        TLookupCadastro l;
        l.Cadastro = QStringLiteral("VornDMDRE");
        // One register serves all statements: each pair of columns in the chart is matched with
        // CODIGODRE and CONTADRE there, in this order, so both lists must keep code first and
        // account second.
        l.KeyFields = ColunaCodigo(t) + QLatin1Char(';') + ColunaConta(t);
        l.LookupKeyFields = QStringLiteral("CODIGODRE;CONTADRE");
        conta.Dicionario(QStringLiteral("CONTADRE")).Lookup(l).Pagina(QStringLiteral("Demonstrações Contábeis"));
        if (!importa) {
            codigo.NaoImportar();
            conta.NaoImportar();
        }
        // The code goes in before its account, so each pair stays together on the page and the
        // code is described before the lookup that depends on it.
        d.campos.push_back(codigo);
        d.campos.push_back(conta);
    }
    const QString simNao = QStringLiteral("Sim=1;Não=0");
    d.campos.push_back(C("APELIDOCONTA", ftString, 30, "Apelido Conta").Requerido());
    d.campos.push_back(C("DATAHORACADAST", ftTimeStamp, 0, "Data Hora Cadastro").Requerido().Oculto().SomenteLeitura());
    d.campos.push_back(C("CODIGOUSUARIO", ftSmallint, 0, "Usuário").Oculto().SomenteLeitura());
    d.campos.push_back(C("TIPOCONTROLECONTABIL", ftFixedChar, 2, "Tipo de Controle Contábil").Requerido()
                           .RegraValor(QStringLiteral("\"LN\"")).Itens(QStringLiteral("Ambos=LN;Societário=LS;Fiscal=LF"))
                           .Pagina(QStringLiteral("IFRS")));
    d.campos.push_back(C("AJUSTEVALORPRESENTE", ftFixedChar, 1, " Ajuste a Valor Presente").Requerido()
                           .RegraValor(QStringLiteral("\"0\"")).Itens(simNao).Dicionario(QStringLiteral("DICSIMNAO"))
                           .Pagina(QStringLiteral("IFRS")));
    // The rate is enabled only while AJUSTEVALORPRESENTE is "1". It is not marked as required here
    // because ConfigurarAutoRequerido switches that according to the same flag.
    d.campos.push_back(C("TAXAPADRAOAJUSTE", ftFMTBcd, 2, "Taxa padrão para Ajuste").Precisao(18)
                           .Formato(QStringLiteral("#.00")).RegraHabilitado(QStringLiteral("IGUAL(AJUSTEVALORPRESENTE, \"1\")"))
                           .Pagina(QStringLiteral("IFRS")));
    d.campos.push_back(C("AJUSTEPATRIMONIAL", ftFixedChar, 1, "Ajuste de Avaliação Patrimonial").Requerido()
                           .RegraValor(QStringLiteral("\"0\"")).Itens(simNao).Dicionario(QStringLiteral("DICSIMNAO"))
                           .Pagina(QStringLiteral("IFRS")));
    d.campos.push_back(C("IMPAIRMENT", ftFixedChar, 1, "Test Impairment ").Requerido().RegraValor(QStringLiteral("\"0\""))
                           .Itens(simNao).Dicionario(QStringLiteral("DICSIMNAO")).Pagina(QStringLiteral("IFRS")));
    return d;
}

// Runs a query with the host connection's row limit and says whether it found a row.
std::unique_ptr<TnSQLCursor> Consultar(const QString& sql, const QVariantMap& params)
{
    return ConexaoHost().ExecuteQuery(sql, params);
}
} // namespace

TVornDMPlanoEspec::TVornDMPlanoEspec()
{
    Descricao = DescricaoPlano();
    // Names the columns nClassification works on: classification, account type, the company as
    // outer key and the account as local key. The table name and these columns must follow
    // PLANOESPEC, since the checks before post and delete rely on them.
    nClassification.Classificacao = QStringLiteral("ClassifConta");
    nClassification.TipoConta = QStringLiteral("TipoConta");
    nClassification.ChaveEstrangeira = QStringLiteral("CodigoEmpresa");
    nClassification.ChaveLocal = QStringLiteral("ContaCtb");
    nClassification.NomeTabela = QStringLiteral("PlanoEspec");
    nClassification.PrimeiroNivel1 = true;
    nClassification.PrimeiroNivelAnalitico = false;
    Wosfuncoes_u::ConfigurarMsgClassification(nClassification);
    AddComponent<TnClassification>(QStringLiteral("nClassification"), &nClassification);
}

void TVornDMPlanoEspec::AfterConstruction()
{
    // The base step comes first, because the handlers below are attached to the fields of the data
    // set.
    TnDMClientDataSet::AfterConstruction();

    // Typed text is formatted with the mask of the group it belongs to. Where the company has no
    // masks, GetMask returns an empty text and the classification stays as typed.
    Campo(kClassif)->OnSetText = [this](TField* f, const QString& texto) {
        const QString mascara = GetMask(Nutil::GrupoClassificacao(texto));
        f->SetValue(mascara.isEmpty() ? texto : Nutil::FormatarClassificacao(mascara, texto));
    };
    Campo(kClassif)->OnChange = [this](TField*) { DefinirNaturezaPelaClassificacao(); };
    Campo(QStringLiteral("DESCRCONTA"))->OnChange = [this](TField*) {
        Nutil::SugerirApelidoDaDescricao(*this, QStringLiteral("APELIDOCONTA"), QStringLiteral("DESCRCONTA"));
    };
    // These are the fields that the enabling rules and the calculated-accounts detail depend on. A
    // new rule that reads another field needs that field in this list, or the form would keep the
    // old state until something else triggers a check.
    for (const char* c : {"TIPOCONTA", "TIPOCOTACAO", "CONTAIMOB", "TIPOENCARGO", "TIPOCONTACALC", "AJUSTEVALORPRESENTE"})
        Campo(QString::fromLatin1(c))->OnChange = [this](TField*) { ChecarConfigurarCampos(); };
    // Covers text entered in the field; AplicarAutoValores brings values set by other means to
    // upper case during validation.
    Campo(QStringLiteral("APELIDOCONTA"))->OnSetText = [](TField* f, const QString& texto) { f->SetValue(texto.toUpper()); };
}

// ---------------------------------------------------------------- configuration

int TVornDMPlanoEspec::EmpresaDaLinha() const
{
    // The row's own company comes first. The selection is used only while the data set is closed
    // or the row has no company yet, and 0 is returned when the selection is empty too.
    TField* f = nClientDataSet->FindField(kEmpresa);
    if (f && nClientDataSet->Active() && !f->IsNull())
        return f->AsInteger();
    const QVariant sel = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa"));
    return Vazio(sel) ? 0 : sel.toInt();
}

void TVornDMPlanoEspec::CarregarCfgPlanoEspec()
{
    // The cache key is the company number as text. Moving between rows of company 5 reads nothing
    // again; a row of company 7 replaces the cached settings.
    const QString chave = QString::number(EmpresaDaLinha());
    if (chave == m_chaveCfg)
        return;
    PegarDadosCfgPlanoEspec(chave.toInt(), m_cfg);
    // Stored after the read, so a failed read leaves the old key and the next call tries again.
    m_chaveCfg = chave;
}

const TCfgPlanoEspec& TVornDMPlanoEspec::CfgPlanoEspec()
{
    // Callers get a reference to the cached member, whose content changes when a later call finds
    // another company. Hold it only while working on one row.
    CarregarCfgPlanoEspec();
    return m_cfg;
}

// This and the accessors below go through CfgPlanoEspec, so each one follows the company of the
// current row without any earlier call to load the settings.
bool TVornDMPlanoEspec::UsaPlanoPadrao() { return CfgPlanoEspec().UsaPlanoPadrao; }
int TVornDMPlanoEspec::CodigoPadrao() { return CfgPlanoEspec().CodigoPadrao; }
qint64 TVornDMPlanoEspec::IntervaloMin() { return CfgPlanoEspec().IntervaloMin; }
qint64 TVornDMPlanoEspec::IntervaloMax() { return CfgPlanoEspec().IntervaloMax; }
qint64 TVornDMPlanoEspec::IntervaloMinCli() { return CfgPlanoEspec().IntervaloMinCli; }
qint64 TVornDMPlanoEspec::IntervaloMaxCli() { return CfgPlanoEspec().IntervaloMaxCli; }
qint64 TVornDMPlanoEspec::IntervaloMinFor() { return CfgPlanoEspec().IntervaloMinFor; }
qint64 TVornDMPlanoEspec::IntervaloMaxFor() { return CfgPlanoEspec().IntervaloMaxFor; }
QString TVornDMPlanoEspec::ClassifCli() { return CfgPlanoEspec().ClassifCli; }
QString TVornDMPlanoEspec::ClassifFor() { return CfgPlanoEspec().ClassifFor; }

QVariantList TVornDMPlanoEspec::MascGrupos()
{
    QVariantList l;
    for (const QString& m : CfgPlanoEspec().MascGrupos)
        l << m;
    return l;
}

QVariantList TVornDMPlanoEspec::NatuGrupos()
{
    QVariantList l;
    for (int n : CfgPlanoEspec().NatuGrupos)
        l << n;
    return l;
}

QVariantList TVornDMPlanoEspec::TipoGrupos()
{
    QVariantList l;
    for (int n : CfgPlanoEspec().TipoGrupos)
        l << n;
    return l;
}

void TVornDMPlanoEspec::CarregarCodigosPadrao()
{
    const QString chave = QString::number(EmpresaDaLinha());
    if (chave == m_chavePlanoPadrao)
        return;
    // The key is stored before the early return below, so a company without a standard chart is
    // not looked into again on every call. The codes are zeroed first, or those of the previous
    // company would remain.
    m_chavePlanoPadrao = chave;
    m_codigosPadrao.fill(0);
    CarregarCfgPlanoEspec();
    if (!m_cfg.UsaPlanoPadrao || !Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("PLANOPADRAO")))
        return;
    QStringList colunas;
    // The columns are selected in the order of Todas(), and the loop below stores them by
    // position. CodigoPadraoDemonst reads them by the enumeration's numeric value, so the two
    // orders must match and start at 0.
    for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas())
        colunas << ColunaCodigo(t);
    auto c = Consultar(ConexaoHost().LimitarLinhas(
                           QStringLiteral("select %1 from PLANOPADRAO where CODIGOPADRAO = :p").arg(colunas.join(", ")), 1),
                       {{QStringLiteral("p"), m_cfg.CodigoPadrao}});
    // Without a row for the standard chart the codes stay 0, the same value a null column gets.
    if (c->Next())
        for (int i = 0; i < QtdDemonstracoes; ++i)
            m_codigosPadrao[i] = c->Value(i).isNull() ? 0 : c->Value(i).toInt();
}

int TVornDMPlanoEspec::CodigoPadraoDemonst(TTipoDemonstracao t)
{
    CarregarCodigosPadrao();
    return m_codigosPadrao[int(t)];
}

bool TVornDMPlanoEspec::UsaGrupoForCli()
{
    const QString chave = QString::number(EmpresaDaLinha());
    if (chave != m_chaveGrupoForCli) {
        // The result is kept per company. Where CFGEMPRESAGEM does not exist or has no value for
        // the company, the answer is false; only a stored 1 switches the customer and supplier
        // groups on.
        m_chaveGrupoForCli = chave;
        const QVariant v = Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("CFGEMPRESAGEM"))
            ? Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESAGEM"), QStringLiteral("USAGRUPESSOAPADRAO"),
                                       QStringLiteral("CODIGOEMPRESA = :e"), {{QStringLiteral("e"), chave.toInt()}})
            : QVariant();
        m_usaGrupoForCli = !Vazio(v) && v.toInt() == 1;
    }
    return m_usaGrupoForCli;
}

void TVornDMPlanoEspec::LimparChaveConfig()
{
    TnDMClientDataSet::LimparChaveConfig();
    // An empty key differs from every company key, even from "0" for no company, so the next use
    // of each cache reads it again.
    m_chaveCfg.clear();
    m_chavePlanoPadrao.clear();
    m_chaveGrupoForCli.clear();
}

QString TVornDMPlanoEspec::GetMask(int grupo)
{
    const TCfgPlanoEspec& cfg = CfgPlanoEspec();
    // When group 1 has no mask, the chart counts as having none, whatever the other groups hold.
    // An empty result means "do not format and do not check": the text handler keeps the input and
    // nClientDataSetBeforePost skips its mask test.
    if (cfg.MascGrupos.isEmpty() || cfg.Mascara(1).isEmpty())
        return QString();
    return cfg.Mascara(grupo);
}

int TVornDMPlanoEspec::ValidarInscricaoFederal(const QString& inscricao, bool forcarTamanho)
{
    // The result is the code AbrirCadastroPessoa writes to TIPOINSCR: 2 for a valid CNPJ, 1 for a
    // valid CPF and 255 for anything else, including empty text and text that does not start with
    // a digit. CNPJ is tried before CPF.
    if (inscricao.isEmpty() || !inscricao.at(0).isDigit())
        return 255;
    if (Nutil::ValidarCNPJ(inscricao, forcarTamanho))
        return 2;
    if (Nutil::ValidarCPF(inscricao, forcarTamanho))
        return 1;
    return 255;
}

QString TVornDMPlanoEspec::ClassifContaDoKeyUp(int tecla, const QString& texto)
{
    return Nutilmascara::ControlarDigitoClassificacao(tecla, texto, GetMask(Nutil::GrupoClassificacao(texto)));
}

int TVornDMPlanoEspec::PegarTipoGrupo(const QString& classificacao)
{
    // A classification without a valid group gives a negative number, which must not reach
    // TipoGrupo. It then returns -1, as does a group whose configured type is 0.
    const int g = Nutil::GrupoClassificacaoEstrito(classificacao);
    const int tipo = g < 0 ? 0 : CfgPlanoEspec().TipoGrupo(g);
    return tipo == 0 ? -1 : tipo;
}

QString TVornDMPlanoEspec::PegarJsonConfigExtra()
{
    // Reads into a local copy for the active company, so the cached settings of the row's company
    // stay untouched. The result is one compact JSON object with three arrays in the order of the
    // groups.
    TCfgPlanoEspec cfg;
    PegarDadosCfgPlanoEspec(CodigoEmpresaAtiva(), cfg);
    QJsonArray mascaras, naturezas, tipos;
    for (const QString& m : cfg.MascGrupos)
        mascaras.append(m);
    for (int n : cfg.NatuGrupos)
        naturezas.append(n);
    for (int t : cfg.TipoGrupos)
        tipos.append(t);
    const QJsonObject o{{QStringLiteral("MascGrupos"), mascaras}, {QStringLiteral("NatuGrupos"), naturezas},
                        {QStringLiteral("TipoGrupos"), tipos}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QDate TVornDMPlanoEspec::PegarDataOpcaoSPED()
{
    // A valid date in this global variable takes precedence, and the table is then not consulted
    // at all.
    const QDate global = StrToDateDef(nDMGlobal().ExternalVar(QStringLiteral("gDATALCTOCTB_MAIORIGUAL")));
    if (global.isValid())
        return global;
    // The active company is preferred; the row's company stands in only when none is active.
    int empresa = CodigoEmpresaAtiva();
    if (empresa <= 0)
        empresa = EmpresaDaLinha();
    if (!Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("OPCAOSPEDCTB")))
        return QDate();
    auto c = Consultar(QStringLiteral("select max(DATAOPCAO) from OPCAOSPEDCTB where CODIGOEMPRESA = :e"),
                       {{QStringLiteral("e"), empresa}});
    // max returns a row even when the company has no option, with a null value that becomes an
    // invalid date. Callers must be ready for an invalid result, which also comes back when the
    // table does not exist.
    return c->Next() ? c->Value(0).toDate() : QDate();
}

// ---------------------------------------------------------------- menu, open, refresh

void TVornDMPlanoEspec::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    // A copy of the menu description, so the two extra entries leave Descricao.menu unchanged. The
    // shortcut is cleared on the copy because Shift+Ctrl+P already belongs to the entry the base
    // class added.
    TnMenuClasse m = Descricao.menu;
    m.atalho.clear();
    m.caption = QStringLiteral("Plano de Contas Específico");
    m.separador = true;
    m.categoria = QStringLiteral("01 Cadastros\\07 Tabelas Contábeis");
    m.indice = 20;
    GerarActionMenu(lista, m, onExecute);
    m.categoria = QStringLiteral("01 Cadastros\\06 Plano de Contas");
    m.indice = 6;
    GerarActionMenu(lista, m, onExecute);
}

void TVornDMPlanoEspec::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form)
        return;
    // The cloud branch ends here: none of the actions, popup menu, status bar or tab pages created
    // below exist there, so code that looks for them must cope with their absence.
    if (Nutil::EhCloud()) {
        // the web front end builds the detail pages from the declared details
        const QString chaves = QStringLiteral("CODIGOEMPRESA;CONTACTB");
        for (const auto& [classe, caption] : DetalhesPlano(true))
            if (Nutilform::ClasseRegistrada(classe))
                form->AddInfoDetalhe(classe, chaves, chaves, classe, caption);
        return;
    }
    // Shared set-up for the form's own actions. The function is copied into the action, which
    // outlives this method, so the callers' lambdas capture only the register and values, not
    // local variables by reference.
    auto acao = [&](const QString& nome, const QString& caption, std::function<void()> fn, bool visivel = true) {
        TnAction* a = form->AddAcao(nome, caption, [fn](TnAction&) { fn(); });
        a->CriarMenu = false;
        a->ControlaDireito = false;
        a->SetVisible(visivel);
        return a;
    };
    // who changed the account last, and when
    form->CriarBarraInformacao(QStringLiteral("nStatusCadastro"), QString())->SetLayout(QStringLiteral("largura"), 300);
    // Filled once by hand now that the bar exists; afterwards scrolling and posting keep it
    // current.
    AtualizarStatusCadastro();
    Nutilform::TnPopupMenu* menu = form->CriarPopupMenu(QStringLiteral("nPopupMenu"));
    // The number is captured by value, so every action keeps its own: "Grupo3" calls
    // SugerirContaGrupo(3) long after the loop has ended.
    for (int n = 1; n <= 9; ++n) {
        const QString nome = QStringLiteral("Grupo%1").arg(n);
        acao(nome, QStringLiteral("Grupo %1").arg(n), [this, n] { SugerirContaGrupo(n); });
        menu->AddItem(QStringLiteral("Nova Conta no Grupo\\Grupo %1").arg(n), nome);
    }
    acao(QStringLiteral("InserirFornecedordoDOS"), QStringLiteral("Nova Conta Fornecedor"),
         [this] { InserirContaPessoa(QStringLiteral("CTAFOR")); });
    acao(QStringLiteral("InserirClientedoDOS"), QStringLiteral("Nova Conta Cliente"),
         [this] { InserirContaPessoa(QStringLiteral("CTACLI")); });
    menu->AddItem(QStringLiteral("Nova Conta Fornecedor"), QStringLiteral("InserirFornecedordoDOS"), true);
    menu->AddItem(QStringLiteral("Nova Conta Cliente"), QStringLiteral("InserirClientedoDOS"));
    // The action itself does nothing. The button created below carries the popup menu, and its
    // items do the work.
    TnAction* especiais = acao(QStringLiteral("actInserirEspeciais"), QStringLiteral("Inserir especiais"), [] {});
    especiais->Hint = QStringLiteral("Inserir contas especiais");
    especiais->ShortCut = QStringLiteral("Ctrl+F3");
    form->CriarToolButton(QStringLiteral("actInserirEspeciais"), QStringLiteral("Inserir especiais"),
                          QStringLiteral("Inserir contas especiais"))
        ->SetLayout(QStringLiteral("menu"), QStringLiteral("nPopupMenu"));
    // Both actions are created invisible. The validation of the standard range and the insertion
    // of a person's account call the same methods directly.
    acao(QStringLiteral("nActAbrirCadastroPlanoPadrao"), QStringLiteral("Abrir Cadastro Plano Padrão"),
         [this] { AbrirCadastroPlanoPadrao(); }, false);
    acao(QStringLiteral("nActAbrirCadastroPessoa"), QStringLiteral("Abrir Cadastro Pessoa"),
         [this] { AbrirCadastroPessoa(); }, false);
    // detail pages of the account, for the detail registers this installation has
    const QString mestre = QStringLiteral("CodigoEmpresa;ContaCtb");
    const QString calculadas = QStringLiteral("TVornDMCalcPlanoEspec");
    // This detail sits on the main form, without a page of its own. Its field is checked right
    // after creation, because ConfigurarCampo sets the visibility and had no detail to act on
    // before.
    if (Nutilform::ClasseRegistrada(calculadas)) {
        form->CriarDetalhe(calculadas, mestre);
        ChecarConfigurarCampo(QStringLiteral("TIPOCONTACALC"));
    }
    // The company must be set before the activity start date is asked for, since the answer
    // depends on it.
    ControleOpcaoIFRS().SetCodigoEmpresa(CodigoEmpresaAtiva());
    const bool atividades = ControleOpcaoIFRS().GetDATAINIATIVIDADE().isValid();
    for (const auto& [classe, caption] : DetalhesPlano(false)) {
        // The calculated accounts were already created above, and a second detail of that class
        // would be redundant. Classes that are not registered get no page.
        if (classe == calculadas || !Nutilform::ClasseRegistrada(classe))
            continue;
        Nutilform::TnTabSheet* pagina = form->CriarTabSheet(caption);
        Nutilform::TnDetalhe* detalhe = form->CriarDetalhe(classe, mestre, pagina);
        // activities are detailed only from the IFRS option's activity start
        if (classe == QLatin1String("TVornDMAtivDiferencPLEspecRateio") && !atividades) {
            // Page and detail are hidden rather than left out, so both exist on the form in either
            // case.
            pagina->SetVisible(false);
            detalhe->SetVisible(false);
        }
    }
}

std::vector<std::pair<QString, QString>> TVornDMPlanoEspec::DetalhesPlano(bool nuvem)
{
    struct D { const char* classe; const char* nuvem; const char* pagina; };
    // Each row gives the class, the cloud caption and the desktop page caption with its access
    // key. The order of the rows is the order of the pages. The first class has no page caption
    // because DepoisConfigurar places it on the main form.
    static const D detalhes[] = {
        {"TVornDMCalcPlanoEspec", "Contas Calculadas", ""},
        {"TVornDMPlanoEspecParticipante", "Participantes 0150", "Participantes 0150 (&4)"},
        {"TVornDMPlanoEspecDescr", "Orientações", "Orientações (&5)"},
        {"TVornDMAtivDiferencPLEspecRateio", "Atividades", "Atividades (&6)"},
        {"TVornDMPlanoEspecIdioma", "Idiomas", "Idiomas (7)"},
        {"TVornDMPlanoEspecPlanoRefer", "Plano Referencial", "Plano Referencial (&8)"},
        {"TVornDMPlanoGrupoEmpRelacEspec", "Plano Grupo de Empresas", "Plano Grupo de Empresas (&9)"},
        {"TVornDMPlanoEspecSubConta", "Subcontas Correlatas", "Subcontas Correlatas (&10)"},
        {"TVornDMContaJustificativaRegK915", "Justificativa K915", "Justificativa K915 (&11)"},
        {"TVornDMContaJustificativaRegK935", "Justificativa K935", "Justificativa K935 (&12)"},
        {"TVornDMPlanoEspecPlanoAnterior", "Plano de Contas Anterior I157", "Plano de Contas Anterior I157 (&13)"},
    };
    std::vector<std::pair<QString, QString>> l;
    for (const D& d : detalhes)
        l.emplace_back(QString::fromLatin1(d.classe), QString::fromUtf8(nuvem ? d.nuvem : d.pagina));
    return l;
}

void TVornDMPlanoEspec::AbrirCadastroPlanoPadrao()
{
    const QString classe = QStringLiteral("TVornDMPlanoPadrao");
    // An installation may lack the standard chart register; the user is told so and the method
    // returns normally, leaving the caller to decide what happens to the row.
    if (!Nutilform::ClasseRegistrada(classe)) {
        nMessageDlg(QStringLiteral("O cadastro do plano de contas padrão não está disponível nesta instalação."),
                    TnTipoDlg::Informacao, {QStringLiteral("Ok")});
        return;
    }
    auto* padrao = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(classe));
    if (padrao) {
        padrao->Abrir();
        padrao->nClientDataSet->Append();
        // The new standard account starts with the code of the company's standard chart and with
        // number, type, classification and description of the row being edited, so the user only
        // completes it.
        padrao->nClientDataSet->FieldByName(QStringLiteral("CODIGOPADRAO"))->SetAsString(QString::number(CodigoPadrao()));
        for (const char* c : {"CONTACTB", "TIPOCONTA", "CLASSIFCONTA", "DESCRCONTA"})
            padrao->nClientDataSet->FieldByName(QString::fromLatin1(c))->SetAsString(Campo(QString::fromLatin1(c))->AsString());
        Nutilform::ShowFormModal(classe);
    }
    Nutilform::DestruirDM(classe);
    // Asks the database rather than the dialog whether the account was stored. If it is there now,
    // the pending company row is cancelled and the operation aborted; otherwise control returns to
    // the caller, and ValidarIntervaloPadrao then aborts with the focus on the account.
    if (ContaExistePlanoPadrao()) {
        nMessageDlg(Woconsts::VornSContaCadastradaPlanoPadrao(), TnTipoDlg::Informacao, {QStringLiteral("Ok")});
        if (nClientDataSet->State() == dsInsert || nClientDataSet->State() == dsEdit)
            nClientDataSet->Cancel();
        Abort();
    }
}

void TVornDMPlanoEspec::Refresh()
{
    TnDMClientDataSet::Refresh();
    // The option date and the data in nClassification are kept outside the data set, so refreshing
    // the rows alone would leave them old.
    m_dataOpcaoSPED = PegarDataOpcaoSPED();
    nClassification.Refresh();
}

void TVornDMPlanoEspec::nClientDataSetBeforeOpen(TnClientDataSet*)
{
    m_dataOpcaoSPED = PegarDataOpcaoSPED();
    const int modulo = Nutilpersonal::PegarModuloAtual();
    // The list is emptied in this instance's own description and is not filled again here, so a
    // later change of module does not bring the reports back.
    if (modulo == kModuloFiscal || modulo == kModuloPatrimonio)
        Descricao.relatorios.clear();
}

void TVornDMPlanoEspec::FiltrarClassificacao()
{
    // Repeated after opening, before posting and before deleting, because the row's company may
    // have changed since the last time and the checks must look at that company's accounts only.
    nClassification.SetConnection(&ConexaoHost());
    nClassification.SetFieldFiltro(QStringLiteral("CodigoEmpresa"));
    nClassification.SetValorFiltro(EmpresaDaLinha());
}

void TVornDMPlanoEspec::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    ds->FieldByName(kClassif)->ValidChars = QStringLiteral("0123456789.");
    FiltrarClassificacao();
}

// ---------------------------------------------------------------- new rows and numbering

void TVornDMPlanoEspec::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    // The company is set before the numbering, because DMAutoIncrementarCheck gives up when the
    // company is null.
    TField* empresa = ds->FieldByName(kEmpresa);
    if (empresa->IsNull() && SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
    // m_numerar is off while IniciarNovaConta is supplying a number of its own.
    if (m_numerar && PegarAutoIncrementar(ds->FieldByName(kConta)))
        DMAutoIncrementarCheck(ds->FieldByName(kConta));
    if (!Importacao() && !empresa->IsNull()) {
        // The statement settings must be those of the new row's company before they are asked. An
        // import skips this step and keeps to the values it brings.
        m_demCtb.AtualizarDemonstrativosPlanoEspec(empresa->AsInteger());
        if (m_demCtb.UsaDemonst(TTipoDemonstracao::DRE))
            TnSetValorManut(Campo(QStringLiteral("CODIGODRE")), m_demCtb.CodigoDemonst(TTipoDemonstracao::DRE));
    }
}

void TVornDMPlanoEspec::DMAutoIncrementarCheck(TField* campo)
{
    // Only CONTACTB has numbering rules of its own; other fields, and a null pointer, go to the
    // base class.
    if (!campo || campo->FieldName().compare(kConta, Qt::CaseInsensitive) != 0) {
        TnDMClientDataSet::DMAutoIncrementarCheck(campo);
        return;
    }
    TField* empresa = Campo(kEmpresa);
    // A number already present is never replaced, and without a company there is no chart to
    // number in.
    if (!m_numerar || !campo->IsNull() || empresa->IsNull())
        return;
    const QVariantMap p{{QStringLiteral("e"), empresa->Value()}};
    const QString filtro = QStringLiteral("CODIGOEMPRESA = :e");
    qint64 proposto = 0;
    try {
        proposto = PegarProximoCodigo(kTabela, kConta, filtro, 1, ContaMaxima, 1, p);
    } catch (const EDatabaseError&) {
        // Database errors are passed on. Without this handler, which must stand before the general
        // one, a failed query would be taken for an exhausted number range and start a search for
        // gaps.
        throw;
    } catch (const Exception&) {
        // the largest code is taken: the first vacant one
        proposto = PegarCodigoVago(kTabela, kConta, filtro, 1, ContaMaxima, p);
    }
    // The proposal only considers the whole chart; NumerarConta then moves it out of reserved
    // ranges before it reaches the field.
    TnSetValorManut(campo, NumerarConta(proposto));
}

qint64 TVornDMPlanoEspec::LimiteAreaLivre()
{
    // The first number that no longer belongs to the free area. With customers from 20000 and
    // suppliers from 30000 it is 20000; with suppliers alone it is 30000. Without either range it
    // is ContaMaxima + 1, so a "less than" test still admits ContaMaxima.
    const qint64 cli = IntervaloMinCli(), forn = IntervaloMinFor();
    if (cli > 0 && forn > 0)
        return qMin(cli, forn);
    return cli > 0 ? cli : forn > 0 ? forn : ContaMaxima + 1;
}

qint64 TVornDMPlanoEspec::NumerarConta(qint64 v)
{
    const TCfgPlanoEspec& cfg = CfgPlanoEspec();
    const bool inserindo = nClientDataSet->State() == dsInsert;
    // A range that starts at 0 is not configured and contains nothing; both ends of a configured
    // range belong to it.
    auto dentro = [v](qint64 a, qint64 b) { return a > 0 && a <= v && v <= b; };
    // On a standard chart without person groups, a proposal inside the standard range moves just
    // past it: with the range 1 to 9999, a proposed 500 becomes 10000. Imports keep their number
    // here.
    if (inserindo && !Importacao() && cfg.UsaPlanoPadrao && dentro(cfg.IntervaloMin, cfg.IntervaloMax) && !UsaGrupoForCli())
        return cfg.IntervaloMax + 1;
    if (inserindo && UsaGrupoForCli()
        && (dentro(cfg.IntervaloMinCli, cfg.IntervaloMaxCli) || dentro(cfg.IntervaloMinFor, cfg.IntervaloMaxFor)
            || dentro(cfg.IntervaloMin, cfg.IntervaloMax))) {
        // With person groups, a proposal inside any of the three ranges is replaced by the next
        // number between the end of the standard range and the start of the person accounts. If
        // the standard range ends at 9999, persons start at 20000 and 10412 is the largest in
        // between, the result is 10413.
        const qint64 m = LimiteAreaLivre();
        const qint64 n = PegarProximoCodigo(kTabela, kConta,
                                            QStringLiteral("CODIGOEMPRESA = :e and CONTACTB < :m and CONTACTB > :x"), 1,
                                            std::nullopt, 1,
                                            {{QStringLiteral("e"), EmpresaDaLinha()}, {QStringLiteral("m"), m},
                                             {QStringLiteral("x"), cfg.IntervaloMax}});
        // With nothing in between, the search starts over at 1, which lies below the standard
        // range's end; the first free-area number, 10000 in that example, is used instead.
        const qint64 conta = n < cfg.IntervaloMax ? cfg.IntervaloMax + 1 : n;
        // the free area ends where the customer and supplier accounts begin
        if (conta >= m)
            throw Exception(QStringLiteral("Não há código de conta livre entre %1 e %2!").arg(cfg.IntervaloMax).arg(m));
        return conta;
    }
    // Numbers outside the reserved ranges, and rows that are not new, pass unchanged.
    return v;
}

void TVornDMPlanoEspec::IniciarNovaConta(int empresa, qint64 conta)
{
    // Switched off before Append, since Append runs nClientDataSetAfterInsert, which would
    // otherwise propose a number. It stays off until the row is posted or cancelled, when the
    // handlers for those events switch it on again.
    m_numerar = false;
    if (nClientDataSet->State() != dsInsert)
        nClientDataSet->Append();
    // The company goes first: settings and ranges are read by the row's company.
    TnSetValorManut(Campo(kEmpresa), empresa);
    TnSetValorManut(Campo(kConta), conta);
}

void TVornDMPlanoEspec::SugerirContaGrupo(int grupo)
{
    // On a standard chart, account numbers come from the standard ranges, so suggesting one by
    // group is refused from the start.
    if (UsaPlanoPadrao())
        throw Exception(QStringLiteral("Esta empresa utiliza plano de contas padrão!"));
    const int empresa = EmpresaDaLinha();
    // The group is recognised by the first digit of the classification: group 2 searches with
    // "2%", which finds 2, 2.1 and 2.1.01.
    QString condicao = QStringLiteral("CODIGOEMPRESA = :e and CLASSIFCONTA like :g");
    QVariantMap params{{QStringLiteral("e"), empresa}, {QStringLiteral("g"), QString::number(grupo) + QLatin1Char('%')}};
    // Customer and supplier accounts have high numbers of their own; leaving them out keeps the
    // suggestion inside the free area.
    if (UsaGrupoForCli()) {
        condicao += QStringLiteral(" and CONTACTB < :m");
        params.insert(QStringLiteral("m"), LimiteAreaLivre());
    }
    const qint64 conta = PegarProximoCodigo(kTabela, kConta, condicao, 1, std::nullopt, 1, params);
    const QString g = QString::number(grupo);
    // The search starts at 1 when it finds no account, so this result means the group is empty and
    // there is no number to continue from.
    if (conta == 1)
        throw Exception(QStringLiteral("Nenhuma conta foi cadastrada no grupo ") + g
                        + QStringLiteral("! É necessário cadastrar a conta de 1º nível neste grupo ") + g
                        + QStringLiteral(" para sugerir a próxima."));
    // The next number of a group may belong to a neighbour: if group 1 uses 1 to 50 and group 2
    // begins at 51, group 1 gets 51 and is refused.
    if (Nutildb::PegarTemRegistro(kTabela, kConta, QStringLiteral("CODIGOEMPRESA = :e and CONTACTB = :c"),
                                  {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}}))
        throw Exception(QStringLiteral("A conta ") + QString::number(conta) + QStringLiteral(" (próxima conta do grupo ") + g
                        + QStringLiteral(") está sendo usada em outro grupo! Este plano não possui intervalos definidos "
                                         "para os grupos."));
    IniciarNovaConta(empresa, conta);
}

void TVornDMPlanoEspec::InserirContaPessoa(const QString& tipo)
{
    QString documento;
    // Leaving the prompt without confirming ends the action without a message and without a new
    // row.
    if (!nInputQuery(QStringLiteral("Inserindo uma nova conta..."),
                     QStringLiteral("Informe o CNPJ/CPF do cliente/fornecedor (apenas números):"), documento))
        return;
    InserirContaPessoa(tipo, documento);
}

void TVornDMPlanoEspec::InserirContaPessoa(const QString& tipo, const QString& documento)
{
    // Only digits are kept, so the number may be typed with or without punctuation; text without
    // any digit is refused before the database is asked.
    const QString digitos = Nutil::LimparStrToInteger(documento);
    if (digitos.isEmpty())
        throw Exception(QStringLiteral("CNPJ/CPF inválido!"));
    // Only CTACLI, in any case, means customer; every other type is treated as supplier.
    const bool cliente = tipo.compare(QLatin1String("CTACLI"), Qt::CaseInsensitive) == 0;
    const QString coluna = cliente ? QStringLiteral("CONTACTBCLI") : QStringLiteral("CONTACTBFOR");
    const int empresa = EmpresaDaLinha();
    // the register stores the digits, other writers the formatted text: any of them matches
    QVariantMap params{{QStringLiteral("cnpj"), Nutil::FormatarInscrFederal(digitos, Nutil::nifCNPJ)},
                       {QStringLiteral("cpf"), Nutil::FormatarInscrFederal(digitos, Nutil::nifCPF)},
                       {QStringLiteral("dig"), digitos}};
    const QString inscricao = QStringLiteral("P.INSCRFEDERAL in (:cnpj, :cpf, :dig)");
    QString sql;
    // With person groups, the account comes from the group's register, whatever the company;
    // otherwise it comes from the person's accounts in this company. Both queries return the
    // account first and the name second, as the code below expects.
    if (UsaGrupoForCli()) {
        sql = QStringLiteral("select G.%1, P.NOMEPESSOA from GRUPESSOACONTACTB G join PESSOA P on P.CODIGOPESSOA = "
                             "G.CODIGOPESSOA where %2")
                  .arg(coluna, inscricao);
        // A group code of 0 means no restriction to one group. The call to CfgPlanoEspec also
        // loads the settings, which is why m_cfg can be read directly two lines further down.
        if (CfgPlanoEspec().CodigoGrupessoa != 0) {
            sql += QStringLiteral(" and G.CODIGOGRUPESSOA = :g");
            params.insert(QStringLiteral("g"), m_cfg.CodigoGrupessoa);
        }
    } else {
        sql = QStringLiteral("select C.%1, P.NOMEPESSOA from PESSOACONTACTB C join PESSOA P on P.CODIGOPESSOA = "
                             "C.CODIGOPESSOA where C.CODIGOEMPRESA = :e and %2")
                  .arg(coluna, inscricao);
        params.insert(QStringLiteral("e"), empresa);
    }
    // Several persons may match the three spellings of the document; the order makes the one with
    // the lowest code win, so the same input gives the same account.
    auto c = Consultar(sql + QStringLiteral(" order by P.CODIGOPESSOA"), params);
    // Without person groups an unknown document is an error. With them, the digits are remembered
    // and the person register is offered; the operation ends with Abort whichever answer is given,
    // so after registering the person the user starts the insertion again.
    if (!c->Next()) {
        if (!UsaGrupoForCli())
            throw Exception(QStringLiteral("CNPJ/CPF informado não foi encontrado! É necessário cadastrar a pessoa."));
        m_cpfCnpjPessoa = digitos;
        if (nMessageDlg(Format(Woconsts::VornSCPFCNPJNovo(), {digitos}), TnTipoDlg::Confirmacao,
                        {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) == 0)
            AbrirCadastroPessoa();
        Abort();
    }
    // A person who exists without an account number, or with 0, is reported separately, since
    // registering the person again would not help.
    const qint64 conta = c->Value(0).isNull() ? 0 : c->Value(0).toLongLong();
    const QString nome = c->Value(1).toString();
    if (conta == 0)
        throw Exception(QStringLiteral("Número para conta Cliente/Fornecedor não foi encontrado! É necessário "
                                       "cadastrá-los, acesse no menu Cadastros\\Plano de Contas Padrão o cadastro Grupo "
                                       "de Clientes/Fornecedores - Contas Contábeis."));
    // The row is started only now, after all lookups have succeeded, so a failure above leaves the
    // data set untouched.
    IniciarNovaConta(empresa, conta);
    TnSetValorManut(Campo(QStringLiteral("TIPOCONTA")), 2);
    TnSetValorManut(Campo(kClassif), cliente ? ClassifCli() : ClassifFor());
    // Names longer than 50 characters are cut to the size of DESCRCONTA.
    Campo(QStringLiteral("DESCRCONTA"))->SetValue(nome.left(50));
}

void TVornDMPlanoEspec::AbrirCadastroPessoa()
{
    // Without the person register the message repeats the document number, so the user can enter
    // it in another module.
    if (!Nutilform::ClasseRegistrada(kCadastroPessoa)) {
        nMessageDlg(QStringLiteral("O cadastro de pessoas não está disponível nesta instalação. Cadastre a pessoa com o "
                                   "CNPJ/CPF %1 no módulo de cadastros gerais.")
                        .arg(m_cpfCnpjPessoa),
                    TnTipoDlg::Informacao, {QStringLiteral("Ok")});
        return;
    }
    // the kept instance is the one the host shows; it goes when the form closes
    auto* pessoa = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(kCadastroPessoa));
    if (pessoa) {
        pessoa->Abrir();
        pessoa->nClientDataSet->Append();
        // The fields are looked up with FindField because this register belongs to another module;
        // a missing one is passed over instead of raising an error.
        if (TField* f = pessoa->nClientDataSet->FindField(QStringLiteral("TIPOINSCR")))
            f->SetValue(ValidarInscricaoFederal(m_cpfCnpjPessoa, true));
        if (TField* f = pessoa->nClientDataSet->FindField(QStringLiteral("INSCRFEDERAL")))
            f->SetValue(m_cpfCnpjPessoa);
        Nutilform::ShowFormModal(kCadastroPessoa);
    }
    // Runs even when the created object was not of the expected type, so the instance does not
    // stay behind.
    Nutilform::DestruirDM(kCadastroPessoa);
}

// ---------------------------------------------------------------- nature, alias, automatic values

void TVornDMPlanoEspec::DefinirNaturezaPelaClassificacao()
{
    const QString classif = Campo(kClassif)->AsString().trimmed();
    // Only new rows get a nature, so editing a stored account's classification leaves its nature
    // alone. Nothing happens either while the program itself is setting values, which keeps the
    // handler from reacting to assignments made by other routines.
    if (nClientDataSet->State() != dsInsert || classif.isEmpty() || SetandoValorManut())
        return;
    const int empresa = EmpresaDaLinha();
    // Looks for the synthetic account with exactly this classification in the same company and
    // returns its nature, or an empty value when there is none.
    auto naturezaTitulo = [empresa](const QString& c) -> QVariant {
        if (c.isEmpty())
            return {};
        return Nutildb::PegarValorCampo(QStringLiteral("PLANOESPEC"), QStringLiteral("NATURSALDO"),
                                        QStringLiteral("CODIGOEMPRESA = :e and TIPOCONTA = 1 and CLASSIFCONTA = :c"),
                                        {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), c}});
    };
    QVariant natureza;
    if (classif.contains(QLatin1Char('.'))) {
        if (Campo(QStringLiteral("TIPOCONTA"))->AsInteger() == 2)
            natureza = naturezaTitulo(classif);
        if (Vazio(natureza))
            natureza = naturezaTitulo(Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif));
    } else {
        // A classification without a dot is a first-level account with no parent, so the nature
        // configured for its group is used; 0 means none is configured.
        const int n = CfgPlanoEspec().Natureza(Nutil::GrupoClassificacao(classif));
        if (n != 0)
            natureza = n;
    }
    // When no source has an answer, NATURSALDO keeps what it holds. The field is required, so an
    // empty one must then be filled by the user.
    if (!Vazio(natureza))
        TnSetValorManut(Campo(QStringLiteral("NATURSALDO")), natureza.toInt());
}

void TVornDMPlanoEspec::AplicarContaDemonst()
{
    // The statement settings must match the row's company before they are applied to the account.
    m_demCtb.AtualizarDemonstrativosPlanoEspec(EmpresaDaLinha());
    m_demCtb.AplicarNaConta(*this, Campo(kClassif)->AsString());
}

void TVornDMPlanoEspec::AplicarAutoValores()
{
    auto valor = [this](const char* campo, const QVariant& v) { TnSetValorManut(Campo(QString::fromLatin1(campo)), v); };
    auto texto = [this](const char* campo) { return Campo(QString::fromLatin1(campo))->AsString().trimmed(); };
    const bool analitica = Campo(QStringLiteral("TIPOCONTA"))->AsInteger() == 2;
    // Fields that the enabling rules close get neutral values, so nothing entered earlier survives
    // unseen. Changing CONTAIMOB from "1" to "0" on an account with a charge type of 2 and a rate
    // of 10 resets the type to 1 and the rate to 0. A fixed-asset account with charge type 1 loses
    // only rate and limit.
    if (texto("CONTAIMOB") != QLatin1String("1") || !analitica) {
        valor("NATURIMOB", 1);
        valor("TIPOENCARGO", 1);
        valor("TAXAENCARGO", QVariant::fromValue(Decimal()));
        valor("LIMITEENCARGO", QVariant::fromValue(Decimal()));
    } else if (Campo(QStringLiteral("TIPOENCARGO"))->AsInteger() == 1) {
        valor("TAXAENCARGO", QVariant::fromValue(Decimal()));
        valor("LIMITEENCARGO", QVariant::fromValue(Decimal()));
    }
    // Date and user are stamped at each validation, not only for new rows; the status bar shows
    // them as the last change.
    valor("DATAHORACADAST", QDateTime::currentDateTime());
    valor("CODIGOUSUARIO", Nutilsessao::CodigoUsuario());
    AplicarContaDemonst();
    // Only synthetic accounts may be calculated, so an analytic one always returns to the normal
    // type; the same applies to COTACAO when no quotation type is chosen.
    if (analitica)
        valor("TIPOCONTACALC", 1);
    if (Campo(QStringLiteral("TIPOCOTACAO"))->AsInteger() == 1)
        valor("COTACAO", 1);
    // An empty alias is suggested from the description. Otherwise the trimmed text is compared
    // with the upper-case value, so both "caixa" and " CAIXA " are rewritten as "CAIXA", while
    // "CAIXA" is not touched.
    if (texto("APELIDOCONTA").isEmpty() && !texto("DESCRCONTA").isEmpty())
        valor("APELIDOCONTA", Nutil::SugerirApelido(texto("DESCRCONTA"), 10));
    else if (texto("APELIDOCONTA") != Campo(QStringLiteral("APELIDOCONTA"))->AsString().toUpper())
        valor("APELIDOCONTA", texto("APELIDOCONTA").toUpper());
    // The rate is set to null rather than 0, since without the adjustment there is no rate at all.
    if (texto("AJUSTEVALORPRESENTE") == QLatin1String("0") && !Campo(QStringLiteral("TAXAPADRAOAJUSTE"))->IsNull())
        valor("TAXAPADRAOAJUSTE", QVariant());
    // headless writers never leave the classification: its nature comes now
    if (nClientDataSet->State() == dsInsert && Campo(QStringLiteral("NATURSALDO"))->IsNull())
        DefinirNaturezaPelaClassificacao();
}

void TVornDMPlanoEspec::ConfigurarAutoValor(TnDM* sender) { TnDMClientDataSet::ConfigurarAutoValor(sender); }

void TVornDMPlanoEspec::ConfigurarAutoRequerido()
{
    // The rate is required and enabled together. ValidarDado calls this before the base
    // validation, so the requirement in force there matches the flag's current value.
    const bool ajuste = Campo(QStringLiteral("AJUSTEVALORPRESENTE"))->AsString().trimmed() == QLatin1String("1");
    EdRequiredField(QStringLiteral("TAXAPADRAOAJUSTE"), ajuste);
    EdEnabledField(QStringLiteral("TAXAPADRAOAJUSTE"), ajuste);
}

void TVornDMPlanoEspec::AtualizarStatusCadastro()
{
    // The bar is missing without a form and in the cloud layout, where DepoisConfigurar does not
    // create it.
    auto* barra = Form() ? Form()->Find<Nutilform::TnBarraInformacao>(QStringLiteral("nStatusCadastro")) : nullptr;
    if (!barra)
        return;
    // An empty data set, an import or a row without a date shows an empty bar, so the text of the
    // previous row does not linger.
    const bool mostrar = Interativo() && !Importacao() && nClientDataSet->Active() && !nClientDataSet->IsEmpty()
        && !Campo(QStringLiteral("DATAHORACADAST"))->IsNull();
    barra->SetTexto(mostrar ? FormatarNomeDataCadastro(Campo(QStringLiteral("CODIGOUSUARIO"))->AsInteger(),
                                                       Campo(QStringLiteral("DATAHORACADAST"))->AsDateTime())
                            : QString());
}

void TVornDMPlanoEspec::nClientDataSetAfterScroll(TnClientDataSet*) { AtualizarStatusCadastro(); }

void TVornDMPlanoEspec::ConfigurarCampo(TField* campo)
{
    // The base class goes first, because the code below reads campo->Enabled and needs it up to
    // date: an analytic account has TIPOCONTACALC disabled, and the detail is then hidden even if
    // the field still holds 2.
    TnDMClientDataSet::ConfigurarCampo(campo);
    if (!campo)
        return;
    // the calculated-accounts detail is shown for calculated synthetic accounts only
    if (campo->FieldName().compare(QLatin1String("TIPOCONTACALC"), Qt::CaseInsensitive) == 0 && Form())
        for (Nutilform::TnDetalhe* d : Form()->ControlesDe<Nutilform::TnDetalhe>())
            if (d->Classe.compare(QLatin1String("TVornDMCalcPlanoEspec"), Qt::CaseInsensitive) == 0)
                d->SetVisible(campo->Enabled && campo->AsInteger() == 2);
    if (Nutil::EhCloud())
        return;
    for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas())
        if (campo->FieldName().compare(ColunaConta(t), Qt::CaseInsensitive) == 0) {
            // A statement account can be edited only when the company uses that statement and the
            // account's classification fits it. Both answers depend on the company, so its
            // settings are brought up to date first.
            m_demCtb.AtualizarDemonstrativosPlanoEspec(EmpresaDaLinha());
            EdEnabledField(campo->FieldName(), m_demCtb.UsaDemonst(t) && m_demCtb.Compare(t, Campo(kClassif)->AsString()));
        }
}

void TVornDMPlanoEspec::ValidarDado()
{
    // The order matters: the automatic values fill required fields and the required flags are set
    // before the base class checks them. Reversed, a row written without a form could be refused
    // for a field that is about to be filled.
    AplicarAutoValores();
    ConfigurarAutoRequerido();
    TnDMClientDataSet::ValidarDado();
    // Clears the field left by an earlier aborted attempt, so the focus does not jump to an old
    // place.
    m_campoFoco.clear();
    m_demCtb.AtualizarDemonstrativosPlanoEspec(EmpresaDaLinha());
    const qint64 conta = Campo(kConta)->AsLargeInt();
    auto dentro = [conta](qint64 a, qint64 b) { return a > 0 && a <= conta && conta <= b; };
    // The first range that contains the number decides, and only that check runs: customers, then
    // suppliers, then the standard range. The standard check also needs a company on a standard
    // chart and does not apply to imports.
    if (dentro(IntervaloMinCli(), IntervaloMaxCli()))
        ValidarIntervaloPessoa(true);
    else if (dentro(IntervaloMinFor(), IntervaloMaxFor()))
        ValidarIntervaloPessoa(false);
    else if (dentro(IntervaloMin(), IntervaloMax()) && UsaPlanoPadrao() && !Importacao())
        ValidarIntervaloPadrao();
    ValidarContaDemonst();
    ValidarImobilizado();
    ValidarTipoConta();
    // the previous classification is written with the change itself, when it is applied
}

[[noreturn]] void TVornDMPlanoEspec::AbortarEm(const QString& campo)
{
    // The field is remembered before Abort, which leaves by exception; nothing after it would run.
    m_campoFoco = campo;
    Abort();
}

void TVornDMPlanoEspec::AvisarGravarCorrigir(const QString& texto, const QString& campo)
{
    // Without a user to ask, the warning counts as accepted and the row goes on.
    if (!Interativo())
        return;
    // Only the first button, "Gravar", continues. Any other answer stops the operation and marks
    // the field to correct.
    if (nMessageDlg(texto, TnTipoDlg::Aviso, {QStringLiteral("Gravar"), QStringLiteral("Corrigir")}, 0) != 0)
        AbortarEm(campo);
}

void TVornDMPlanoEspec::ValidarIntervaloPessoa(bool cliente)
{
    // Type, classification and range are asked about one after the other, and each "Corrigir"
    // stops at its own field. The last question has no condition, so even an account with the
    // right type and classification is confirmed once because its number lies in the reserved
    // range.
    if (Campo(QStringLiteral("TIPOCONTA"))->AsInteger() != 2)
        AvisarGravarCorrigir(cliente ? Woconsts::VornSContaEspecCliTipoAnalitico() : Woconsts::VornSContaEspecForTipoAnalitico(),
                             QStringLiteral("TIPOCONTA"));
    if (Campo(kClassif)->AsString() != (cliente ? ClassifCli() : ClassifFor()))
        AvisarGravarCorrigir(cliente ? Woconsts::VornSContaEspecCliClassifCli() : Woconsts::VornSContaEspecForClassifFor(),
                             kClassif);
    AvisarGravarCorrigir(cliente ? Woconsts::VornSContaEspecCliContaIntervaloCli()
                                 : Woconsts::VornSContaEspecForContaIntervaloFor(),
                         kConta);
}

namespace {
// The field's value differs from the one before the edit (a new row: from empty).
bool Mudou(const TField* f)
{
    // Null on one side only is a change, null on both sides is none. Texts are compared exactly,
    // so a difference in case or in blanks counts.
    const QVariant antes = f->OldValue(), agora = f->Value();
    if (antes.isNull() || agora.isNull())
        return antes.isNull() != agora.isNull();
    if (f->IsText())
        return antes.toString() != agora.toString();
    return antes != agora;
}
} // namespace

void TVornDMPlanoEspec::ValidarIntervaloPadrao()
{
    // The number lies in the standard range but the standard chart does not know it. Without a
    // user at a desktop this is an error. Otherwise the user may open the standard chart register,
    // but either choice ends without storing this row.
    if (!ContaExistePlanoPadrao()) {
        if (Nutil::EhCloud() || !Nutilsessao::ConexaoInterativa())
            throw EnField(kConta, Woconsts::VornSContaPadraoForaIntervaloEspec());
        if (nMessageDlg(Format(Woconsts::VornSContaForaIntervaloEspec(), {Campo(kConta)->AsString()}),
                        TnTipoDlg::Confirmacao, {QStringLiteral("Plano Padrão"), QStringLiteral("Plano Específico")}, 1)
            == 0)
            AbrirCadastroPlanoPadrao();
        AbortarEm(kConta);
    }
    // Collects the statement account columns, which have a rule of their own in this loop, so that
    // the general loop below can pass over them.
    QSet<QString> contasDemonst;
    for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas()) {
        TField* f = Campo(ColunaConta(t));
        contasDemonst.insert(f->FieldName().toUpper());
        if (!Mudou(f))
            continue;
        const QVariant codigo = Campo(ColunaCodigo(t))->Value();
        // A statement account may change only when the company uses that statement under a code
        // other than the standard chart's. With standard code 1, a company using code 3 may change
        // the line, while one using code 1 may not; an empty code counts as 0.
        const bool proprio = m_demCtb.UsaDemonst(t) && (Vazio(codigo) ? 0 : codigo.toInt()) != CodigoPadraoDemonst(t);
        if (!proprio)
            throw EnField(f->FieldName(), Woconsts::VornSContaPadraoForaIntervaloEspec());
    }
    // only the statement lines of the company's own statements may change on a standard account
    for (int i = 0; i < nClientDataSet->FieldCount(); ++i) {
        // Hidden fields are left out: DATAHORACADAST and CODIGOUSUARIO are rewritten at each
        // validation and would otherwise make every save look like a change. On a new row the
        // filled account number itself counts as changed, so inserting a number the standard chart
        // already has is refused here.
        TField* f = nClientDataSet->Fields(i);
        if (f->FieldKind() != fkData || !f->Visible || f->FieldName().compare(kEmpresa, Qt::CaseInsensitive) == 0
            || contasDemonst.contains(f->FieldName().toUpper()))
            continue;
        if (Mudou(f))
            throw EnField(kConta, Woconsts::VornSContaPadraoForaIntervaloEspec());
    }
}

void TVornDMPlanoEspec::ValidarContaDemonst()
{
    m_demCtb.ValidarNaConta(*this);
}

void TVornDMPlanoEspec::ValidarImobilizado()
{
    // The question needs a user to answer it, and PATRIMONIOOBJCTB is absent in some
    // installations.
    if (!Interativo() || !Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("PATRIMONIOOBJCTB")))
        return;
    bool mudou = false;
    for (const char* c : {"CONTAIMOB", "NATURIMOB", "TIPOENCARGO", "TAXAENCARGO", "LIMITEENCARGO"})
        mudou = mudou || Mudou(Campo(QString::fromLatin1(c)));
    // The database is asked only when one of the five asset fields changed. Accounts without a
    // record in that table pass without a question.
    if (!mudou
        || !Nutildb::PegarTemRegistro(QStringLiteral("PATRIMONIOOBJCTB"), QStringLiteral("CODIGOPATRIMONIOOBJCTB"),
                                      QStringLiteral("CODIGOEMPRESA = :e and CONTACTB = :c"),
                                      {{QStringLiteral("e"), EmpresaDaLinha()}, {QStringLiteral("c"), Campo(kConta)->Value()}}))
        return;
    if (nMessageDlg(QStringLiteral("Não é aconselhavel modificar informações sobre o imobilizado em contas contábeis que "
                                   "contenham algum lançamento no módulo Patrimonial!\nTem certeza que deseja executar "
                                   "esta operação?"),
                    TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0)
        AbortarEm(QStringLiteral("CONTAIMOB"));
}

bool TVornDMPlanoEspec::ContaComLancamentos(int empresa, qint64 conta)
{
    return Ncontactbemuso::ContaCtbEmUso(empresa, conta);
}

void TVornDMPlanoEspec::ValidarTipoConta()
{
    TField* tipo = Campo(QStringLiteral("TIPOCONTA"));
    // Only an existing account going from analytic (2) to synthetic (1) is of interest; new rows
    // and all other changes return before the search for entries.
    if (nClientDataSet->State() == dsInsert || tipo->OldValue().toInt() != 2 || tipo->AsInteger() != 1)
        return;
    if (ContaComLancamentos(EmpresaDaLinha(), Campo(kConta)->AsLargeInt()))
        throw EnField(kConta, QStringLiteral("Não é possível modificar o Tipo da conta contábil com lançamentos!"));
}

bool TVornDMPlanoEspec::ContaExistePlanoPadrao()
{
    // The table is tested first, so an installation without a standard chart gets false instead of
    // a database error.
    return Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("PLANOPADRAO"))
        && Nutildb::PegarTemRegistro(QStringLiteral("PLANOPADRAO"), kConta,
                                     QStringLiteral("CODIGOPADRAO = :p and CONTACTB = :c"),
                                     {{QStringLiteral("p"), CodigoPadrao()}, {QStringLiteral("c"), Campo(kConta)->Value()}});
}

// ---------------------------------------------------------------- classification checks around post and delete

void TVornDMPlanoEspec::nClientDataSetBeforePost(TnClientDataSet* ds)
{
    // The checks below compare with the accounts of one company, so the filter is set from the row
    // about to be posted.
    FiltrarClassificacao();
    const QString classif = ds->FieldByName(kClassif)->AsString();
    // Checks the text that will really be stored, because values set by program or import do not
    // pass through the formatting of typed text. An empty classification or a group without a mask
    // is not compared.
    if (const QString mascara = GetMask(Nutil::GrupoClassificacao(classif));
        !classif.isEmpty() && !mascara.isEmpty() && !Wosfuncoes_u::ClassificacaoConfereMascara(classif, mascara))
        throw EnField(kClassif, Wosfuncoes_u::VornSClassificacaoForaDaMascara(mascara));
    // The classification check counts account types from 0: synthetic 1 becomes 0 and analytic 2
    // becomes 1.
    const int nivel = ds->FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger() - 1;
    const QVariant empresa = ds->FieldByName(kEmpresa)->Value();
    nClassification.ChecarGravacao(ds->State() == dsInsert, classif, nivel, empresa, ds->FieldByName(kConta)->Value(), kClassif);
}

void TVornDMPlanoEspec::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    // Added only after the post has gone through, so a refused row never enters nClassification.
    nClassification.Adicionar(ds->FieldByName(kClassif)->AsString(), ds->FieldByName(kConta)->Value(),
                              ds->FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger());
    // Ends the suspension begun by IniciarNovaConta, so the next ordinary insert is numbered
    // again.
    m_numerar = true;
    AtualizarStatusCadastro();
}

// A row started with a given number may also be abandoned; without this, numbering would stay off
// for later inserts.
void TVornDMPlanoEspec::nClientDataSetAfterCancel(TnClientDataSet*) { m_numerar = true; }

void TVornDMPlanoEspec::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // the host's confirmation, with the chart's own text
    if (Interativo()
        && nMessageDlg(Woconsts::VornSConfirmaDelContaPlanoEspec(), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) != 0)
        Abort();
    // Set again for the company of the row to be deleted, before CheckDelete looks at its
    // classification.
    FiltrarClassificacao();
    const QVariant conta = ds->FieldByName(kConta)->Value();
    try {
        // The refusal is raised again as a field error, so the form can point to the
        // classification; the message stays the same.
        nClassification.CheckDelete({ds->FieldByName(kEmpresa)->Value(), conta});
    } catch (const Exception& e) {
        throw EnField(kClassif, e.Message());
    }
    const int empresa = ds->FieldByName(kEmpresa)->AsInteger();
    const QVariantMap p{{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}};
    // The table exists only in some installations, so it is tested before it is queried; otherwise
    // the deletion would fail for a reason unrelated to the account.
    if (Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("RELACAOEXTRATOLCTO"))
        && Nutildb::PegarTemRegistro(QStringLiteral("RELACAOEXTRATOLCTO"), QStringLiteral("CONTACTBCPART"),
                                     QStringLiteral("CODIGOEMPRESA = :e and CONTACTBCPART = :c"), p))
        throw EnField(kConta, QStringLiteral("Não é possível excluir plano de contas específico, há lançamentos no "
                                             "Relacionamento Extrato!"));
    // an account with entries or opening balances keeps them meaningful only while it exists
    if (ContaComLancamentos(empresa, conta.toLongLong()))
        throw EnField(kConta, QStringLiteral("Não é possível excluir a conta contábil com lançamentos!"));
    // Comes last: taken out any earlier, the account would be missing from nClassification
    // although a later check had refused the deletion.
    nClassification.SincroDeletar(conta);
}

void TVornDMPlanoEspec::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                         TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    // Runs for each record written to the database. A change may leave a previous classification,
    // a deletion may leave an excluded account, and an insert leaves neither.
    if (tipo == ukModify)
        GravarPlanoAnterior(delta);
    else if (tipo == ukDelete)
        GravarContaExcluida(delta);
    ControleCTB().LimparChaveOld();
}

void TVornDMPlanoEspec::GravarPlanoAnterior(TnClientDataSet* delta)
{
    // Only a changed classification is recorded. Moving an account from 1.1.01 to 1.1.02 passes on
    // 1.1.01 with the description as it was before the edit; changing the description alone
    // records nothing.
    TField* classif = delta->FieldByName(kClassif);
    const QString anterior = classif->OldValue().toString();
    if (anterior == classif->AsString())
        return;
    const int empresa = delta->FieldByName(kEmpresa)->AsInteger();
    TVornGerarPlanoEspecPlanoAnterior gerador;
    TRecContaCtb r;
    r.CodigoEmpresa = empresa;
    r.CodigoEstab = 1;
    r.ContaCtb = delta->FieldByName(kConta)->AsLargeInt();
    r.ClassifConta = anterior;
    r.DescrContaAnterior = delta->FieldByName(QStringLiteral("DESCRCONTA"))->OldValue().toString();
    r.NaturSaldo = delta->FieldByName(QStringLiteral("NATURSALDO"))->AsInteger();
    gerador.FLstDadosConta.insert(QStringLiteral("1"), r);
    auto atualizar = [empresa] {
        Nutilform::AtualizarDM(QStringLiteral("TVornDMPlanoEspecPlanoAnterior"), nullptr, empresa);
        Nutilform::AtualizarDM(QStringLiteral("TVornDCPlanoEspecPlanoAnterior"), nullptr, empresa);
    };
    // The two registers that show these rows are refreshed whether the generator succeeds or
    // fails, so they do not keep showing old data; the error then continues to the caller.
    try {
        gerador.Executar();
    } catch (...) {
        atualizar();
        throw;
    }
    atualizar();
}

void TVornDMPlanoEspec::GravarContaExcluida(TnClientDataSet* delta)
{
    const int empresa = delta->FieldByName(kEmpresa)->AsInteger();
    TCfgPlanoEspec cfg;
    // Settings are read for the company in the delta, not taken from the cache, because the
    // current row after a deletion may be another one or none.
    PegarDadosCfgPlanoEspec(empresa, cfg);
    const qint64 conta = delta->FieldByName(kConta)->AsLargeInt();
    // Only accounts of the standard range are noted, both ends included: with the range 1 to 9999,
    // deleting 9999 is recorded and deleting 10000 is not.
    if (!cfg.UsaPlanoPadrao || conta < cfg.IntervaloMin || conta > cfg.IntervaloMax)
        return;
    try {
        ConexaoHost().ExecuteDirect(QStringLiteral("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) "
                                                   "values (:e, :p, :c)"),
                                    {{QStringLiteral("e"), empresa}, {QStringLiteral("p"), cfg.CodigoPadrao},
                                     {QStringLiteral("c"), conta}});
    } catch (const Exception& e) {
        // A failed insert is reported as a database error with the chart's own explanation first
        // and the original message on the next line, so the cause is not lost.
        throw EDatabaseError(Woconsts::VornSContaNaoPodeApagarPlanoEspec() + QLatin1Char('\n') + e.Message());
    }
}
