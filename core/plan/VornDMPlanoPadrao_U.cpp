// Register of the standard charts of accounts.
#include "core/plan/VornDMPlanoPadrao_U.h"

#include "core/plan/WoconstsPlanoPadrao_U.h"
#include "host/classificacao/Nutilinscricao_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Wosfuncoes_U.h"
#include "host/product/NContaCtbEmUso_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Maintains the accounts of the standard charts, from the field definition and form to the checks
// that protect the companies following a plan. Cfg caches the configuration of the current row's
// plan and supplies masks, number range, group types and natures to the other methods. On saving,
// ValidarDado completes the row before checking it, and the post events keep nClassification in
// step with the table. The m_numerar flag suspends automatic numbering while a suggested group
// account is entered, until post or cancel. Deleting checks the following companies first and then
// removes their copies of the account with the standard row.
const QString kPlano = QStringLiteral("CODIGOPADRAO");
const QString kConta = QStringLiteral("CONTACTB");
const QString kClassif = QStringLiteral("CLASSIFCONTA");
const QString kTipo = QStringLiteral("TIPOCONTA");
const QString kTabela = QStringLiteral("PLANOPADRAO");
const QString kCalculadas = QStringLiteral("TVornDMCalcPlanoPadrao");
constexpr qint64 kContaMaxima = 9999999999LL;

QString ColunaCodigo(TTipoDemonstracao t) { return TnUtilDemonstContabil::ColunaCodigo(t); }
QString ColunaConta(TTipoDemonstracao t) { return TnUtilDemonstContabil::ColunaConta(t); }
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Field names are plain ASCII and go through Latin-1, while captions and hints carry accents and
// must be read as UTF-8.
TnCampoCadastro C(const char* nome, TFieldType tipo, int tamanho, const char* caption, const char* hint = "")
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption)).Hint(QString::fromUtf8(hint));
}

// The statement plan and line columns of one statement, on their page.
void CamposDemonst(TnDescricaoCadastro& d, TTipoDemonstracao t)
{
    struct R { const char* codigo; const char* hintCodigo; const char* conta; const char* hintConta; };
    // Rows are picked by the integer value of the statement type, so their order must match the
    // enumeration. A new statement type needs its row here, or the index would run past the end of
    // the array.
    static const R rotulos[] = {
        {"DRE", "", "Conta DRE", ""},
        {"DRA", "", "Conta DRA", ""},
        {"DOAR", "Informe o código do plano de DOAR", "Conta DOAR", "Informe o código da conta do plano de DOAR"},
        {"Código DVA", "Informe o código do plano de DVA", "Conta DVA", ""},
        {"DFCD", "Informe o código do Demonstrativo de Fluxo de Caixa Direto", "Conta DFCD", ""},
        {"DFCI", "Informe o código do Demonstrativo de Fluxo de Caixa Indireto", "Conta DFCI", ""},
        {"DLPA", "Informe o código do plano DLPA", "Conta DLPA", "Informe o código da Conta DLPA"},
    };
    const R& r = rotulos[int(t)];
    const QString pagina = QStringLiteral("Demonstrações Contábeis");
    TnCampoCadastro codigo(ColunaCodigo(t), ftSmallint, 0, QString::fromUtf8(r.codigo));
    codigo.Hint(QString::fromUtf8(r.hintCodigo)).Oculto().Dicionario(QStringLiteral("CODIGODRE")).Pagina(pagina);
    // All statements share one lookup register. Only the local pair of columns changes from one to
    // another, and it is matched by position to CODIGODRE and CONTADRE, so both lists must keep
    // code first and line second.
    TLookupCadastro l;
    l.Cadastro = QStringLiteral("VornDMDRE");
    l.KeyFields = ColunaCodigo(t) + QLatin1Char(';') + ColunaConta(t);
    l.LookupKeyFields = QStringLiteral("CODIGODRE;CONTADRE");
    TnCampoCadastro conta(ColunaConta(t), ftLargeint, 0, QString::fromUtf8(r.conta));
    // The %1 is replaced by the statement's short name, so the external rule receives the
    // classification, the plan and which statement is being asked about.
    conta.Hint(QString::fromUtf8(r.hintConta)).Dicionario(QStringLiteral("CONTADRE")).Lookup(l).Pagina(pagina)
        .RegraHabilitado(QStringLiteral("EXTERNO(\"HABILITARDEMONSTCTBCONTAPLANOPADRAO\", [CLASSIFCONTA, CODIGOPADRAO, "
                                        "\"ntd%1\"])")
                             .arg(TnUtilDemonstContabil::Sigla(t)));
    // the income statement, added value and resources statements stay out of the data import
    if (t == TTipoDemonstracao::DRE || t == TTipoDemonstracao::DRA || t == TTipoDemonstracao::DOAR
        || t == TTipoDemonstracao::DVA)
        codigo.NaoImportar();
    // push_back stores copies, so all settings, including the import exclusion just above, must be
    // made before this point to reach the description.
    d.campos.push_back(codigo);
    d.campos.push_back(conta);
}

