// Relation grid of the company-chart to standard-plan swap, its commands and relation files.
#include "core/plan/VornDPTrocaPlano_U.h"

#include "core/plan/VornConversaoTrocaPlano_U.h"
#include "core/plan/VornLookupPlanoPadrao_U.h"
#include "host/core/Excecoes.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NPacoteXml_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <map>

namespace {

const QString kEmpresa = QStringLiteral("CodigoEmpresa");
const QString kPadrao = QStringLiteral("CodigoPadrao");
const QString kConta = QStringLiteral("ContaCtb");
const QString kTipo = QStringLiteral("TipoConta");
const QString kTipoDes = QStringLiteral("TipoContaDes");
const QString kClassif = QStringLiteral("ClassifConta");
const QString kDescr = QStringLiteral("DescrConta");
const QString kNova = QStringLiteral("NovaContaCtb");
const QString kEstab = QStringLiteral("CodigoEstab");
const QString kTemRegistro = QStringLiteral("TemRegistro");
const QString kStyle = QStringLiteral("Style");
const QString kDiretorio = QStringLiteral("DiretorioPreVisualiza");
const QString kConflito = QStringLiteral("Conflito");
const QString kParamEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kParamPadrao = QStringLiteral("pCodigoPadrao");
const QString kParamAlteracao = QStringLiteral("pTeveAlteracao");
// The audit depends on this order. Classifications compare as text, so a synthetic "1.1" comes
// before its children "1.1.01" and "1.1.02", and on equal classifications type 1 comes before type
// 2.
const QString kOrdemGrade = QStringLiteral("CLASSIFCONTA;TIPOCONTA;DESCRCONTA");
const QString kConfigurarGrade = QStringLiteral("actConfigurarCxGrid");
const QString kClassePreVisualiza = QStringLiteral("TVornDPTrocaPlanoPreVisualiza");
const QString kFiltroXml = QStringLiteral("*.xml|*.xml");
const QString kExtensaoXml = QStringLiteral("xml");
constexpr int kSintetica = 1;
constexpr int kAnalitica = 2;
// Row styles: synthetic, analytic not yet related, flagged by the audit; 0 the default.
constexpr int kStyleSintetica = 1;
constexpr int kStyleSemRelacao = 2;
constexpr int kStyleAuditada = 3;
// Fields of a relation file in order: the short form takes the first three.
const QStringList kCamposArquivo{kConta, kNova, kEstab, kEmpresa, kPadrao, kTipo, kClassif, kDescr, kTemRegistro, kStyle};
constexpr int kCamposArquivoCurto = 3;

// Null and zero both count as "no relation" for the callers. The tests that call IsNull directly,
// as in SalvarRelacionamento, draw the line at null alone.
qint64 NumeroOuZero(const TField* f) { return f->IsNull() ? 0 : f->AsLargeInt(); }

// The classification above the last ".", empty without one or when it ends with it.
QString PegarClassifPai(const QString& classif)
{
    // For "1.2.03" the last dot is at 3, so the result is "1.2". Both "5" and "1.2." give an empty
    // string.
    const int p = classif.lastIndexOf(QLatin1Char('.'));
    if (p < 0 || p == classif.size() - 1)
        return QString();
    return classif.left(p);
}

// A command's walk over the grid: controls off, then a pending row cancelled and the
// position restored when still valid.
class TnPassagemGrade
{
public:
    // The bookmark is taken before the controls go off, so it marks the row the user was on.
    explicit TnPassagemGrade(TnClientDataSet& ds) : m_ds(ds), m_posicao(ds.GetBookmark()) { ds.DisableControls(); }
    ~TnPassagemGrade()
    {
        // An exception between Edit and Post leaves the row half changed. It is dropped here
        // before the position moves, so the partial change is not carried into the grid.
        if (m_ds.State() != dsBrowse)
            m_ds.Cancel();
        if (m_ds.BookmarkValid(m_posicao))
            m_ds.GotoBookmark(m_posicao);
        m_ds.EnableControls();
    }
    // A copy would run the destructor twice, enabling the controls twice for a single
    // DisableControls.
    TnPassagemGrade(const TnPassagemGrade&) = delete;
    TnPassagemGrade& operator=(const TnPassagemGrade&) = delete;

private:
    TnClientDataSet& m_ds;
    TBookmark m_posicao;
};

} // namespace

// Declares the parameters first, then builds both datasets once. Later runs empty and refill the
// grid dataset instead of creating it again.
TVornDPTrocaPlano::TVornDPTrocaPlano()
{
    CaptionProcesso = QStringLiteral("Converter Plano Específico para Padrão");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kParamEmpresa, QStringLiteral("Empresa"))
            .Dicionario(QStringLiteral("CODIGOEMPRESA"))
            .Hint(QStringLiteral("Informe as empresas para converter o plano específico")),
        TnDefParam(kParamPadrao, QStringLiteral("Plano Padrão"))
            .Dicionario(QStringLiteral("CODIGOPADRAO"))
            .Hint(QStringLiteral("Informe o plano padrao para converter o plano específico")),
        TnDefParam(kParamAlteracao, QString(), T::Texto, QStringLiteral("0")).Oculto().NaoSalvar(),
    });
    CriarPlanoEspec();
    CriarNovoCodigo();
}

TVornDPTrocaPlano::~TVornDPTrocaPlano() = default;

// ---- datasets

