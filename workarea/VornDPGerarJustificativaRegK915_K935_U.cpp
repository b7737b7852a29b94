// Justifications of the registers K915 and K935: the process.
#include "workarea/VornDPGerarJustificativaRegK915_K935_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/BlockCommand_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Woconsts_U.h"
#include "host/product/NUtilCtb_U.h"

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kPlanoPadrao = QStringLiteral("pPlanoPadrao");
const QString kTeveAlteracao = QStringLiteral("pTeveAlteracao");
const QString kTipoRegistro = QStringLiteral("pTipoRegistro");
// The shown dataset's name is this prefix plus the register, such as nClientDataSetK935. Tabela
// reads the register back from it, so the two must change together.
const QString kPrefixoNome = QStringLiteral("nClientDataSet");
const QString kCarregaDados = QStringLiteral("ActCarregaDados");
// Compared with the untrimmed length of the text: 19 characters are refused, 20 pass, and spaces
// count.
constexpr int kMinimoJustificativa = 20;

// Both register datasets get the same fields from here, so one field map, TMapPrincipal, serves
// them and the shown copy. The names must match that map. The visible fields are the account, its
// description and the justification.
void CriarEstrutura(TnClientDataSet& ds)
{
    auto campo = [&ds](const char* nome, TFieldType tipo, int tamanho, const char* caption, bool visivel) {
        TField* f = ds.AddField(QString::fromLatin1(nome), tipo, tamanho);
        f->DisplayLabel = QString::fromUtf8(caption);
        f->Visible = visivel;
    };
    campo("CODIGOEMPRESA", ftInteger, 0, "", false);
    campo("CONTACTB", ftString, 10, "Plano de Contas", true);
    campo("DESCRICAO", ftString, 255, "Classificação / Descrição", true);
    campo("JUSTIFICATIVA", ftString, 500, "Justificativa", true);
    campo("TIPOALTERACAO", ftInteger, 0, "", false);
    campo("JUSTIFICATIVAORIGINAL", ftString, 500, "", false);
    ds.CreateDataSet();
}
} // namespace

// Builds two datasets that receive the loads and a third, FCdsPrincipal, that the user edits. The
// third starts under the K915 name, which agrees with the default of pTipoRegistro, so Tabela has
// a valid answer before the first load.
TVornDPGerarJustificativaRegK915_K935::TVornDPGerarJustificativaRegK915_K935()
    : m_k915(std::make_unique<TnClientDataSetMem>(QStringLiteral("ACdsK915"))),
      m_k935(std::make_unique<TnClientDataSetMem>(QStringLiteral("ACdsK935"))),
      FCdsPrincipal(std::make_shared<TnClientDataSetMem>(kPrefixoNome + QStringLiteral("K915")))
{
    Menu.categoria = QStringLiteral("01 Utilitários\\150 ECD - SPED Contábil");
    Menu.caption = QStringLiteral("Gerar Justificativa Registro K915 e K935");
    Menu.indice = 25;
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;
    SetMsgExibir(true);
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::Texto).Dicionario(QStringLiteral("CODIGOEMPRESA")).Requerido(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QStringLiteral("Estabelecimento"), T::Texto).Oculto(),
        TnDefParam(kPlanoPadrao, QStringLiteral("Plano Padrão"), T::Texto).Dicionario(QStringLiteral("CODIGOPADRAO")),
        TnDefParam(kTeveAlteracao, QString(), T::SimNao, QStringLiteral("0")).Oculto().NaoSalvar(),
        // the register the first load reads: one of the two list values
        TnDefParam(kTipoRegistro, QStringLiteral("Tipo Registro"), T::Combo, QStringLiteral("K915"))
            .Itens(QStringLiteral("K915=K915;K935=K935"))
            .Requerido()
            .Hint(QStringLiteral("Informe o tipo do registro")),
    });
    CriarEstrutura(*m_k915);
    CriarEstrutura(*m_k935);
    // The keys are the values of the pTipoRegistro list, and they also end the table names used in
    // Carregar. The pointers are borrowed: m_k915 and m_k935 own the datasets and must live as
    // long as this map is used.
    FRegistrosCDS = {{QStringLiteral("K915"), m_k915.get()}, {QStringLiteral("K935"), m_k935.get()}};
    FCopiaEstruturaCDS.Copiar(*m_k915, *FCdsPrincipal, false);
    // Marks the process as changed after each post on the shown copy. Carregar clears the mark as
    // its last step on the data, so posts made while loading don't leave it set.
    FCdsPrincipal->AfterPost = [this](TnClientDataSet*) { SetTeveAlteracao(true); };
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), FCdsPrincipal);
}