TnDescricaoCadastro DescricaoPlano()
{
    TnDescricaoCadastro d;
    d.tabela = kTabela;
    d.chave = QStringLiteral("CODIGOPADRAO;CONTACTB");
    d.ordem = QStringLiteral("CodigoPadrao, ContaCtb");
    d.caption = QStringLiteral("Plano de Contas Padrão");
    d.cadCons = QStringLiteral("TVornDCPlanoPadrao");
    d.tipoForm = Nutilform::TnTipoForm::CadPaginas;
    d.relatorios = {QStringLiteral("VornRRPlanoPadraoSSaldo"), QStringLiteral("VornRRDREPlanoPadrao"),
                    QStringLiteral("VornRRDOARPlanoPadrao"), QStringLiteral("VornRRDefPlanoPadrao")};
    d.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    d.menu.caption = QStringLiteral("Plano de Contas");
    d.menu.indice = 10;
    d.menu.imagem = 107;
    d.menu.atalho = QStringLiteral("Shift+Ctrl+R");
    d.menu.pacote = QStringLiteral("Vorn");
    const QString conta = QStringLiteral("Conta Contábil");
    const QString ifrs = QStringLiteral("IFRS");
    // Two enabling rules of increasing strictness. An analytic account with CONTAIMOB "1" opens
    // the asset nature and the charge type; rate and limit also need a charge type other than 1.
    // So TIPOENCARGO 2 opens all four fields, while TIPOENCARGO 1 opens only the first two.
    // ConfigurarAutoRequerido repeats these conditions in code, and both places must change
    // together.
    const QString imob = QStringLiteral("AND([IGUAL ( TIPOCONTA, 2 ), IGUAL ( CONTAIMOB, \"1\" )])");
    const QString encargo =
        QStringLiteral("AND([IGUAL ( TIPOCONTA , 2), IGUAL ( CONTAIMOB, \"1\"), NOT(IGUAL ( TIPOENCARGO , 1))])");
    // Several fields are marked required here although they do not apply to every account;
    // ConfigurarAutoRequerido lifts the flag case by case, and AplicarAutoValores supplies neutral
    // values. COTACAO gets its default 1 only while TIPOCOTACAO is 1; for other types the rule
    // names no value and the user chooses.
    d.campos = {
        C("CODIGOPADRAO", ftSmallint, 0, "Plano Padrão").Requerido().Dicionario(QStringLiteral("CODIGOPADRAO"))
            .Restricao(QStringLiteral("CODIGOPADRAO >= 1 AND CODIGOPADRAO <= 9999"), QStringLiteral("Plano padrão inválido!")),
        C("CONTACTB", ftLargeint, 0, "Código da Conta").Requerido().AutoNumerar().Dicionario(QStringLiteral("CONTACTBPADRAO"))
            .Restricao(QStringLiteral("CONTACTB > 0 AND CONTACTB <= 9999999999"), QStringLiteral("Conta contábil inválida!")),
        C("TIPOCONTA", ftSmallint, 0, "Tipo", "Tipo da conta contábil").Requerido().Itens(QStringLiteral("Sintética=1;Analítica=2")),
        C("CLASSIFCONTA", ftString, 30, "Classificação", "Informe a classificação contábil").Requerido()
            .CaracteresValidos(QStringLiteral("0123456789.")),
        C("DESCRCONTA", ftString, 50, "Descrição", "Descrição da conta contábil").Requerido(),
        C("TIPOCONTACALC", ftSmallint, 0, "Tipo Cálculo",
          "Informe \"Calculada\" para habilitar o cadastro de contas calculadas, caso contrário informe \"Normal\"")
            .Requerido().Itens(QStringLiteral("Normal=1;Calculada=2")).RegraValor(QStringLiteral("1"))
            .RegraHabilitado(QStringLiteral("IGUAL(TIPOCONTA, 1)")).Pagina(conta),
        C("EMITIRBALANCO", ftSmallint, 0, "Entra no Balanço", "Emitir conta no balanço patrimonial padrão").Requerido()
            .RegraValor(QStringLiteral("1"))
            .Itens(QStringLiteral("Sim=1;Não Exibir, mas Calcular Valores=2;Não Exibir e Não Calcular Valores=3;"
                                  "Não Se Aplica=9;Sim, Sempre=10"))
            .Pagina(conta),
        C("NATURSALDO", ftSmallint, 0, "Natureza Saldo", "Natureza do saldo da conta contábil").Requerido()
            .Itens(QStringLiteral("Débito=1;Crédito=-1")).Pagina(conta),
        C("CTRLSALDO", ftSmallint, 0, "Controle Saldo", "Tipo de controle de saldo da conta contábil").Requerido()
            .RegraValor(QStringLiteral("1")).Itens(QStringLiteral("Diário=1;Mensal=2;Não Controla=3")).Pagina(conta),
        C("TIPOCOTACAO", ftSmallint, 0, "Tipo Cotação", "Informe o tipo da cotação").Requerido().RegraValor(QStringLiteral("1"))
            .Itens(QStringLiteral("Compra=2;Venda=3;Não se Aplica=1")).Pagina(conta),
        C("COTACAO", ftSmallint, 0, "Cotação", "Informe a forma de cotação").Requerido()
            .RegraValor(QStringLiteral("IF( IGUAL ( TIPOCOTACAO , 1 ), 1 ,  )"))
            .RegraHabilitado(QStringLiteral("NOT(IGUAL(TIPOCOTACAO, 1))"))
            .Itens(QStringLiteral("Cotação do Dia=2;Mensal=3;Cotação Pela Média.=4;Bimestral=5;Trimestral=6;"
                                  "Quadrimestral=7;Semestral=8;Anual=9;Final=10;Não Se Aplica=1"))
            .Pagina(conta),
        C("CONTAIMOB", ftString, 1, "Controle Patrimonial", "Controle patrimonial, escolha o tipo de controle Patrimonial")
            .Requerido().RegraValor(QStringLiteral("\"0\"")).Itens(QStringLiteral("Sim=1;Não=0;Ativo Biológico=2"))
            .Pagina(conta),
        C("NATURIMOB", ftSmallint, 0, "Natureza Conta Imobilizado", "Natureza da conta de imobilizado").Requerido()
            .RegraValor(QStringLiteral("1")).RegraHabilitado(imob).Itens(QStringLiteral("Débito=1;Crédito=-1")).Pagina(conta),
        C("TIPOENCARGO", ftSmallint, 0, "Tipo Encargo", "Tipo de encargo").Requerido().RegraValor(QStringLiteral("1"))
            .RegraHabilitado(imob).Itens(QStringLiteral("Nenhum=1;Depreciação=2;Amortização=3;Exaustão=4")).Pagina(conta),
        C("TAXAENCARGO", ftFMTBcd, 2, "Taxa Encargo", "Taxa do encargo").Precisao(18).Requerido()
            .RegraValor(QStringLiteral("0")).Formato(QStringLiteral("##0.00")).RegraHabilitado(encargo)
            .Restricao(QStringLiteral("TAXAENCARGO > -1 AND TAXAENCARGO <= 100"), QStringLiteral("Valor Taxa do Encargo Inválido!"))
            .Pagina(conta),
        C("LIMITEENCARGO", ftFMTBcd, 2, "Limite Encargo", "Limite do encargo").Precisao(18).Requerido()
            .RegraValor(QStringLiteral("0")).Formato(QStringLiteral("#,##0.00")).RegraHabilitado(encargo)
            .Restricao(QStringLiteral("LIMITEENCARGO > -1 AND LIMITEENCARGO <= 100"),
                       QStringLiteral("Valor Limite do Encargo Inválido!"))
            .Pagina(conta),
    };
    // Each statement adds a code column and a line column at this point, after the main fields and
    // before the nickname and IFRS fields pushed below.
    for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas())
        CamposDemonst(d, t);
    const QString simNao = QStringLiteral("Sim=1;Não=0");
    d.campos.push_back(C("APELIDOCONTA", ftString, 30, "Apelido Conta", "Informe um apelido para a conta").Requerido()
                           .Pagina(conta));
    // The field is required, yet hidden and read-only, so the user cannot fill it.
    // AplicarAutoValores stamps it before the base validation runs.
    d.campos.push_back(C("DATAHORACADAST", ftTimeStamp, 0, "Data Hora Cadastro",
                         "Data e hora da última alteração/inclusão da conta")
                           .Requerido().Oculto().SomenteLeitura());
    d.campos.push_back(C("CODIGOUSUARIO", ftSmallint, 0, "Usuário").Dicionario(QStringLiteral("CODIGOUSUARIO")).Oculto()
                           .SomenteLeitura());
    d.campos.push_back(C("TIPOCONTROLECONTABIL", ftFixedChar, 2, "Tipo de Controle Contábil",
                         "Informe qual será o tipo de controle contábil para a conta")
                           .Requerido().RegraValor(QStringLiteral("\"LN\"")).Itens(QStringLiteral("Ambos=LN;Societário=LS;Fiscal=LF"))
                           .Pagina(ifrs));
    d.campos.push_back(C("AJUSTEVALORPRESENTE", ftFixedChar, 1, " Ajuste a Valor Presente",
                         "Infome Sim caso esta conta necessite do controle de ajuste a valor presente")
                           .Requerido().RegraValor(QStringLiteral("\"0\"")).Itens(simNao).Dicionario(QStringLiteral("DICSIMNAO"))
                           .Pagina(ifrs));
    // Not marked as required here, because the rate matters only when AJUSTEVALORPRESENTE is "1";
    // ConfigurarAutoRequerido switches the requirement on for that case.
    d.campos.push_back(C("TAXAPADRAOAJUSTE", ftFMTBcd, 2, "Taxa padrão para Ajuste",
                         "Informe qual será a taxa padrão utilizada para o ajuste a Valor Presente")
                           .Precisao(18).Formato(QStringLiteral("#.00"))
                           .RegraHabilitado(QStringLiteral("IGUAL(AJUSTEVALORPRESENTE, \"1\")")).Pagina(ifrs));
    d.campos.push_back(C("AJUSTEPATRIMONIAL", ftFixedChar, 1, "Ajuste de Avaliação Patrimonial",
                         "Informe Sim caso esta conta necessite de controle de avaliação patrimonial ")
                           .Requerido().RegraValor(QStringLiteral("\"0\"")).Itens(simNao).Dicionario(QStringLiteral("DICSIMNAO"))
                           .Pagina(ifrs));
    d.campos.push_back(C("IMPAIRMENT", ftFixedChar, 1, "Test Impairment ",
                         "Informe Sim caso esta conta necessite de de testes de Impairment ao final de cada período")
                           .Requerido().RegraValor(QStringLiteral("\"0\"")).Itens(simNao).Dicionario(QStringLiteral("DICSIMNAO"))
                           .Pagina(ifrs));
    return d;
}