void TVornDPTrocaPlano::CriarPlanoEspec()
{
    // A raw pointer to this dataset is handed to npqPowerParam below and again in AntesConfigurar.
    // Replacing the object afterwards would leave that pointer dangling.
    m_cdsPlanoEspec = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsPlanoEspec"));
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    ds.AddField(kEmpresa, ftInteger);
    ds.AddField(kPadrao, ftInteger);
    ds.AddField(kConta, ftLargeint);
    ds.AddField(kTipo, ftInteger);
    ds.AddCalcField(kTipoDes, ftString, 1);
    ds.AddField(kClassif, ftString, 30);
    ds.AddField(kDescr, ftString, 255);
    // account codes reach 9999999999: a 64-bit integer, as the new-code list keeps them
    ds.AddField(kNova, ftLargeint);
    ds.AddField(kEstab, ftInteger);
    ds.AddField(kTemRegistro, ftSmallint);
    ds.AddField(kStyle, ftSmallint);
    ds.AddField(kDiretorio, ftString, 255);
    ds.CreateDataSet();
    // No change log is needed: saving and converting read the current field values, not a delta.
    ds.SetLogChanges(false);
    // The dictionary names must be in place before AplicarDicionario runs. The labels, visibility
    // and read-only flags follow it so that they have the last word.
    ds.FieldByName(kNova)->Dicionario = QStringLiteral("CONTACTBPADRAO");
    ds.FieldByName(kEstab)->Dicionario = kEstab;
    Nutildicionario::AplicarDicionario(ds);
    const struct { const QString& campo; const char* rotulo; } rotulos[] = {
        {kConta, "Conta"}, {kTipo, "S/A"}, {kTipoDes, "S/A"}, {kClassif, "Classificação"}, {kDescr, "Descrição"},
        {kNova, "Nova Conta"}, {kEstab, "Filial"}};
    for (const auto& r : rotulos)
        ds.FieldByName(r.campo)->DisplayLabel = QString::fromUtf8(r.rotulo);
    for (const QString& c : {kEmpresa, kPadrao, kTipo, kTemRegistro, kStyle, kDiretorio})
        ds.FieldByName(c)->Visible = false;
    ds.FieldByName(kEstab)->Visible = true;
    // These columns describe the company's own plan. The new account and the branch stay open for
    // typing.
    for (const QString& c : {kEmpresa, kConta, kTipo, kClassif, kDescr})
        ds.FieldByName(c)->ReadOnly = true;
    TLookupCadastro conta = VornLookupPlanoPadrao::Conta(kNova);
    // The lookup key is the plan plus the account, so a typed code is searched within the standard
    // plan stored in the row's CodigoPadrao. That is why each loaded row carries this hidden
    // field.
    conta.KeyFields = kPadrao + QLatin1Char(';') + kNova;
    ds.FieldByName(kNova)->LookupCadastro = conta;
    // Type 1 shows "S" and every other value shows "A".
    ds.OnCalcFields = [](TnClientDataSet* d) {
        d->FieldByName(kTipoDes)->SetAsString(d->FieldByName(kTipo)->AsInteger() == kSintetica ? QStringLiteral("S")
                                                                                             : QStringLiteral("A"));
    };
    ds.FieldByName(kEstab)->OnSetText = [this](TField* f, const QString& texto) { CodigoEstabSetText(f, texto); };
    // This also reacts when a command assigns the account by code, so a style set before the
    // account would be overwritten by the rule.
    ds.FieldByName(kNova)->OnChange = [this](TField*) { AplicarRegraStyle(); };
    // CarregarContas raises FPodeInserir while it appends. Outside that window a new row is
    // cancelled at once, unless EhCloud is true.
    ds.AfterInsert = [this](TnClientDataSet* d) {
        if (!FPodeInserir && !Nutil::EhCloud())
            d->Cancel();
    };
    ds.BeforeDelete = [this](TnClientDataSet*) {
        if (!FPodeInserir && !Nutil::EhCloud())
            throw Exception(QStringLiteral("Não é possível excluir registros!"));
    };
    // Every posted row marks the relation as changed, whether typed by the user or posted by a
    // command or a load. Code that posts rows without meaning a user change must reset the flag
    // afterwards, as Executar does.
    ds.AfterPost = [this](TnClientDataSet*) {
        if (!TeveAlteracao())
            SetTeveAlteracao(true);
    };
    TnConfigGrid& cfg = Nutilgrid::ConfigGrid(ds);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goPermitirMoverColuna, goColumnHidingEnabled, goTotalizarValores,
                          goCelulaAlturaAutomatica, goHeaderAulturaAutomatica})
        cfg.Set(o);
    // The row's look is taken from its Style value, which is matched as text against the styles
    // registered below.
    Nutilestilo::SetCampoStyle(ds, kStyle);
    TnEstilo sintetica;
    sintetica.corFundo = Nutilestilo::clVerdeClaro;
    sintetica.negrito = true;
    TnEstilo semRelacao;
    semRelacao.corFundo = Nutilestilo::clWindow;
    semRelacao.cor = Nutilestilo::clVermelho;
    TnEstilo auditada;
    auditada.corFundo = 10726129;
    auditada.cor = 196;
    Nutilestilo::AddEstiloValor(ds, QString::number(kStyleSintetica), sintetica);
    Nutilestilo::AddEstiloValor(ds, QString::number(kStyleSemRelacao), semRelacao);
    Nutilestilo::AddEstiloValor(ds, QString::number(kStyleAuditada), auditada);
    // headless runs (vorn-cli) show it as the result; the form's grid shows it under the parameters
    npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("dataset"), m_cdsPlanoEspec.get());
}

// Builds the list of old and new codes. It stays empty until ConverterPlano has the conversion
// fill it through PreencherNovoCodigo.
void TVornDPTrocaPlano::CriarNovoCodigo()
{
    m_cdsNovoCodigo = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsNovoCodigo"));
    TnClientDataSet& ds = *m_cdsNovoCodigo;
    ds.AddField(kConta, ftLargeint);
    ds.AddField(kNova, ftLargeint);
    ds.AddField(kEstab, ftInteger);
    ds.AddField(kConflito, ftLargeint);
    ds.CreateDataSet();
    ds.FieldByName(kConflito)->Visible = false;
}

// F30: the rule the row follows when its new account is typed: synthetic 1, analytic without
// a relation 2, related 0. Commands that set the style themselves do it after the account.
void TVornDPTrocaPlano::AplicarRegraStyle()
{
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    // A field can be written only while its row is in edit or insert, so a change notice arriving
    // in another state is ignored.
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        return;
    // On an analytic row, typing 500 gives 0 and clearing the account gives 2. A synthetic row
    // gives 1 either way. A mark left by the audit is replaced as soon as the account changes.
    int style = 0;
    if (ds.FieldByName(kTipo)->AsInteger() == kSintetica)
        style = kStyleSintetica;
    else if (NumeroOuZero(ds.FieldByName(kNova)) == 0)
        style = kStyleSemRelacao;
    ds.FieldByName(kStyle)->SetAsInteger(style);
}