// FCdsPrincipal is shared with npqPowerParam and can outlive this object, while its handlers
// capture this. They are dropped here so that a later post can't call into a destroyed process.
TVornDPGerarJustificativaRegK915_K935::~TVornDPGerarJustificativaRegK915_K935()
{
    FCdsPrincipal->BeforePost = nullptr;
    FCdsPrincipal->AfterPost = nullptr;
}

void TVornDPGerarJustificativaRegK915_K935::SetTeveAlteracao(bool v)
{
    npqPowerParam.Param(kTeveAlteracao).SetAsBoolean(v);
}

// Besides checking, this sets state: the company code is normalised and handed to the bookkeeping
// control. Text that is no integer becomes company 0, and " 12 " becomes "12".
void TVornDPGerarJustificativaRegK915_K935::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    bool ok = false;
    const int empresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed().toInt(&ok);
    FCodigoEmpresa = QString::number(ok ? empresa : 0);
    ControleCTB().SetCodigoEmpresa(FCodigoEmpresa.toInt());
    const QString tipo = npqPowerParam.Param(kTipoRegistro).GetAsString();
    // Later steps fetch the dataset with FRegistrosCDS.at(tipo), which throws a bare out_of_range
    // on an unknown key, so an unknown register is refused here with a message tied to its
    // parameter.
    if (!FRegistrosCDS.count(tipo))
        throw EnParam(kTipoRegistro, QStringLiteral("Informe o tipo do registro: K915 ou K935."));
}

// Prepares the parameters first and the form afterwards, so the company and plan defaults are also
// set when there is no form.
void TVornDPGerarJustificativaRegK915_K935::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    SetTeveAlteracao(false);
    TnParam& empresa = npqPowerParam.Param(kEmpresa);
    // A company already filled in is kept; only a blank one takes the session's gCodigoEmpresa.
    if (empresa.GetAsString().trimmed().isEmpty())
        empresa.SetValue(ExternalVar(QStringLiteral("gCodigoEmpresa")));
    bool ok = false;
    const int codigo = empresa.GetAsString().trimmed().toInt(&ok);
    // The plan configured for the company replaces whatever pPlanoPadrao held. When the company is
    // not a number, the lookup is skipped and the parameter stays as it was.
    if (ok) {
        FCFGEmpresaCodigoPadrao = Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("CODIGOPADRAO"),
                                                           QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa"),
                                                           {{QStringLiteral("pCodigoEmpresa"), codigo}})
                                      .toString();
        npqPowerParam.Param(kPlanoPadrao).SetValue(FCFGEmpresaCodigoPadrao);
    }
    if (!form)
        return;
    // The answer of PodeFechar decides whether the form closes, so unsaved rows raise the question
    // before the form goes away.
    form->Eventos().EncadearCloseQuery([this](bool& podeFechar) { podeFechar = PodeFechar(); });
    form->AddAcao(QStringLiteral("ActSalvarProcesso"), QStringLiteral("Salvar"), [this](TnAction&) { Salvar(); });
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("nActReplicarConfiguracoes"), QStringLiteral("Replicar Alterações"),
                                   QStringLiteral("Replicar para as irmãs"), QStringLiteral("Ctrl+R"), -1,
                                   [this](TnAction&) { nActReplicarConfiguracoesExecute(); });
}