// The field's value differs from the one before the edit (a new row: from empty).
bool Mudou(const TField* f)
{
    const QVariant antes = f->OldValue(), agora = f->Value();
    // When either side is null, only a move between null and a value counts: null to null is
    // unchanged, null to 0 is a change.
    if (antes.isNull() || agora.isNull())
        return antes.isNull() != agora.isNull();
    // Text is compared without surrounding blanks, so a stored "1 " and a typed "1" count as equal
    // and padding does not trigger the asset check.
    if (f->IsText())
        return antes.toString().trimmed() != agora.toString().trimmed();
    return antes != agora;
}
} // namespace

TVornDMPlanoPadrao::TVornDMPlanoPadrao()
{
    Descricao = DescricaoPlano();
    // These names tell the classification component which table and columns to work on. They must
    // match the fields of DescricaoPlano; the case differs but the names are the same.
    nClassification.Classificacao = QStringLiteral("ClassifConta");
    nClassification.TipoConta = QStringLiteral("TipoConta");
    nClassification.ChaveEstrangeira = QStringLiteral("CodigoPadrao");
    nClassification.ChaveLocal = QStringLiteral("ContaCtb");
    nClassification.NomeTabela = QStringLiteral("PlanoPadrao");
    nClassification.PrimeiroNivel1 = true;
    nClassification.PrimeiroNivelAnalitico = false;
    Wosfuncoes_u::ConfigurarMsgClassification(nClassification);
    // The component is a member registered by address, so the pointer stays valid only as long as
    // this object does.
    AddComponent<TnClassification>(QStringLiteral("nClassification"), &nClassification);
}

void TVornDMPlanoPadrao::AfterConstruction()
{
    // The handlers below are attached to field objects obtained through Campo, so the base
    // construction has to come first.
    TnDMClientDataSet::AfterConstruction();
    // The mask depends on the group of the text being entered, so it is looked up at every
    // assignment. A plan without masks stores the text as it was given.
    Campo(kClassif)->OnSetText = [this](TField* f, const QString& texto) {
        const QString mascara = GetMask(Nutil::GrupoClassificacao(texto));
        f->SetValue(mascara.isEmpty() ? texto : Nutil::FormatarClassificacao(mascara, texto));
    };
    Campo(QStringLiteral("DESCRCONTA"))->OnChange = [this](TField*) {
        Nutil::SugerirApelidoDaDescricao(*this, QStringLiteral("APELIDOCONTA"), QStringLiteral("DESCRCONTA"));
    };
    Campo(QStringLiteral("APELIDOCONTA"))->OnSetText = [](TField* f, const QString& texto) { f->SetValue(texto.toUpper()); };
    // Each of these fields decides whether others are enabled or required, so a change in one of
    // them makes the field configuration run again.
    for (const char* c : {"TIPOCONTA", "TIPOCOTACAO", "CONTAIMOB", "TIPOENCARGO", "TIPOCONTACALC", "AJUSTEVALORPRESENTE"})
        Campo(QString::fromLatin1(c))->OnChange = [this](TField*) { ChecarConfigurarCampos(); };
    Campo(kClassif)->OnChange = [this](TField*) {
        // The nature is settled first, so the field check that follows already sees the final
        // value.
        DefinirNaturezaPelaClassificacao();
        ChecarConfigurarCampos();
    };
    // a new row takes its number once its plan is known
    Campo(kPlano)->OnChange = [this](TField*) {
        // Limited to inserted rows, so changing the plan of a stored account does not renumber it.
        // With m_numerar off, the number chosen by SugerirContaGrupo is kept as well.
        if (nClientDataSet->State() == dsInsert && m_numerar)
            DMAutoIncrementarCheck(Campo(kConta));
        ChecarConfigurarCampos();
    };
}

// ---------------------------------------------------------------- plan configuration

int TVornDMPlanoPadrao::PlanoDaLinha() const
{
    // Returns 0 when the field is missing, the dataset is closed or the plan is empty. Valid plans
    // start at 1, so 0 can safely mean that there is no plan.
    TField* f = nClientDataSet->FindField(kPlano);
    return f && nClientDataSet->Active() && !f->IsNull() ? f->AsInteger() : 0;
}

const TCfgPlanoEspec& TVornDMPlanoPadrao::Cfg()
{
    // The configuration is read again only when the row's plan differs from the cached key. Rows
    // of plan 3 share one load under key "3", and moving to plan 5 loads again. A row without a
    // plan resets both configuration and key, so going back to plan 3 also loads again. The
    // returned reference points to the shared m_cfg, and a later call for another plan changes its
    // content.
    const int plano = PlanoDaLinha();
    const QString chave = plano == 0 ? QString() : QString::number(plano);
    if (chave.isEmpty())
        m_cfg = TCfgPlanoEspec();   // no plan: no masks, natures, types, range 0..0
    else if (chave != m_chaveCfg)
        PegarDadosCfgPlanoPadrao(plano, m_cfg);
    // The key is stored after the load, so when loading throws, the next call for that plan tries
    // again instead of trusting an incomplete configuration.
    m_chaveCfg = chave;
    return m_cfg;
}