// The flag lives in a hidden parameter as the text "1" or "0". A missing parameter counts as no
// change.
bool TVornDPTrocaPlano::TeveAlteracao() const
{
    const TnParam* p = npqPowerParam.VerificaParametro(kParamAlteracao);
    return p && p->GetAsString() == QLatin1String("1");
}

void TVornDPTrocaPlano::SetTeveAlteracao(bool v)
{
    npqPowerParam.Param(kParamAlteracao).SetValue(v ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- parameters and load

void TVornDPTrocaPlano::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    // The whole text must be one integer. Empty text, "abc" and a list such as "12,13" become 0,
    // which the checks below refuse.
    auto inteiro = [this](const QString& alias) {
        bool ok = false;
        const int v = npqPowerParam.Param(alias).GetAsString().trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    FCodigoEmpresa = inteiro(kParamEmpresa);
    if (FCodigoEmpresa == 0)
        throw EnParam(kParamEmpresa, QStringLiteral("Código da empresa inválido."));
    FCodigoPadrao = inteiro(kParamPadrao);
    if (FCodigoPadrao == 0)
        throw EnParam(kParamPadrao, QStringLiteral("Código do plano padrão inválido."));
    // The inventory must know the company before CarregarContas asks it about accounts. The cached
    // registration belongs to the previous company, so it is dropped and read again on demand.
    m_inventario.SetCodigoEmpresa(FCodigoEmpresa);
    FEmpresaCNPJ.clear();
}

void TVornDPTrocaPlano::Executar()
{
    // The steps below rely on the company and plan codes that ValidarDado stores. The order
    // matters: the rows must be loaded before a saved relation can be matched to them.
    TnDMPowerParam::Executar();
    SetTeveAlteracao(false);
    FUltimaClassifSintetica.clear();
    FTemContasParaAuditar = false;
    LerEstabelecimentos();
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    ds.EmptyDataSet();
    // Cleared before CarregarContas asks the inventory which accounts have records.
    m_inventario.LimparSumarios();
    CarregarContas();
    OferecerRelacionamentoSalvo();
    // loading a saved relation posts rows
    SetTeveAlteracao(false);
    npqPowerParam.ExecutarAction(kConfigurarGrade);
}

void TVornDPTrocaPlano::LerEstabelecimentos()
{
    TnDMConexao& con = ConexaoHost();
    con.StartTransactionRO(1);
    // The guard ends the read transaction even when the query throws. The cursor is declared after
    // it and is therefore destroyed first, before the commit.
    auto fim = qScopeGuard([&] { con.CommitRO(1); });
    FCdsEstab.clear();
    auto cursor = con.ExecuteQuery(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB from ESTAB where CODIGOEMPRESA = "
                                                  ":pCodigoEmpresa order by CODIGOEMPRESA, CODIGOESTAB"),
                                   {{kParamEmpresa, FCodigoEmpresa}});
    // Columns count from zero, so Value(1) is CODIGOESTAB. CodigoEstabSetText later accepts only
    // branches found in this set.
    while (cursor->Next())
        FCdsEstab.insert(cursor->Value(1).toInt());
}

void TVornDPTrocaPlano::CarregarContas()
{
    Nutildb::TnResultadoSQL contas = Nutildb::AbrirSQL(
        QStringLiteral("select CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA from PLANOESPEC "
                       "where CodigoEmpresa = :pCodigoEmpresa"),
        {{kParamEmpresa, FCodigoEmpresa}});
    // The field map is bound once, before the loop, and its fields then give the values of
    // whichever row is current.
    const TMapPlano& m = MapPlano(*contas);
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    ds.DisableControls();
    // Opens the insert guard of AfterInsert for the time of the load. Without it the appended rows
    // would be cancelled unless EhCloud is true.
    FPodeInserir = true;
    // Rows are appended with no index active and sorted once when the guard restores the grid
    // order.
    ds.SetIndexFieldNames(QString());
    // Runs on success and on an exception alike. A pending row is cancelled before the index
    // changes, inserting is closed again, and the controls come back last, when the order and
    // position are settled.
    auto fim = qScopeGuard([&] {
        if (ds.State() != dsBrowse)
            ds.Cancel();
        progresso->SetProgressoVisivel(0);
        ds.SetIndexFieldNames(kOrdemGrade);
        ds.First();
        FPodeInserir = false;
        ds.EnableControls();
    });
    progresso->SetProgressoTotal(contas->RecordCount());
    progresso->SetTextoParcial(QStringLiteral("Transferindo dados..."));
    for (contas->First(); !contas->Eof(); contas->Next()) {
        progresso->IncProgressoTotal(QStringLiteral("Transferindo dados..."));
        const qint64 conta = m.CONTACTB->AsLargeInt();
        const int tipo = m.TIPOCONTA->AsInteger();
        const bool temRegistro = m_inventario.ContaTemRegistro(conta);
        // Analytic accounts without records are left out, since there is nothing to move for them.
        // Synthetic accounts always stay: they are the headings, and the audit needs them as
        // parents.
        if (tipo != kSintetica && !temRegistro)
            continue;
        const QString classif = m.CLASSIFCONTA->DisplayText();
        ds.Append();
        ds.FieldByName(kEmpresa)->SetAsInteger(FCodigoEmpresa);
        ds.FieldByName(kPadrao)->SetAsInteger(FCodigoPadrao);
        ds.FieldByName(kConta)->SetAsLargeInt(conta);
        ds.FieldByName(kTipo)->SetAsInteger(tipo);
        ds.FieldByName(kClassif)->SetAsString(m.CLASSIFCONTA->AsString());
        // The description is indented by one space per character of the classification: "1.1.02"
        // puts six spaces before it. Code that compares descriptions must trim them first, as the
        // suggestion command does.
        ds.FieldByName(kDescr)->SetAsString(QString(classif.size(), QLatin1Char(' ')) + m.DESCRCONTA->DisplayText());
        ds.FieldByName(kTemRegistro)->SetAsInteger(temRegistro ? 1 : 0);
        // No new account is assigned during the load, so the rule on its change does not run and
        // the starting style has to be set here.
        ds.FieldByName(kStyle)->SetAsInteger(tipo == kSintetica ? kStyleSintetica : kStyleSemRelacao);
        ds.Post();
    }
}

void TVornDPTrocaPlano::CodigoEstabSetText(TField* campo, const QString& texto)
{
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    // Text that is not a number becomes -1 and, like a typed -1, ends in the silent clear at the
    // bottom. A row without records ends there too, whatever branch was typed.
    const int filial = ok ? numero : -1;
    if (filial != -1 && m_cdsPlanoEspec->FieldByName(kTemRegistro)->AsInteger() != 0) {
        if (FCdsEstab.contains(filial)) {
            campo->SetAsInteger(filial);
            return;
        }
        // The field is emptied before the exception, so the refused branch does not remain in the
        // row.
        campo->Clear();
        throw Exception(QStringLiteral("Filial inválida!"));
    }
    campo->Clear();
}

// ---- form

void TVornDPTrocaPlano::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    SetMsgTreeExibir(true);
    npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("dataset"), m_cdsPlanoEspec.get());
}