// The table follows the dataset on screen, not pTipoRegistro. If K915 is loaded and the user then
// picks K935 without running again, the edits still go to the K915 table. A name other than the
// K915 one gives the K935 table.
QString TVornDPGerarJustificativaRegK915_K935::Tabela() const
{
    return FCdsPrincipal->Name == kPrefixoNome + QStringLiteral("K915") ? QStringLiteral("CONTAJUSTIFICATIVAREGK915")
                                                                      : QStringLiteral("CONTAJUSTIFICATIVAREGK935");
}

// Works out which chart to read, asks for confirmation when the plan was left out, and then hands
// over to Carregar. FCodigoPadrao and FSomentePlanoEspec must be set before that call, because
// CarregarRegistro chooses its query by them.
void TVornDPGerarJustificativaRegK915_K935::Executar()
{
    FCodigoEmpresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    if (FCodigoEmpresa.isEmpty())
        FCodigoEmpresa = QStringLiteral("0");
    FCodigoPadrao = npqPowerParam.Param(kPlanoPadrao).GetAsString().trimmed().toInt();
    FCFGEmpresaCodigoPadrao = Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("CODIGOPADRAO"),
                                                       QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa"),
                                                       {{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa.toInt()}})
                                  .toString();
    // A blank or non-numeric plan converts to 0, so it selects the company's own chart,
    // PLANOESPEC; a plan of 1 or more selects PLANOPADRAO.
    FSomentePlanoEspec = FCodigoPadrao < 1;
    // Asked only when the company has a plan configured and the user left it blank. Any answer but
    // "Sim", index 0, leaves before the load, so the rows on screen stay.
    if (FSomentePlanoEspec && FCFGEmpresaCodigoPadrao.trimmed().toInt() > 0
        && nMessageDlg(QStringLiteral("Deseja continuar o processo sem informar o Plano Padrão da empresa?"),
                       TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 0)
               != 0)
        return;
    TnDMPowerParam::Executar();
    Carregar();
}

// Loads the chosen register into its own dataset, then copies it to the one the user edits. Salvar
// calls this again after a successful write, so the rows return with what the table now holds and
// with no change marked.
void TVornDPGerarJustificativaRegK915_K935::Carregar()
{
    // A progress bar already present belongs to the caller. Only one created here is taken down at
    // the end.
    TnFraProgresso* progresso = Progresso() ? nullptr : CriarProgresso();
    SetProgressoTotal(0, QStringLiteral("Carregando Configurações! Aguarde..."));
    try {
        // Both registers are emptied although one is loaded, so rows of the previous choice or
        // company don't remain in the other.
        m_k915->EmptyDataSet();
        m_k935->EmptyDataSet();
        const QString tipo = npqPowerParam.Param(kTipoRegistro).GetAsString();
        if (!FRegistrosCDS.count(tipo))
            throw Exception(QStringLiteral("Tipo de registro inválido: %1.").arg(tipo));
        // Keeps AntesPost from classifying rows while they are loaded. The catch sets it back to
        // true as well; otherwise a failed load would leave later edits unmarked and Salvar would
        // skip them.
        FPodeAlterar = false;
        CarregarRegistro(*FRegistrosCDS.at(tipo), QStringLiteral("CONTAJUSTIFICATIVAREG") + tipo);
        FPodeAlterar = true;
        ConfigurarDataSetDinamico();
        npqPowerParam.ExecutarAction(kCarregaDados);
    } catch (const std::exception& e) {
        FPodeAlterar = true;
        Msg(ntmErro, QStringLiteral("Problema ao carregar as configurações! Mensagem Original: ") + QString::fromUtf8(e.what()));
    }
    SetTeveAlteracao(false);
    if (progresso)
        SetProgresso(nullptr);
}