void TVornDMPlanoPadrao::LimparChaveConfig()
{
    TnDMClientDataSet::LimparChaveConfig();
    // An empty key matches no plan, so the next Cfg call on a row with a plan reads the
    // configuration again.
    m_chaveCfg.clear();
}

qint64 TVornDMPlanoPadrao::IntervaloMin() { return Cfg().IntervaloMin; }
qint64 TVornDMPlanoPadrao::IntervaloMax() { return Cfg().IntervaloMax; }

QVariantList TVornDMPlanoPadrao::MascGrupos()
{
    QVariantList l;
    for (const QString& m : Cfg().MascGrupos)
        l << m;
    return l;
}

QVariantList TVornDMPlanoPadrao::NatuGrupos()
{
    QVariantList l;
    for (int n : Cfg().NatuGrupos)
        l << n;
    return l;
}

QVariantList TVornDMPlanoPadrao::TipoGrupos()
{
    QVariantList l;
    for (int n : Cfg().TipoGrupos)
        l << n;
    return l;
}

QString TVornDMPlanoPadrao::GetMask(int grupo)
{
    const TCfgPlanoEspec& cfg = Cfg();
    // The first group's mask decides for the whole plan: when it is empty no mask is applied to
    // any group, even if another group has one configured.
    if (cfg.MascGrupos.isEmpty() || cfg.Mascara(1).isEmpty())
        return QString();
    return cfg.Mascara(grupo);
}

int TVornDMPlanoPadrao::PegarTipoGrupo(const QString& classificacao)
{
    // A classification without a valid group gives a negative number here and must not be used to
    // look up the configuration. That case and a group whose type is 0 both end as -1, so callers
    // have one value for an unknown type.
    const int g = Nutil::GrupoClassificacaoEstrito(classificacao);
    const int tipo = g < 0 ? 0 : Cfg().TipoGrupo(g);
    return tipo == 0 ? -1 : tipo;
}

QString TVornDMPlanoPadrao::ClassifContaDoKeyUp(int tecla, const QString& texto)
{
    // The mask is chosen again on each key from the text as it now stands, so replacing the
    // leading group also switches the mask.
    return Nutilmascara::ControlarDigitoClassificacao(tecla, texto, GetMask(Nutil::GrupoClassificacao(texto)));
}

QString TVornDMPlanoPadrao::PegarJsonConfigExtra()
{
    // the codes first: one cursor at a time on the connection
    QList<int> codigos;
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CODIGOPADRAO from CFGPLANOPADRAO order by CODIGOPADRAO"));
    while (c->Next())
        codigos << c->Value(0).toInt();
    c.reset();
    QJsonArray planos;
    for (int codigo : codigos) {
        // Loads into a local object instead of going through Cfg, which follows the current row;
        // the cached configuration and its key stay untouched while all plans are read.
        TCfgPlanoEspec cfg;
        PegarDadosCfgPlanoPadrao(codigo, cfg);
        QJsonArray mascaras, naturezas;
        for (const QString& m : cfg.MascGrupos)
            mascaras.append(m);
        for (int n : cfg.NatuGrupos)
            naturezas.append(n);
        planos.append(QJsonObject{{QStringLiteral("CodigoPadrao"), cfg.CodigoPadrao},
                                  {QStringLiteral("MascGrupos"), mascaras},
                                  {QStringLiteral("NatuGrupos"), naturezas}});
    }
    // With one plan the result has the shape
    // {"Configuracoes":[{"CodigoPadrao":1,"MascGrupos":[...],"NatuGrupos":[...]}]}. Without
    // configured plans the array is present but empty, so a reader can always loop over it.
    const QJsonObject o{{QStringLiteral("Configuracoes"), planos}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// ---------------------------------------------------------------- screen

void TVornDMPlanoPadrao::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // Without a form there are no controls to build, and PosicionarPlanoEmpresa is not reached
    // either, so the default plan for new rows is not set from here.
    if (!form)
        return;
    const QString mestre = QStringLiteral("CODIGOPADRAO;CONTACTB");
    // In the cloud the details are only declared, and the branch returns before the popup menu,
    // status panel and tabs of the desktop form are created. Both branches skip detail classes
    // that are not registered and finish by positioning on the company's plan.
    if (Nutil::EhCloud()) {
        for (const auto& [classe, caption] : DetalhesPlano(true))
            if (Nutilform::ClasseRegistrada(classe))
                form->AddInfoDetalhe(classe, mestre, mestre, classe, caption);
        PosicionarPlanoEmpresa();
        return;
    }
    // the editor's own key handler runs first, then the classification is laid on its mask
    Nutilform::TnTeclaCampo anterior = form->OnKeyUpCampo(kClassif);
    form->SetOnKeyUpCampo(kClassif, [this, anterior](Nutilform::TnEditorCampo& editor, int tecla, int shift) {
        if (anterior)
            anterior(editor, tecla, shift);
        // Keys that do not affect the classification end here; without this test the cursor would
        // jump to the end on each of them.
        if (!Nutilmascara::TeclaClassificacao(tecla))
            return;
        editor.texto = ClassifContaDoKeyUp(tecla, editor.texto);
        // The mask can add or remove separators and change the length, so the cursor is placed at
        // the end of the new text.
        editor.cursor = int(editor.texto.size());
    });
    // "Inserir especiais": a new account in a group, numbered after the group's last one
    Nutilform::TnPopupMenu* menu = form->CriarPopupMenu(QStringLiteral("nPopupMenu"));
    // One action per group from 1 to 9. The number is captured by value, so each action keeps its
    // own group after the loop has moved on.
    for (int n = 1; n <= 9; ++n) {
        const QString nome = QStringLiteral("Grupo%1").arg(n);
        TnAction* a = form->AddAcao(nome, QStringLiteral("Grupo %1").arg(n), [this, n](TnAction&) { SugerirContaGrupo(n); });
        a->CriarMenu = false;
        a->ControlaDireito = false;
        a->SetVisible(false);   // reached through the popup only
        menu->AddItem(QStringLiteral("Nova Conta no Grupo\\Grupo %1").arg(n), nome);
    }
    // The action's handler is empty on purpose: the button gets its effect from the popup menu
    // attached to it below.
    Nutilform::TnToolButton* botao =
        Nutilform::CriarToolButtonAcao(form, QStringLiteral("actInserirEspeciais"), QStringLiteral("Inserir especiais"),
                                       QStringLiteral("Inserir contas especiais"), QStringLiteral("Ctrl+F3"), 215,
                                       [](TnAction&) {});
    Nutilform::SetPopupToolButton(botao, menu);
    // who changed the account last, and when
    if (Nutilform::QtdPaineisStatus(form) == 0)
        Nutilform::AddPainelStatus(form, 300);
    AtualizarStatusCadastro();
    // the account's details, for the detail registers this installation has
    if (Nutilform::ClasseRegistrada(kCalculadas)) {
        form->CriarDetalhe(kCalculadas, mestre);
        // Applied at once so that the new detail starts with the right visibility; otherwise it
        // would wait for the next change of a controlling field.
        ChecarConfigurarCampo(QStringLiteral("TIPOCONTACALC"));
    }
    Nutilform::TnPainel* sep = form->CriarPainel(QStringLiteral("sepDESCRCONTA"));
    sep->SetCaption(QStringLiteral("Detalhamento"));
    sep->SetLayout(QStringLiteral("SeparadorAntesDe"), QStringLiteral("DESCRCONTA"));
    for (const auto& [classe, caption] : DetalhesPlano(false)) {
        // The calculated accounts were already placed on the main page above and would otherwise
        // appear a second time on a tab without a caption.
        if (classe == kCalculadas || !Nutilform::ClasseRegistrada(classe))
            continue;
        form->CriarDetalhe(classe, mestre, form->CriarTabSheet(caption));
    }
    PosicionarPlanoEmpresa();
}

// Pairs each detail class with its caption, in display order. The flag picks plain captions for
// the cloud or tab captions with a shortcut digit for the desktop. The first entry has no desktop
// caption because that detail gets no tab.
std::vector<std::pair<QString, QString>> TVornDMPlanoPadrao::DetalhesPlano(bool nuvem)
{
    struct D { const char* classe; const char* nuvem; const char* pagina; };
    static const D detalhes[] = {
        {"TVornDMCalcPlanoPadrao", "Contas Calculadas", ""},
        {"TVornDMPlanoPadraoDescr", "Orientações", "Orientações (&4)"},
        {"TVornDMPlanoPadraoIdioma", "Idiomas", "Idiomas (&5)"},
        {"TVornDMPlanoPadraoPlanoRefer", "Plano Referencial", "Plano Referencial (&6)"},
        {"TVornDMPlanoGrupoEmpRelacPadrao", "Plano Grupo de Empresas", "Plano Grupo de Empresas (&7)"},
        {"TVornDMPlanoPadraoSubConta", "Subcontas Correlatas", "Subcontas Correlatas (&8)"},
    };
    std::vector<std::pair<QString, QString>> l;
    for (const D& d : detalhes)
        l.emplace_back(QString::fromLatin1(d.classe), QString::fromUtf8(nuvem ? d.nuvem : d.pagina));
    return l;
}

void TVornDMPlanoPadrao::PosicionarPlanoEmpresa()
{
    m_codigoEmpresa = CodigoEmpresaAtiva();
    // Cleared first, so a company without a plan, or a database without CFGEMPRESACTB, does not
    // keep the plan of the company that was active before.
    m_codigoContaPadrao = 0;
    if (m_codigoEmpresa > 0 && Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("CFGEMPRESACTB"))) {
        const QVariant p = Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), kPlano,
                                                    QStringLiteral("CODIGOEMPRESA = :e"),
                                                    {{QStringLiteral("e"), m_codigoEmpresa}});
        // A null or blank plan becomes 0, which the rest of the class reads as no default plan.
        m_codigoContaPadrao = Vazio(p) ? 0 : p.toInt();
    }
    // Only a real plan moves the cursor, and only on an open dataset.
    if (m_codigoContaPadrao > 0 && nClientDataSet->Active())
        nClientDataSet->Locate(kPlano, m_codigoContaPadrao);
}