void TVornDPTrocaPlano::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    // The grid takes typing but no sorting by column: the audit walks the rows in the dataset's
    // current order and needs parents before children.
    if (auto* grade = form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGridDataSet"))) {
        grade->SetEditavel(true);
        grade->SetOrdenavel(false);
    }
    // The toolbar commands exist only on the visual form. The close check and the cancel and save
    // actions further down are added to whichever form is given.
    if (Nutilform::EhFrmVisual(form)) {
        const struct { const char* nome; const char* caption; const char* hint; const char* atalho; void (TVornDPTrocaPlano::*fn)(); } acoes[] = {
            {"nActSugerirRelacionamento", "Sugerir Relacionamento", "Sugerir Relacionamento", "Ctrl+Alt+S",
             &TVornDPTrocaPlano::nActSugerirRelacionamentoExecute},
            {"nActReplicarParaContasIrmas", "Duplicar Irmãs", "Duplicar Relacionamento para Irmãs", "Ctrl+Alt+R",
             &TVornDPTrocaPlano::nActReplicarParaContasIrmasExecute},
            {"nActAuditarRelacionamento", "Verificar Contas Sem Relacionamento", "Verificar Contas Sem Relacionamento",
             "Ctrl+Alt+V", &TVornDPTrocaPlano::nActAuditarRelacionamentoExecute},
            {"nActPreVisualizarBalancete", "Pré-Visualizar Balancete", "Pré-Visualizar Balancete", "Ctrl+Alt+B",
             &TVornDPTrocaPlano::nActPreVisualizarBalanceteExecute},
        };
        for (const auto& a : acoes) {
            // The method pointer is copied into the lambda because the action can run after this
            // local table is gone.
            auto fn = a.fn;
            Nutilform::CriarToolButtonAcao(form, QString::fromLatin1(a.nome), QString::fromUtf8(a.caption),
                                           QString::fromUtf8(a.hint), QString::fromLatin1(a.atalho), -1,
                                           [this, fn](TnAction&) { (this->*fn)(); });
        }
        // These commands take their caption as an argument and use it as the title of the dialog
        // they open.
        const struct { const char* nome; const char* caption; const char* atalho; void (TVornDPTrocaPlano::*fn)(const QString&); } arquivos[] = {
            {"nActAbrirConfiguracoes", "Abrir configurações", "Ctrl+Shift+A", &TVornDPTrocaPlano::Abrirconfiguraes1Click},
            {"nActSalvarConfiguracoes", "Salvar configurações", "Ctrl+Shift+S", &TVornDPTrocaPlano::Salvarconfiguraes1Click},
            // no form of the product binds this command: offered here
            {"nActAtribuirCodigoParaTodas", "Atribuir código para todas", "", &TVornDPTrocaPlano::Atribuircdigoparatodas1Click},
        };
        for (const auto& a : arquivos) {
            auto fn = a.fn;
            const QString caption = QString::fromUtf8(a.caption);
            Nutilform::CriarToolButtonAcao(form, QString::fromLatin1(a.nome), caption, caption, QString::fromLatin1(a.atalho), -1,
                                           [this, fn, caption](TnAction&) { (this->*fn)(caption); });
        }
        // This switch has no visible button or menu item and is reached by its shortcut.
        TnAction* diagnostico = form->AddAcao(QStringLiteral("nActGravarTXT"), QStringLiteral("Gravar TXT"),
                                              [this](TnAction&) { AlternarGravarTXT(); });
        diagnostico->ShortCut = QStringLiteral("Alt+Ctrl+Shift+6");
        diagnostico->SetCriarMenu(false);
        diagnostico->SetVisible(false);
        // The commands are listed by name a second time here. One added to the tables above but
        // not to this list would keep its default ControlaDireito.
        for (const char* nome : {"nActSugerirRelacionamento", "nActReplicarParaContasIrmas", "nActAuditarRelacionamento",
                                 "nActPreVisualizarBalancete", "nActAbrirConfiguracoes", "nActSalvarConfiguracoes",
                                 "nActAtribuirCodigoParaTodas", "nActGravarTXT"})
            if (TnAction* a = form->FindAction(QString::fromLatin1(nome)))
                a->ControlaDireito = false;
    }
    // The answer decides whether the form may close: false keeps it open with the relation
    // untouched.
    form->Eventos().EncadearCloseQuery([this](bool& podeFechar) { podeFechar = VerificarAlteracoesPendentes(); });
    form->AddAcao(QStringLiteral("ActCancelarProcesso"), QStringLiteral("Cancelar"),
                  [this](TnAction&) { ReiniciarConfiguracoes(); });
    form->AddAcao(QStringLiteral("ActSalvarProcesso"), QStringLiteral("Salvar"), [this](TnAction&) { ConverterPlano(); });
    // Whatever the configuration of the form has posted does not count as a change by the user.
    SetTeveAlteracao(false);
}