// Fills destino with one row per account of the chart, with its justification when one is stored.
// The left join keeps accounts that have none, so the user can write a first text for them.
void TVornDPGerarJustificativaRegK915_K935::CarregarRegistro(TnClientDataSet& destino, const QString& tabela)
{
    // the table name comes from the two registers above, never from the user
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa.toInt()}};
    // Bound only for the standard plan query, since the other statement has no such placeholder.
    if (!FSomentePlanoEspec)
        params.insert(QStringLiteral("pCodigoPadrao"), FCodigoPadrao);
    // Both statements return the same four columns in the same order, because the loop reads them
    // by position. In the standard plan query the company belongs to the join condition: moved to
    // the where, it would drop the accounts without a justification.
    const QString sql =
        FSomentePlanoEspec
            ? QStringLiteral("select P.CONTACTB, P.CLASSIFCONTA, P.DESCRCONTA, J.JUSTIFICATIVA from PLANOESPEC P "
                             "left join %1 J on J.CODIGOEMPRESA = P.CODIGOEMPRESA and J.CONTACTB = P.CONTACTB "
                             "where P.CODIGOEMPRESA = :pCodigoEmpresa order by P.CONTACTB")
                  .arg(tabela)
            : QStringLiteral("select P.CONTACTB, P.CLASSIFCONTA, P.DESCRCONTA, J.JUSTIFICATIVA from PLANOPADRAO P "
                             "join CFGPLANOPADRAO C on C.CODIGOPADRAO = P.CODIGOPADRAO "
                             "left join %1 J on J.CODIGOEMPRESA = :pCodigoEmpresa and J.CONTACTB = P.CONTACTB "
                             "where P.CODIGOPADRAO = :pCodigoPadrao order by P.CONTACTB")
                  .arg(tabela);
    Nutildb::TnResultadoSQL r = Nutildb::AbrirSQL(sql, params);
    TMapPrincipal& m = TnFieldMapper::MapearFields<TMapPrincipal>(destino);
    destino.DisableControls();
    for (r->First(); !r->Eof(); r->Next()) {
        destino.Append();
        m.CODIGOEMPRESA->SetAsInteger(FCodigoEmpresa.toInt());
        m.CONTACTB->SetAsString(r->Fields(0)->AsString());
        // Classification and description share one column: "1.1.01" and "Caixa" show as "1.1.01
        // Caixa".
        m.DESCRICAO->SetAsString(r->Fields(1)->AsString() + QLatin1Char(' ') + r->Fields(2)->AsString());
        // A null text is left unset, so the row begins without a justification and the first text
        // typed makes it taNova.
        if (!r->Fields(3)->IsNull()) {
            m.JUSTIFICATIVA->SetAsString(r->Fields(3)->AsString());
            m.JUSTIFICATIVAORIGINAL->SetAsString(r->Fields(3)->AsString());
        }
        m.TIPOALTERACAO->SetAsInteger(taNenhuma);
        destino.Post();
        ProcessMessages();
    }
    // Makes the loaded rows the starting state instead of a set of pending inserts.
    destino.MergeChangeLog();
    destino.First();
    destino.EnableControls();
}

// Rebuilds the shown dataset from the register just loaded. The order matters: handler off, old
// map released, copy, new name, field rights, handler on.
void TVornDPGerarJustificativaRegK915_K935::ConfigurarDataSetDinamico()
{
    const QString tipo = npqPowerParam.Param(kTipoRegistro).GetAsString();
    // With the handler in place, the copied rows could be taken for user edits and marked as new.
    FCdsPrincipal->BeforePost = nullptr;
    // Releases the field map before the structure is copied again, so no mapping of the earlier
    // fields is used; AntesPost and Salvar ask for the map anew.
    TnFieldMapper::MapFree<TMapPrincipal>(*FCdsPrincipal);
    FCopiaEstruturaCDS.Copiar(*FRegistrosCDS.at(tipo), *FCdsPrincipal);
    FCdsPrincipal->Name = kPrefixoNome + tipo;
    for (const char* nome : {"CODIGOEMPRESA", "CONTACTB", "DESCRICAO"})
        FCdsPrincipal->FieldByName(QString::fromLatin1(nome))->ReadOnly = true;
    FCdsPrincipal->FieldByName(QStringLiteral("JUSTIFICATIVA"))->ReadOnly = false;
    FCdsPrincipal->BeforePost = [this](TnClientDataSet* ds) { AntesPost(*ds); };
}