void TVornDMPlanoPadrao::AtualizarStatusCadastro()
{
    Nutilform::TnForm* form = Form();
    if (!form || Nutil::EhCloud() || Nutilform::QtdPaineisStatus(form) == 0)
        return;
    // The text is shown only for a stored user and time on a visible row. In the other cases an
    // empty text is written, so the panel does not keep the details of the account shown before.
    const bool mostrar = ModoTela() && !Importacao() && nClientDataSet->Active() && !nClientDataSet->IsEmpty()
        && !Campo(QStringLiteral("DATAHORACADAST"))->IsNull();
    Nutilform::SetTextoPainelStatus(form, 0, mostrar ? FormatarNomeDataCadastro(Campo(QStringLiteral("CODIGOUSUARIO"))->AsInteger(),
                                                                                Campo(QStringLiteral("DATAHORACADAST"))->AsDateTime())
                                                     : QString());
}

void TVornDMPlanoPadrao::nClientDataSetAfterScroll(TnClientDataSet*) { AtualizarStatusCadastro(); }

void TVornDMPlanoPadrao::Refresh()
{
    TnDMClientDataSet::Refresh();
    // The classification component has its own refresh; without it, its checks would go on working
    // with what it held before the dataset was reread.
    nClassification.Refresh();
}

// ---------------------------------------------------------------- open, new rows and numbering

void TVornDMPlanoPadrao::FiltrarClassificacao()
{
    // Limits the classification checks to the plan of the current row. It is repeated before each
    // post and delete, because the row's plan can differ from the one in force when the dataset
    // was opened.
    nClassification.SetConnection(&ConexaoHost());
    nClassification.SetFieldFiltro(QStringLiteral("CodigoPadrao"));
    nClassification.SetValorFiltro(PlanoDaLinha());
}

void TVornDMPlanoPadrao::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    ds->FieldByName(kClassif)->ValidChars = QStringLiteral("0123456789.");
    Wosfuncoes_u::ConfigurarMsgClassification(nClassification);
    FiltrarClassificacao();
}

void TVornDMPlanoPadrao::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    // a new account goes into the plan the user is on (the active company's plan when none)
    TField* plano = ds->FieldByName(kPlano);
    // A plan already present is respected, and imported rows get no default, so a row lacking its
    // plan is not silently placed in the active company's plan.
    if (plano->IsNull() && m_codigoContaPadrao > 0 && !Importacao())
        TnSetValorManut(plano, m_codigoContaPadrao);
    // Skipped while SugerirContaGrupo is appending a row, since that method sets the account
    // number itself right afterwards.
    if (m_numerar && PegarAutoIncrementar(ds->FieldByName(kConta)))
        DMAutoIncrementarCheck(ds->FieldByName(kConta));    AtualizarStatusCadastro();
}

void TVornDMPlanoPadrao::DMAutoIncrementarCheck(TField* campo)
{
    // Guards every route to the numbering of the account in one place, including calls that arrive
    // through the base. Other fields, and a null field, still go to the base.
    if (campo && campo->FieldName().compare(kConta, Qt::CaseInsensitive) == 0 && !m_numerar)
        return;
    TnDMClientDataSet::DMAutoIncrementarCheck(campo);
}