void TVornDPTrocaPlano::AlternarGravarTXT()
{
    // The inventory receives the new value now, while the conversion takes it from FGravarTXT when
    // ConverterPlano runs. The red background shows that the mode is on.
    FGravarTXT = !FGravarTXT;
    m_inventario.SetGravarTXT(FGravarTXT);
    if (Form())
        Form()->SetCorFundo(FGravarTXT ? Nutilestilo::clVermelho : Nutilestilo::clBtnFace);
}

bool TVornDPTrocaPlano::VerificarAlteracoesPendentes()
{
    if (!TeveAlteracao())
        return true;
    // The answers count from zero: 0 saves and closes, 1 closes without saving, 2 keeps the form
    // open.
    const int r = nMessageDlg(QStringLiteral("Existem alterações pendentes não salvas. Deseja salvar as configurações para "
                                             "abrir posteriormente?"),
                              TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")},
                              0);
    if (r == 2)
        return false;
    if (r == 0)
        SalvarRelacionamentoPadrao();
    return true;
}

void TVornDPTrocaPlano::ReiniciarConfiguracoes()
{
    // The preselected answer is 1, "Não", so confirming without choosing leaves the work alone.
    if (nMessageDlg(QStringLiteral("Deseja cancelar todas as configurações?"), TnTipoDlg::Pergunta,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0)
        return;
    // A full reload: the typed accounts are discarded, and a relation file saved earlier is
    // offered again.
    Executar();
    SetTeveAlteracao(false);
}

// ---- commands

void TVornDPTrocaPlano::nActSugerirRelacionamentoExecute()
{
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    if (!ds.Active() || ds.IsEmpty())
        return;
    // A row still being edited is settled before the walk starts, so the guard's cancel does not
    // drop what the user typed.
    ds.CheckBrowseMode();
    TnPassagemGrade passagem(ds);
    // The standard plan is read once into memory, so the loop over the grid needs no query per
    // row.
    Nutildb::TnResultadoSQL plano = Nutildb::AbrirSQL(
        QStringLiteral(" select TIPOCONTA,         CONTACTB,         {SUBSTRING(CLASSIFCONTA, 1, 1)} CLASSIFCONTA,         "
                       "UPPER(DESCRCONTA) DESCRCONTA  from planopadrao  where CODIGOPADRAO = :pCodigoPadrao  order by "
                       "TIPOCONTA,           DESCRCONTA,           CLASSIFCONTA "),
        {{kParamPadrao, ds.FieldByName(kPadrao)->AsInteger()}});
    const TMapPlano& m = MapPlano(*plano);
    // (type, description) -> first classification character -> account; the first one read of
    // each character wins, and the map's first entry is the lowest character
    QHash<QPair<int, QString>, std::map<QString, qint64>> sugestoes;
    for (plano->First(); !plano->Eof(); plano->Next()) {
        auto& porClassif = sugestoes[{m.TIPOCONTA->AsInteger(), m.DESCRCONTA->AsString().toUpper()}];
        // emplace keeps an entry that is already there, so within one character the query's order
        // decides which account stays.
        porClassif.emplace(m.CLASSIFCONTA->AsString().left(1), m.CONTACTB->AsLargeInt());
    }
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int tipo = ds.FieldByName(kTipo)->AsInteger();
        // Relations already chosen are never overwritten, and synthetic rows receive no
        // suggestion.
        if (tipo != kAnalitica || NumeroOuZero(ds.FieldByName(kNova)) != 0)
            continue;
        // Trimming removes the indentation added by CarregarContas. Both sides are upper-cased, so
        // the match ignores case but needs the same full description.
        const QString descricao = ds.FieldByName(kDescr)->DisplayText().trimmed().toUpper();
        const auto achou = sugestoes.constFind({tipo, descricao});
        if (achou == sugestoes.constEnd() || achou->empty())
            continue;
        // Suppose "CAIXA" exists in the standard plan as 500 under "1" and as 700 under "2". A
        // company account "2.1.05" gets 700. One under "3" finds no equal character and falls back
        // to the lowest, 500.
        const auto mesma = achou->find(ds.FieldByName(kClassif)->AsString().left(1));
        const qint64 conta = mesma != achou->end() ? mesma->second : achou->begin()->second;
        ds.Edit();
        ds.FieldByName(kNova)->SetAsLargeInt(conta);
        ds.FieldByName(kStyle)->SetAsInteger(0);
        ds.Post();
    }
}

void TVornDPTrocaPlano::nActReplicarParaContasIrmasExecute()
{
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    if (!ds.Active() || ds.IsEmpty())
        return;
    ds.CheckBrowseMode();
    if (ds.FieldByName(kTipo)->AsInteger() != kAnalitica)
        throw Exception(QStringLiteral("Opção válida apenas para contas analíticas!"));
    // The source row's values are copied now, because the walk below moves the dataset away from
    // that row.
    const qint64 origem = NumeroOuZero(ds.FieldByName(kNova));
    const int style = ds.FieldByName(kStyle)->AsInteger();
    const QString classif = ds.FieldByName(kClassif)->AsString();
    const QString indice = ds.IndexFieldNames();
    TnPassagemGrade passagem(ds);
    // Declared after the walk guard, so it runs first: the range and the index are undone before
    // the bookmark is restored, and the saved row is then looked for in the full dataset.
    auto volta = qScopeGuard([&] {
        if (ds.State() != dsBrowse)
            ds.Cancel();
        ds.CancelRange();
        ds.SetIndexFieldNames(indice);
    });
    ds.SetIndexFieldNames(kClassif);
    // Both ends of the range are equal, which leaves just the rows with the very same
    // classification. The range needs the index set on the line above.
    ds.SetRange({classif}, {classif});
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.FieldByName(kTipo)->AsInteger() != kAnalitica)
            continue;
        // With source account 500, sisters without an account receive 500 and one already at 700
        // keeps it. With no source account the test is skipped and the sisters are cleared, 700
        // included.
        if (origem != 0 && !ds.FieldByName(kNova)->IsNull())
            continue;
        ds.Edit();
        if (origem != 0)
            ds.FieldByName(kNova)->SetAsLargeInt(origem);
        else
            ds.FieldByName(kNova)->Clear();
        // Set after the account, whose change has just applied the general rule. This way the
        // sisters take the source row's style, an audit mark included.
        ds.FieldByName(kStyle)->SetAsInteger(style);
        ds.Post();
    }
}