// Classifies the row just before it is posted, by comparing the text with its old value. Empty now
// gives taExcluir, empty before gives taNova, and "A" turned into "B" gives taAlterada. When the
// text is unchanged, the kind already in the row stays.
void TVornDPGerarJustificativaRegK915_K935::AntesPost(TnClientDataSet& ds)
{
    if (!FPodeAlterar)
        return;
    TMapPrincipal& m = TnFieldMapper::MapearFields<TMapPrincipal>(ds);
    TField* j = m.JUSTIFICATIVA.Campo();
    if (j->AsString().isEmpty())
        m.TIPOALTERACAO->SetAsInteger(taExcluir);
    else if (j->OldValue().isNull() || j->OldValue().toString().isEmpty())
        m.TIPOALTERACAO->SetAsInteger(taNova);
    else if (j->OldValue().toString() != j->AsString())
        m.TIPOALTERACAO->SetAsInteger(taAlterada);
}

bool TVornDPGerarJustificativaRegK915_K935::TemAlteracaoPendente() const
{
    // the edits live in the shown copy; the registers' own datasets only hold the load
    if (!FCdsPrincipal->Active())
        return false;
    // A clone has its own cursor, so the scan doesn't move the row the user is on.
    std::unique_ptr<TnClientDataSet> c = FCdsPrincipal->CloneCursor(false);
    const TField* tipo = c->FieldByName(QStringLiteral("TIPOALTERACAO"));
    for (c->First(); !c->Eof(); c->Next())
        if (tipo->AsInteger() != taNenhuma)
            return true;
    return false;
}