void TVornDMPlanoPadrao::SugerirContaGrupo(int grupo)
{
    int plano = PlanoDaLinha();
    // On a row without a plan, such as an empty dataset, the active company's plan is used.
    if (plano == 0)
        plano = m_codigoContaPadrao;
    const QString g = QString::number(grupo);
    // The search covers the whole group through its leading digit: for group 3 the pattern "3%"
    // takes in "3" as well as "3.1.02". With 3045 as the last account found, the suggestion is
    // 3046.
    const qint64 conta = PegarProximoCodigo(kTabela, kConta, QStringLiteral("CODIGOPADRAO = :p and CLASSIFCONTA like :g"),
                                            1, std::nullopt, 1,
                                            {{QStringLiteral("p"), plano}, {QStringLiteral("g"), g + QLatin1Char('%')}});
    // A result of 1 is the starting number and means that the group has no account yet, so there
    // is nothing to continue from.
    if (conta == 1)
        throw Exception(QStringLiteral("Nenhuma conta foi cadastrada no grupo ") + g
                        + QStringLiteral("! É necessário cadastrar a conta de 1º nível neste grupo ") + g
                        + QStringLiteral(" para sugerir a próxima."));
    // The next number of one group may already belong to another when numbers are not separated by
    // ranges: if group 1 ends at 500 and group 2 holds 501, the suggestion 501 has to be refused.
    if (Nutildb::PegarTemRegistro(kTabela, kConta, QStringLiteral("CODIGOPADRAO = :p and CONTACTB = :c"),
                                  {{QStringLiteral("p"), plano}, {QStringLiteral("c"), conta}}))
        throw Exception(QStringLiteral("A conta ") + QString::number(conta) + QStringLiteral(" (próxima conta do grupo ") + g
                        + QStringLiteral(") está sendo usada em outro grupo! Este plano padrão não possui intervalos "
                                         "definidos para os grupos."));
    // Must be turned off before Append, whose after-insert event would otherwise number the row.
    // The refusals above come earlier, so a failed suggestion leaves automatic numbering on; post
    // and cancel turn it on again.
    m_numerar = false;
    // A row already being inserted is reused, which keeps whatever the user has typed in its other
    // fields.
    if (nClientDataSet->State() != dsInsert)
        nClientDataSet->Append();
    TnSetValorManut(Campo(kPlano), plano);
    TnSetValorManut(Campo(kConta), conta);
    // Plan and account are already filled, so entry goes on at the account type. Without a form
    // there is no focus to move.
    if (Form())
        Form()->Eventos().FocarCampo(kTipo);
}

// ---------------------------------------------------------------- nature, nickname, automatic values

void TVornDMPlanoPadrao::DefinirNaturezaPelaClassificacao()
{
    const QString classif = Campo(kClassif)->AsString().trimmed();
    // Works only on new rows, so the nature of a stored account is not changed by reclassifying
    // it. Values set by the program are left alone too, and an empty classification gives nothing
    // to search with.
    if (nClientDataSet->State() != dsInsert || classif.isEmpty() || SetandoValorManut())
        return;
    const int plano = PlanoDaLinha();
    auto naturezaTitulo = [plano](const QString& c) -> QVariant {
        if (c.isEmpty())
            return {};
        // Only synthetic accounts of the same plan are asked, since the nature is inherited from
        // the heading the account belongs to.
        return Nutildb::PegarValorCampo(kTabela, QStringLiteral("NATURSALDO"),
                                        QStringLiteral("CODIGOPADRAO = :p and TIPOCONTA = 1 and CLASSIFCONTA = :c"),
                                        {{QStringLiteral("p"), plano}, {QStringLiteral("c"), c}});
    };
    QVariant natureza;
    // For an analytic account "1.1.02" a synthetic account with that same classification is tried
    // first, then its parent "1.1". A synthetic "1.1.02" goes straight to "1.1". A first-level
    // classification has no parent, so its nature comes from the plan's group configuration.
    if (classif.contains(QLatin1Char('.'))) {
        if (Campo(kTipo)->AsInteger() == 2)
            natureza = naturezaTitulo(classif);
        if (Vazio(natureza))
            natureza = naturezaTitulo(Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif));
    } else if (const int n = Cfg().Natureza(Nutil::GrupoClassificacao(classif)); n != 0) {
        // Reached only when the group has a configured nature; 0 means that none is set and leaves
        // the variant empty.
        natureza = n;
    }
    // When nothing was found the field keeps its present value, and the user has to choose.
    if (!Vazio(natureza))
        TnSetValorManut(Campo(QStringLiteral("NATURSALDO")), natureza.toInt());
}

void TVornDMPlanoPadrao::AplicarContaDemonst()
{
    // The statement settings must be those of the row's plan before they are applied to the
    // account, as the previous row may have belonged to another plan.
    m_demCtb.AtualizarDemonstrativosPlanoPadrao(PlanoDaLinha());
    m_demCtb.AplicarNaConta(*this, Campo(kClassif)->AsString());
}

void TVornDMPlanoPadrao::AplicarAutoValores()
{
    auto valor = [this](const char* campo, const QVariant& v) { TnSetValorManut(Campo(QString::fromLatin1(campo)), v); };
    auto texto = [this](const char* campo) { return Campo(QString::fromLatin1(campo))->AsString().trimmed(); };
    const bool analitica = Campo(kTipo)->AsInteger() == 2;
    const QVariant zero = QVariant::fromValue(Decimal());
    // Accounts that are synthetic or not under asset control get neutral values: nature 1, charge
    // type 1, rate and limit zero. Setting CONTAIMOB from "1" to "0" on an account with charge
    // type 2 and rate 10 therefore clears both, so no hidden leftovers are saved.
    if (texto("CONTAIMOB") != QLatin1String("1") || !analitica) {
        valor("NATURIMOB", 1);
        valor("TIPOENCARGO", 1);
        valor("TAXAENCARGO", zero);
        valor("LIMITEENCARGO", zero);
    } else if (Campo(QStringLiteral("TIPOENCARGO"))->AsInteger() == 1) {
        // Under asset control but with charge type 1 there is no charge, so only rate and limit
        // are cleared; the chosen nature stays.
        valor("TAXAENCARGO", zero);
        valor("LIMITEENCARGO", zero);
    }
    // The stamp is limited to new or changed rows, so validating an untouched row does not make it
    // look recently edited.
    if (nClientDataSet->State() == dsInsert || nClientDataSet->Modified()) {
        valor("DATAHORACADAST", QDateTime::currentDateTime());
        valor("CODIGOUSUARIO", Nutilsessao::CodigoUsuario());
    }
    AplicarContaDemonst();
    // The calculated type is available to synthetic accounts only, so an account turned analytic
    // falls back to 1.
    if (analitica)
        valor("TIPOCONTACALC", 1);
    // The rate is emptied when the adjustment is off; the null test avoids writing to a field that
    // is already empty.
    if (texto("AJUSTEVALORPRESENTE") == QLatin1String("0") && !Campo(QStringLiteral("TAXAPADRAOAJUSTE"))->IsNull())
        valor("TAXAPADRAOAJUSTE", QVariant());
    // headless writers never leave the classification or the description: nature and nickname now
    if (nClientDataSet->State() == dsInsert && Campo(QStringLiteral("NATURSALDO"))->IsNull())
        DefinirNaturezaPelaClassificacao();
    // A nickname that is already there is kept. Only an empty one is derived, and only when there
    // is a description to derive it from.
    if (texto("APELIDOCONTA").isEmpty() && !texto("DESCRCONTA").isEmpty())
        valor("APELIDOCONTA", Nutil::SugerirApelido(texto("DESCRCONTA"), 10));
}