void TVornDPTrocaPlano::nActAuditarRelacionamentoExecute()
{
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    if (!ds.Active())
        return;
    ds.CheckBrowseMode();
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    TnPassagemGrade passagem(ds);
    auto fim = qScopeGuard([&] { progresso->SetProgressoVisivel(0); });
    progresso->SetProgressoTotal(ds.RecordCount());
    progresso->SetTextoParcial(QStringLiteral("Verificando relacionamento..."));
    // Reset at the start, so the result reflects this walk alone.
    FTemContasParaAuditar = false;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        progresso->IncProgressoTotal(QStringLiteral("Verificando relacionamento..."));
        const QString classif = ds.FieldByName(kClassif)->AsString();
        const qint64 nova = NumeroOuZero(ds.FieldByName(kNova));
        if (ds.FieldByName(kTipo)->AsInteger() == kSintetica) {
            // Remembers the last synthetic row that has a new account. A synthetic row without one
            // clears the memory, so its children cannot count as covered by an earlier parent.
            FUltimaClassifSintetica = nova != 0 ? classif : QString();
            continue;
        }
        ds.Edit();
        // The style starts at 0 for each analytic row, which removes the mark of an earlier audit
        // before the row is judged again.
        ds.FieldByName(kStyle)->SetAsInteger(0);
        // If synthetic "1.1" is related, "1.1.01" without an account has parent "1.1" and is not
        // flagged. If "1.2" is not related, the memory is empty, so "1.2.01" without an account
        // differs from it and is flagged.
        if (PegarClassifPai(classif) != FUltimaClassifSintetica && nova == 0) {
            ds.FieldByName(kStyle)->SetAsInteger(kStyleAuditada);
            FTemContasParaAuditar = true;
        }
        ds.Post();
    }
}

void TVornDPTrocaPlano::Atribuircdigoparatodas1Click(const QString& titulo)
{
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    if (!ds.Active() || ds.IsEmpty())
        return;
    ds.CheckBrowseMode();
    // The dialog opens with the current row's new account as its starting answer.
    QString resposta = ds.FieldByName(kNova)->AsString();
    if (!nInputQuery(titulo, QStringLiteral("Código"), resposta))
        return;
    resposta = resposta.trimmed();
    // The answer "=" gives each row its own current code instead of one shared code.
    const bool propria = resposta == QLatin1String("=");
    bool ok = propria;
    const qint64 codigo = propria ? 0 : resposta.toLongLong(&ok);
    // Empty text, "12a", "0" and "-5" are refused here, before the first row is changed.
    if (!ok || (!propria && codigo <= 0))
        throw Exception(QStringLiteral("Código \"%1\" inválido: informe o código de uma conta ou \"=\".").arg(resposta));
    TnPassagemGrade passagem(ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // Fills just the gaps: rows that already hold a value and rows without records are left as
        // they are. Synthetic rows with records are filled too.
        if (!ds.FieldByName(kNova)->IsNull() || ds.FieldByName(kTemRegistro)->AsInteger() <= 0)
            continue;
        ds.Edit();
        // The style is not set here; the account's change applies the rule, so an analytic row
        // turns to 0 and a synthetic one stays at 1.
        ds.FieldByName(kNova)->SetAsLargeInt(propria ? ds.FieldByName(kConta)->AsLargeInt() : codigo);
        ds.Post();
    }
}

// ---- relation files

QString TVornDPTrocaPlano::LerEmpresaCNPJ(int empresa)
{
    // The order puts the establishment with the lowest code first, so its registration stands for
    // the company.
    QString inscr = Nutildb::PegarValorCampo(QStringLiteral("ESTAB"), QStringLiteral("INSCRFEDERAL"),
                                             QStringLiteral("CODIGOEMPRESA = :empresa order by CODIGOESTAB"),
                                             {{QStringLiteral("empresa"), empresa}})
                        .toString();
    // The punctuation goes because the value becomes part of folder and file names: "12.345/67-8"
    // turns into "12345678".
    for (QChar c : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('-')})
        inscr.remove(c);
    return inscr.trimmed();
}

QString TVornDPTrocaPlano::EmpresaCNPJ()
{
    // Read once per company and kept until ValidarDado clears it. An empty result is not
    // remembered and is read again on the next call.
    if (FEmpresaCNPJ.isEmpty())
        FEmpresaCNPJ = LerEmpresaCNPJ(FCodigoEmpresa);
    return FEmpresaCNPJ;
}

QString TVornDPTrocaPlano::PastaEmpresa() { return PastaEmpresaCNPJ(EmpresaCNPJ()); }

QString TVornDPTrocaPlano::PastaEmpresaCNPJ(const QString& cnpj)
{
    const QDir programa(Nutilarquivo::PastaPrograma());
    const QString base = QDir::cleanPath(programa.filePath(QStringLiteral("temp/TrocaPlano")));
    const QString pasta = QDir::cleanPath(QDir(base).filePath(QStringLiteral("Empresa_") + cnpj));
    // the registration names a folder inside the swap's folder, never one elsewhere
    if (QFileInfo(pasta).dir().absolutePath() != QFileInfo(base).absoluteFilePath())
        throw Exception(QStringLiteral("Inscrição federal \"%1\" da empresa não serve de nome de pasta.").arg(cnpj));
    // mkpath also succeeds when the folder already exists. Asking for the path therefore creates
    // the folder, even if no file is written afterwards.
    if (!QDir().mkpath(pasta))
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    return pasta;
}

QString TVornDPTrocaPlano::PegarArquivoRelacionamento()
{
    // There is one file per company and plan: registration 12345678 with plan 3 gives
    // "Empresa_12345678/12345678_3.xml" under the swap's folder.
    return QDir(PastaEmpresa()).filePath(EmpresaCNPJ() + QLatin1Char('_') + QString::number(FCodigoPadrao) + QStringLiteral(".xml"));
}

QString TVornDPTrocaPlano::PegarArquivoPreVisualiza() { return ArquivoPreVisualizaCNPJ(EmpresaCNPJ(), FCodigoPadrao); }