void TVornDPGerarJustificativaRegK915_K935::Salvar()
{
    TnClientDataSet& ds = *FCdsPrincipal;
    ListaMensagem().Limpar();
    FErroLength = false;
    if (!ds.Active())
        return;
    // Posts a row still being edited. That fires AntesPost, which marks its kind, so the last text
    // typed is included in the loop below.
    ds.CheckBrowseMode();
    TMapPrincipal& m = TnFieldMapper::MapearFields<TMapPrincipal>(ds);
    const QString tabela = Tabela();
    const int empresa = FCodigoEmpresa.toInt();
    // The commands are only collected during the loop and run together at the end, so a row
    // refused late still prevents the earlier ones from being written.
    TBlockCommand bloco;
    ds.DisableControls();
    const TBookmark posicao = ds.GetBookmark();
    bool gravou = false;
    try {
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const int tipo = m.TIPOALTERACAO->AsInteger();
            if (tipo == taNenhuma)
                continue;
            const QString conta = m.CONTACTB->AsString();
            const QString texto = m.JUSTIFICATIVA->AsString();
            // A removal carries no text, so the minimum applies only to new and changed rows. The
            // loop goes on after a refusal, so one save reports each short text.
            if (tipo != taExcluir && texto.size() < kMinimoJustificativa) {
                Msg(ntmErro, QStringLiteral("Conta Contábil %1: a justificativa não contem o mínimo exigido no layout, "
                                            "por favor verifique, pois o não ajuste da mesma ocasionara erros na "
                                            "validação do arquivo.")
                                 .arg(conta));
                FErroLength = true;
                continue;
            }
            const QVariantMap chave{{QStringLiteral("pCodigoEmpresa"), empresa},
                                    {QStringLiteral("pContaCtb"), conta.toLongLong()}};
            const QString onde = QStringLiteral(" where CODIGOEMPRESA = :pCodigoEmpresa and CONTACTB = :pContaCtb");
            QVariantMap valores = chave;
            valores.insert(QStringLiteral("pJustificativa"), texto);
            if (tipo == taExcluir)
                bloco.Adicionar(QStringLiteral("delete from ") + tabela + onde, chave);
            else if (Nutildb::AbrirSQL(QStringLiteral("select 1 from ") + tabela + onde, chave)->RecordCount() > 0)
                bloco.Adicionar(QStringLiteral("update ") + tabela + QStringLiteral(" set JUSTIFICATIVA = :pJustificativa") + onde,
                                valores);
            else
                bloco.Adicionar(QStringLiteral("insert into ") + tabela
                                    + QStringLiteral(" (CODIGOEMPRESA, CONTACTB, JUSTIFICATIVA) values "
                                                     "(:pCodigoEmpresa, :pContaCtb, :pJustificativa)"),
                                valores);
        }
        if (!FErroLength) {
            bloco.ExecutarComTransacao();
            gravou = true;
        }
    } catch (const std::exception& e) {
        bloco.Limpar();
        Msg(ntmErro, QStringLiteral("Problema ao gravar as configurações no Banco de Dados! Mensagem original: ")
                         + QString::fromUtf8(e.what()));
    }
    // The loop moved the cursor; this returns the user to the row they were on, and comes before
    // the controls are enabled so the grid doesn't show the movement.
    if (ds.BookmarkValid(posicao))
        ds.GotoBookmark(posicao);
    ds.EnableControls();
    // a refused or failed save keeps the typed texts; only a written one shows the table again
    if (gravou)
        Carregar();
}

bool TVornDPGerarJustificativaRegK915_K935::PodeFechar()
{
    if (!TemAlteracaoPendente())
        return true;
    const int r = nMessageDlg(Woconsts::VornSAlteracoesPendentes(), TnTipoDlg::Confirmacao,
                              {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}, 2);
    if (r == 0) {
        Salvar();
        return true;
    }
    // Index 1, "Não", closes and gives up the edits; "Cancelar" keeps the form open.
    return r == 1;
}

// Copies the focused row's text to the whole list in memory; nothing reaches the database until
// Salvar.
void TVornDPGerarJustificativaRegK915_K935::nActReplicarConfiguracoesExecute()
{
    TnClientDataSet& ds = *FCdsPrincipal;
    if (!ds.Active() || ds.IsEmpty())
        return;
    ds.CheckBrowseMode();
    // only an explicit "Sim" replicates: closing the question gives nothing
    if (nMessageDlg(QStringLiteral("Deseja Replicar a Justificativa para todas as Contas?"), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0)
        return;
    TMapPrincipal& m = TnFieldMapper::MapearFields<TMapPrincipal>(ds);
    // Only a row changed since the load can be the source; an untouched one leaves the list as it
    // is.
    if (m.TIPOALTERACAO->AsInteger() == taNenhuma)
        return;
    // The map reads whichever row is current, so the text and kind are taken before the loop moves
    // away.
    const QString texto = m.JUSTIFICATIVA->AsString();
    const int tipo = m.TIPOALTERACAO->AsInteger();
    const TBookmark posicao = ds.GetBookmark();
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        m.JUSTIFICATIVA->SetAsString(texto);
        // AntesPost runs at the Post and may replace this kind. With a taNova source, a row whose
        // stored text differs ends as taAlterada, while one whose old text is already the same
        // keeps the copied kind.
        m.TIPOALTERACAO->SetAsInteger(tipo);
        ds.Post();
    }
    if (ds.BookmarkValid(posicao))
        ds.GotoBookmark(posicao);
    ds.EnableControls();
    npqPowerParam.ExecutarAction(kCarregaDados);
}