void TVornDMPlanoPadrao::ConfigurarAutoValor(TnDM* sender) { TnDMClientDataSet::ConfigurarAutoValor(sender); }

void TVornDMPlanoPadrao::ConfigurarAutoRequerido()
{
    TnDMClientDataSet::ConfigurarAutoRequerido();
    // These flags mirror the enabling rules of DescricaoPlano. They lift the requirement from
    // fields that do not apply: with CONTAIMOB "0" none of the four is demanded, with "1" and
    // charge type 1 only nature and charge type are, and with charge type 2 all four.
    const bool imob = Campo(kTipo)->AsInteger() == 2 && Campo(QStringLiteral("CONTAIMOB"))->AsString().trimmed() == QLatin1String("1");
    const bool encargo = imob && Campo(QStringLiteral("TIPOENCARGO"))->AsInteger() != 1;
    EdRequiredField(QStringLiteral("NATURIMOB"), imob);
    EdRequiredField(QStringLiteral("TIPOENCARGO"), imob);
    EdRequiredField(QStringLiteral("TAXAENCARGO"), encargo);
    EdRequiredField(QStringLiteral("LIMITEENCARGO"), encargo);
    const bool ajuste = Campo(QStringLiteral("AJUSTEVALORPRESENTE"))->AsString().trimmed() == QLatin1String("1");
    // Required and enabled follow the same flag, so the user is never asked for a rate in a field
    // that is closed.
    EdRequiredField(QStringLiteral("TAXAPADRAOAJUSTE"), ajuste);
    EdEnabledField(QStringLiteral("TAXAPADRAOAJUSTE"), ajuste);
    // Analytic accounts do not have to choose a calculation type, as AplicarAutoValores sets it to
    // 1 for them.
    const bool sintetica = Campo(kTipo)->AsInteger() == 1;
    EdRequiredField(QStringLiteral("TIPOCONTACALC"), sintetica);
}

void TVornDMPlanoPadrao::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    // What follows only shows or hides controls, so it is left out when there is no field or no
    // form.
    if (!campo || !Form())
        return;
    // the calculated-accounts detail is shown for calculated synthetic accounts only
    if (campo->FieldName().compare(QLatin1String("TIPOCONTACALC"), Qt::CaseInsensitive) == 0)
        for (Nutilform::TnDetalhe* d : Form()->ControlesDe<Nutilform::TnDetalhe>())
            if (d->Classe.compare(kCalculadas, Qt::CaseInsensitive) == 0)
                d->SetVisible(campo->Enabled && campo->AsInteger() == 2);
}

// ---------------------------------------------------------------- validation on saving

void TVornDMPlanoPadrao::ValidarDado()
{
    // Last chance to number a row that arrives without an account, for example when no earlier
    // event numbered it. A number already present is not replaced.
    if (nClientDataSet->State() == dsInsert && m_numerar && Campo(kConta)->IsNull())
        DMAutoIncrementarCheck(Campo(kConta));
    // The order matters: automatic values first, then the required flags that depend on them, then
    // the base check that uses both. The account's own checks come last and see a completed row.
    AplicarAutoValores();
    ConfigurarAutoRequerido();
    TnDMClientDataSet::ValidarDado();
    ValidarIntervalo();
    ValidarContaDemonst();
    ValidarImobilizado();
    ValidarTipoConta();
}

void TVornDMPlanoPadrao::ValidarIntervalo()
{
    const qint64 conta = Campo(kConta)->AsLargeInt();
    // Both limits are included. A row without a plan has the range 0 to 0, so no positive account
    // passes.
    if (conta < IntervaloMin() || conta > IntervaloMax())
        throw EnField(kConta, Woconsts::VornSContaPadraoForaIntervalo());
}

void TVornDMPlanoPadrao::ValidarContaDemonst()
{
    // Loaded here again so that this check does not depend on AplicarContaDemonst having run for
    // the same plan.
    m_demCtb.AtualizarDemonstrativosPlanoPadrao(PlanoDaLinha());
    m_demCtb.ValidarNaConta(*this);
}

QList<int> TVornDMPlanoPadrao::EmpresasDoPlano(int plano)
{
    QList<int> l;
    // Without the table no company follows a plan; the empty list makes the callers' loops do
    // nothing.
    if (!Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("CFGEMPRESACTB")))
        return l;
    // The codes are read into a list before returning, so callers can run a query per company
    // without this cursor still being open.
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CODIGOEMPRESA from CFGEMPRESACTB where CODIGOPADRAO = :p order by CODIGOEMPRESA"),
        {{QStringLiteral("p"), plano}});
    while (c->Next())
        l << c->Value(0).toInt();
    return l;
}

void TVornDMPlanoPadrao::ValidarImobilizado()
{
    bool mudou = false;
    // Runs after AplicarAutoValores, so values that were reset automatically count as changes too.
    // Once one difference is found, the remaining fields are no longer compared.
    for (const char* c : {"CONTAIMOB", "NATURIMOB", "TIPOENCARGO", "TAXAENCARGO", "LIMITEENCARGO"})
        mudou = mudou || Mudou(Campo(QString::fromLatin1(c)));
    // A new account has no asset entries to protect, and without the asset table there is nothing
    // to search.
    if (!mudou || nClientDataSet->State() == dsInsert
        || !Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("PATRIMONIOOBJCTB")))
        return;
    // Collects every following company that has asset rows on this account. The left join keeps a
    // company in the list even when its name is not found, so the change is still refused.
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select C.CODIGOEMPRESA, E.NOMEEMPRESA from CFGEMPRESACTB C "
                       "left join EMPRESA E on E.CODIGOEMPRESA = C.CODIGOEMPRESA "
                       "where C.CODIGOPADRAO = :p and exists (select 1 from PATRIMONIOOBJCTB O "
                       "where O.CODIGOEMPRESA = C.CODIGOEMPRESA and O.CONTACTB = :c) order by C.CODIGOEMPRESA"),
        {{QStringLiteral("p"), PlanoDaLinha()}, {QStringLiteral("c"), Campo(kConta)->Value()}});
    QString empresas;
    while (c->Next())
        empresas += QLatin1Char('\n') + c->Value(0).toString() + QStringLiteral(" - ") + c->Value(1).toString();
    // One company is enough to refuse; the message lists all of them, one per line, so the user
    // sees the full extent at once.
    if (!empresas.isEmpty())
        throw EnField(kConta, QStringLiteral("Não é possível modificar informações sobre o imobilizado em contas contábeis "
                                             "que contenham algum lançamento no módulo Patrimonial!")
                                  + empresas);
}