QString TVornDPTrocaPlano::ArquivoPreVisualizaCNPJ(const QString& cnpj, int padrao)
{
    // The company's folder is created on the way, but the "PreVisualiza" folder inside it is not.
    // nActPreVisualizarBalanceteExecute creates that one before saving.
    return QDir(QDir(PastaEmpresaCNPJ(cnpj)).filePath(QStringLiteral("PreVisualiza")))
        .filePath(QStringLiteral("PreVisualiza_") + QString::number(padrao) + QStringLiteral(".xml"));
}

void TVornDPTrocaPlano::SalvarRelacionamento(const QString& arquivo, bool completo)
{
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    ds.CheckBrowseMode();
    const int campos = completo ? int(kCamposArquivo.size()) : kCamposArquivoCurto;
    TnClientDataSetMem destino(QStringLiteral("cdsRelacionamento"));
    for (int i = 0; i < campos; ++i) {
        // Type and size are copied from the grid's fields, so a change in CriarPlanoEspec also
        // changes the structure of the files. The order in kCamposArquivo matters as well, because
        // the reader goes by position.
        const TField* f = ds.FieldByName(kCamposArquivo.at(i));
        destino.AddField(f->FieldName(), f->DataType(), f->Size());
    }
    destino.CreateDataSet();
    destino.SetLogChanges(false);
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    {
        // The inner block ends before the file is written, so the position, the controls and the
        // progress display are already restored if writing fails.
        TnPassagemGrade passagem(ds);
        auto fim = qScopeGuard([&] { progresso->SetProgressoVisivel(0); });
        progresso->SetProgressoTotal(ds.RecordCount());
        progresso->SetTextoParcial(QStringLiteral("Salvando arquivo..."));
        for (ds.First(); !ds.Eof(); ds.Next()) {
            progresso->IncProgressoTotal(QStringLiteral("Salvando arquivo..."));
            // Rows without a new account are not saved. A file therefore cannot tell a later load
            // to clear an account.
            if (ds.FieldByName(kNova)->IsNull())
                continue;
            destino.Append();
            for (int i = 0; i < campos; ++i)
                destino.Fields(i)->SetValue(ds.FieldByName(kCamposArquivo.at(i))->Value());
            destino.Post();
        }
    }
    Nutildb::SalvarPacoteXml(destino, arquivo);
}

void TVornDPTrocaPlano::CarregarRelacionamento(const QString& arquivo)
{
    TnClientDataSetMem origem(QStringLiteral("cdsRelacionamento"));
    Nutildb::CarregarPacoteXml(origem, arquivo);
    // Checked before the grid is touched, so a file with too few fields leaves the relation
    // unchanged. The full form passes too, as its first three fields are the same.
    if (origem.FieldCount() < kCamposArquivoCurto)
        throw Exception(QStringLiteral("Arquivo \"%1\" inválido: faltam os campos do relacionamento.").arg(arquivo));
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    ds.CheckBrowseMode();
    const QString indice = ds.IndexFieldNames();
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    ds.DisableControls();
    {
        // The saved index comes back before the move to the first row, so "first" means first in
        // the user's order. The earlier position is not kept.
        auto fim = qScopeGuard([&] {
            if (ds.State() != dsBrowse)
                ds.Cancel();
            ds.SetIndexFieldNames(indice);
            ds.First();
            ds.EnableControls();
            progresso->SetProgressoVisivel(0);
        });
        // FindKey searches by the active index, so the old account must be the index field during
        // the loop.
        ds.SetIndexFieldNames(kConta);
        progresso->SetProgressoTotal(origem.RecordCount());
        progresso->SetTextoParcial(QStringLiteral("Carregando Arquivo..."));
        // fields by position: old account, new account, branch
        for (origem.First(); !origem.Eof(); origem.Next()) {
            progresso->IncProgressoTotal(QStringLiteral("Carregando Arquivo..."));
            // Accounts in the file that the grid does not have are skipped. Grid rows that the
            // file does not mention keep their current relation.
            if (!ds.FindKey({origem.Fields(0)->AsLargeInt()}))
                continue;
            ds.Edit();
            ds.FieldByName(kNova)->SetValue(origem.Fields(1)->Value());
            // A null branch is cleared explicitly, because reading it as an integer would lose the
            // difference between no branch and a number.
            if (origem.Fields(2)->IsNull())
                ds.FieldByName(kEstab)->Clear();
            else
                ds.FieldByName(kEstab)->SetAsInteger(origem.Fields(2)->AsInteger());
            // Comes after the account, whose change has already applied the general rule, so the
            // value set here is the one that is posted.
            ds.FieldByName(kStyle)->SetAsInteger(ds.FieldByName(kTipo)->AsInteger() == kSintetica ? kStyleSintetica : 0);
            ds.Post();
        }
    }
    npqPowerParam.ExecutarAction(kConfigurarGrade);
}

void TVornDPTrocaPlano::Abrirconfiguraes1Click(const QString& titulo)
{
    // The last value picks the dialog, false to open and true to save. An empty result means that
    // no file was chosen and nothing happens.
    const QString arquivo = EscolherArquivo({titulo, kFiltroXml, kExtensaoXml, QString(), false});
    if (!arquivo.isEmpty())
        CarregarRelacionamento(arquivo);
}

void TVornDPTrocaPlano::Salvarconfiguraes1Click(const QString& titulo)
{
    // The file the user saves takes the short form, with old account, new account and branch.
    const QString arquivo = EscolherArquivo({titulo, kFiltroXml, kExtensaoXml, QString(), true});
    if (!arquivo.isEmpty())
        SalvarRelacionamento(arquivo, false);
}

// Writes to the path that OferecerRelacionamentoSalvo looks for, which is how the work is found
// again on the next run.
void TVornDPTrocaPlano::SalvarRelacionamentoPadrao() { SalvarRelacionamento(PegarArquivoRelacionamento(), false); }

void TVornDPTrocaPlano::OferecerRelacionamentoSalvo()
{
    const QString arquivo = PegarArquivoRelacionamento();
    if (!QFileInfo::exists(arquivo))
        return;
    // Called by Executar after the rows are loaded, since the file is matched to them by old
    // account. Declining leaves the file in place.
    if (nMessageDlg(QStringLiteral("Foi localizado um relacionamento anteriormente efetuado para esta empresa com este plano de "
                                   "contas. Deseja recuperar as configurações?"),
                    TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 0)
        == 0)
        CarregarRelacionamento(arquivo);
}

void TVornDPTrocaPlano::nActPreVisualizarBalanceteExecute()
{
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    if (!ds.Active())
        return;
    ds.CheckBrowseMode();
    bool relacionada = false;
    // Stops at the first analytic row with a new account. Relations on synthetic rows alone are
    // not enough to open the preview.
    for (int linha = 0; linha < ds.RecordCount() && !relacionada; ++linha)
        ds.NaLinha(linha, [&] {
            relacionada = ds.FieldByName(kTipo)->AsInteger() == kAnalitica && NumeroOuZero(ds.FieldByName(kNova)) != 0;
        });
    if (!relacionada)
        return;
    // The preview is reached by class name alone, so its registration is checked before files are
    // removed or written.
    if (!Nutilform::ClasseRegistrada(kClassePreVisualiza)) {
        nShowMessage(QStringLiteral("A pré-visualização do balancete ainda não está disponível."));
        return;
    }
    const QString arquivo = PegarArquivoPreVisualiza();
    QDir pasta = QFileInfo(arquivo).dir();
    // Files of an earlier preview are removed before the new one is saved. The else belongs to
    // this if, not to the loop: the folder is created when it does not exist.
    if (pasta.exists())
        for (const QString& f : pasta.entryList(QDir::Files | QDir::Hidden))
            pasta.remove(f);
    else if (!QDir().mkpath(pasta.absolutePath()))
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta.absolutePath()));
    // The preview takes the full form, with type, classification and description besides the three
    // fields of the short one.
    SalvarRelacionamento(arquivo, true);
    // Parameters travel as "name=value" text. Despite its name, pDiretorioTemp carries the full
    // path of the file just saved.
    Nutilform::ShowPowerParam(kClassePreVisualiza,
                              {kParamEmpresa + QLatin1Char('=') + QString::number(FCodigoEmpresa),
                               kParamPadrao + QLatin1Char('=') + QString::number(FCodigoPadrao),
                               QStringLiteral("pDiretorioTemp=") + arquivo});
}

// ---- conversion

bool TVornDPTrocaPlano::ChecarConfiguracoes()
{
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    ds.CheckBrowseMode();
    bool completo = true;
    // every row with records, synthetic ones too: their rows would stay on deleted accounts
    for (int linha = 0; linha < ds.RecordCount() && completo; ++linha)
        ds.NaLinha(linha, [&] {
            completo = ds.FieldByName(kTemRegistro)->AsInteger() == 0 || NumeroOuZero(ds.FieldByName(kNova)) != 0;
        });
    if (completo) {
        // The relation is saved before the conversion starts, so it can be loaded again however
        // the conversion ends.
        SalvarRelacionamentoPadrao();
        return true;
    }
    // No answer here lets the conversion go on. "Sim" saves the work first, the other two just
    // return.
    if (nMessageDlg(QStringLiteral("Existem contas que ainda precisam de relacionamento. Deseja salvar as configurações para "
                                   "continuar posteriormente?"),
                    TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}, 0)
        == 0)
        SalvarRelacionamentoPadrao();
    return false;
}

void TVornDPTrocaPlano::ConverterPlano()
{
    FArquivoInconsistencias.clear();
    TnClientDataSet& ds = *m_cdsPlanoEspec;
    if (!ds.Active())
        return;
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetCircular(true);
    progresso->SetProgressoVisivel(2);
    // Hides the progress display on every way out, including the early return below and an
    // exception from the conversion.
    auto fim = qScopeGuard([&] { progresso->SetProgressoVisivel(0); });
    progresso->SetTextoParcial(QStringLiteral("Checando configurações..."));
    if (!ChecarConfiguracoes())
        return;
    // The rows are copied into plain values, so the conversion works on this list and not on the
    // grid's dataset.
    std::vector<TnConversaoTrocaPlano::TnLinhaGrade> grade;
    grade.reserve(size_t(ds.RecordCount()));
    for (int linha = 0; linha < ds.RecordCount(); ++linha)
        ds.NaLinha(linha, [&] {
            TnConversaoTrocaPlano::TnLinhaGrade l;
            l.conta = ds.FieldByName(kConta)->AsLargeInt();
            l.tipo = ds.FieldByName(kTipo)->AsInteger();
            l.nova = NumeroOuZero(ds.FieldByName(kNova));
            // An empty branch is not copied, so the line keeps the default that its type gives to
            // estab.
            if (!ds.FieldByName(kEstab)->IsNull())
                l.estab = ds.FieldByName(kEstab)->AsInteger();
            l.temRegistro = ds.FieldByName(kTemRegistro)->AsInteger() != 0;
            grade.push_back(l);
        });
    TnConversaoTrocaPlano conversao(ConexaoHost(), m_inventario, FCodigoEmpresa, FCodigoPadrao);
    conversao.GravarTXT = FGravarTXT;
    conversao.TamanhoPagina = TamanhoPaginaSeparacao;
    conversao.Progresso = progresso;
    // Fills the list of new codes even when the conversion throws. Being declared after the
    // conversion object, it runs while that object still exists.
    auto lista = qScopeGuard([&] { conversao.PreencherNovoCodigo(*m_cdsNovoCodigo); });
    conversao.ConverterPlano(grade);
    // Reached when ConverterPlano returns normally. After an exception the flag stays on, and
    // closing the form still asks about saving.
    SetTeveAlteracao(false);
    // An empty name means there was nothing to report. Otherwise the user is pointed to the log,
    // and the name stays in the member until the next conversion clears it.
    FArquivoInconsistencias = conversao.ReportarInconsistencias();
    if (!FArquivoInconsistencias.isEmpty())
        MsgTree(ntmErro, QStringLiteral("Operação cancelada! Foram encontradas inconsistências... Verifique o arquivo de log: ")
                             + FArquivoInconsistencias);
}