void TVornDMPlanoPadrao::ValidarTipoConta()
{
    TField* tipo = Campo(kTipo);
    // Only the step from analytic (2) to synthetic (1) is checked. New accounts, unchanged types
    // and the opposite step pass without a query.
    if (nClientDataSet->State() == dsInsert || tipo->OldValue().toInt() != 2 || tipo->AsInteger() != 1)
        return;
    const qint64 conta = Campo(kConta)->AsLargeInt();
    // Stops at the first company that uses the account, since a single one is enough to refuse the
    // change.
    for (int empresa : EmpresasDoPlano(PlanoDaLinha()))
        if (Ncontactbemuso::ContaCtbEmUso(empresa, conta))
            throw EnField(kConta, QStringLiteral("Não é possível modificar Tipo da conta contábil com lançamentos!"));
}

// ---------------------------------------------------------------- classification checks around post and delete

void TVornDMPlanoPadrao::nClientDataSetBeforePost(TnClientDataSet* ds)
{
    // The row's plan may have been changed during the edit, so the filter is set again before the
    // check.
    FiltrarClassificacao();
    const QString classif = ds->FieldByName(kClassif)->AsString();
    // The account type is shifted to start at zero: synthetic 1 becomes 0 and analytic 2 becomes
    // 1.
    const int nivel = ds->FieldByName(kTipo)->AsInteger() - 1;
    const QVariant plano = ds->FieldByName(kPlano)->Value();
    nClassification.ChecarGravacao(ds->State() == dsInsert, classif, nivel, plano, ds->FieldByName(kConta)->Value(), kClassif);
}

void TVornDMPlanoPadrao::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    try {
        // Reached only after the post, so a row that was refused does not enter the classification
        // component.
        nClassification.Adicionar(ds->FieldByName(kClassif)->AsString(), ds->FieldByName(kConta)->AsString(),
                                  ds->FieldByName(kTipo)->AsInteger());
    } catch (const EnField&) {
        // Numbering is turned on again before the error goes on; otherwise a failure after a
        // suggested group account would leave later rows without a number. An EnField passes
        // unchanged and keeps its own field, while other errors are tied to the classification.
        m_numerar = true;
        throw;
    } catch (const Exception& e) {
        m_numerar = true;
        throw EnField(kClassif, e.Message());
    }
    m_numerar = true;
    AtualizarStatusCadastro();
}

// Cancelling a suggested group account must end the suspension too, or the next new account would
// not be numbered.
void TVornDMPlanoPadrao::nClientDataSetAfterCancel(TnClientDataSet*) { m_numerar = true; }

void TVornDMPlanoPadrao::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // Only the first button, index 0, continues; any other answer aborts. Outside interactive use
    // the question is skipped and the checks below decide alone.
    if (Interativo()
        && nMessageDlg(Woconsts::VornSConfirmaDelContaPlanoPadrao(), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) != 0)
        Abort();
    FiltrarClassificacao();
    const QVariant conta = ds->FieldByName(kConta)->Value();
    try {
        // Errors raised by the component are turned into errors on the classification field, so
        // the form can point to it.
        nClassification.CheckDelete({ds->FieldByName(kPlano)->Value(), conta});
    } catch (const Exception& e) {
        throw EnField(kClassif, e.Message());
    }
    const QString classif = ds->FieldByName(kClassif)->AsString().trimmed();
    // The type decides what can block the delete: a synthetic account may still head accounts in
    // the companies' plans, while an analytic one may be named in a plan configuration or carry
    // entries.
    if (ds->FieldByName(kTipo)->AsInteger() == 1) {
        ValidarSubordinadasEmpresas(classif);
    } else {
        ValidarClassifCliFor(classif);
        ValidarContaEmUsoEmpresas(conta.toLongLong());
    }
    // Comes after all the checks, so a refused delete leaves the classification component as it
    // was.
    nClassification.SincroDeletar(conta);
}

void TVornDMPlanoPadrao::ValidarSubordinadasEmpresas(const QString& classif)
{
    // The dot in the pattern keeps neighbours out: for "1.1" it finds "1.1.02" but not "1.10". An
    // analytic company account with exactly the same classification also blocks the delete.
    const bool existe = Nutildb::PegarTemRegistro(
        QStringLiteral("PLANOESPEC"), kConta,
        QStringLiteral("CODIGOEMPRESA in (select CODIGOEMPRESA from CFGEMPRESACTB where CODIGOPADRAO = :p) "
                       "and (CLASSIFCONTA like :sub or (TIPOCONTA = 2 and CLASSIFCONTA = :c))"),
        {{QStringLiteral("p"), PlanoDaLinha()}, {QStringLiteral("sub"), classif + QStringLiteral(".%")},
         {QStringLiteral("c"), classif}});
    if (existe)
        throw EnField(kConta, Woconsts::VornSContaSubordinadasPlanoEspec());
}

void TVornDMPlanoPadrao::ValidarClassifCliFor(const QString& classif)
{
    // The same value is compared with both the customer and the supplier classification, and a
    // match in either one refuses the delete.
    if (Nutildb::PegarTemRegistro(QStringLiteral("CFGPLANOPADRAO"), kPlano,
                                  QStringLiteral("CLASSIFCLIENTE = :c or CLASSIFFORNEC = :c"), {{QStringLiteral("c"), classif}}))
        throw EnField(kConta, Woconsts::VornSContaUsadaCfgPlanoCliFor());
}

// The account leaves the plans of the following companies with the standard one: refused while
// one of them still has entries, balances or other rows on it.
void TVornDMPlanoPadrao::ValidarContaEmUsoEmpresas(qint64 conta)
{
    // The first reference found stops the search, and its description goes into the message with
    // the account and the company, so the user knows where to look.
    for (int empresa : EmpresasDoPlano(PlanoDaLinha()))
        if (const auto* r = Ncontactbemuso::ReferenciaEmUso(ConexaoHost(), empresa, conta))
            throw EnField(kConta, Format(Woconsts::VornSContaPadraoEmUsoEmpresa(), {QString::number(conta),
                                                                                    QString::number(empresa), r->descricao}));
}

void TVornDMPlanoPadrao::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                           TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    // Only deletions are carried over here; inserted and changed rows go through the base handling
    // alone.
    if (tipo != ukDelete)
        return;
    // inside the apply's transaction: the standard row and the companies' rows go together
    try {
        // A deleted row has no new values, so account and plan are taken from the old ones. The
        // subquery limits the delete to companies that follow this plan, leaving the same account
        // number in other companies alone.
        ConexaoHost().ExecuteDirect(
            QStringLiteral("delete from PLANOESPEC where CONTACTB = :c and CODIGOEMPRESA in "
                           "(select CODIGOEMPRESA from CFGEMPRESACTB where CODIGOPADRAO = :p)"),
            {{QStringLiteral("c"), delta->FieldByName(kConta)->OldValue()},
             {QStringLiteral("p"), delta->FieldByName(kPlano)->OldValue()}});
    } catch (const Exception& e) {
        // The error is raised again rather than swallowed, so the apply fails and the standard
        // account is not removed while company copies remain. The database's own text is added
        // after the explanation.
        throw EDatabaseError(Woconsts::VornSContaNaoPodeApagarPlanoEspec() + QStringLiteral("\r\n") + e.Message());
    }
}
