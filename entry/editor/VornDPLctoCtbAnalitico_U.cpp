// The analytic entry editor: one transaction at a time, saved only when it balances.
#include "entry/editor/VornDPLctoCtbAnalitico_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NPainelParametros_U.h"
#include "host/framework/Woconsts_U.h"
#include "host/product/NFraValorSaldoDebCred_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/VornCompanheirosLctoCtb_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"
#include "posting/VornTelaLctoCtb_U.h"

#include <QScopeGuard>

namespace {

// Name that ties the entry rows to the screen: DepoisConfigurar registers the dataset under it and
// the fallback grid in MontarTela asks for it, so both must use the same text.
const QString kCadCds = QStringLiteral("cadCds");
// Class name of the transaction lookup. It serves the link on pTransCtb, the search in
// ActionPesquisaExecute and the dataset that Navegar moves through.
const QString kConsulta = QStringLiteral("TVornDCLctoCtbTransacaoCtb");
const QString kFormatoTotal = QStringLiteral("#,##0.00");

// A whole number other than 0 (a typed transaction number).
qint64 Numero(const QString& texto)
{
    bool ok = false;
    // Text that is empty, not a whole number or too large for 64 bits makes ok false and gives 0,
    // which the callers read as "no number". So " 152 " gives 152, while "Nova..." and "15a" both
    // give 0.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// A header parameter's editor takes the focus (on the editor's form, once it has one).
void Focar(Nutilform::TnForm* form, const char* alias)
{
    if (form)
        form->Eventos().FocarParametro(QLatin1String(alias));
}

} // namespace

// Sets up what does not depend on a form: the menu entry, the header parameters and the actions.
// The entry register comes later, in DepoisConfigurar, so the action handlers wired here count on
// that step having run.
TVornDPLctoCtbAnalitico::TVornDPLctoCtbAnalitico()
{
    Menu.categoria = QStringLiteral("02 Movimentos");
    Menu.caption = QStringLiteral("Lançamentos Contábeis - Analítico");
    Menu.atalho = QStringLiteral("Shift+Ctrl+A");
    Menu.imagem = 100;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::Inteiro).Dicionario("CODIGOEMPRESA").Requerido().Oculto().NaoSalvar(),
        TnDefParam("pTransCtb", "Transação", T::LinkConsulta).Link(kConsulta, "TRANSCTB").Requerido().NaoSalvar(),
        TnDefParam("pCodigoEstab", "Filial", T::Inteiro).Dicionario("CODIGOESTAB").Requerido().NaoSalvar(),
        TnDefParam("pDataLctoCtb", "Data", T::Data).Dicionario("DICDATA").Requerido().NaoSalvar(),
        TnDefParam("pTIPOLANCAMENTO", "Tipo Lançamento", T::Combo, "LN").Itens("Normal=LN;Societário=LS;Fiscal=LF")
            .Requerido().NaoSalvar(),
        TnDefParam("pCODIGOORIGLCTOCTB", "Origem", T::Texto).Dicionario("CODIGOORIGLCTOCTB").NaoSalvar(),
        TnDefParam("pCODIGOLOTECTB", "Lote", T::Inteiro).Dicionario("CODIGOLOTECTB").NaoSalvar(),
        TnDefParam("pDebito", "Débito", T::Texto).Oculto().NaoSalvar(),
        TnDefParam("pCredito", "Crédito", T::Texto).Oculto().NaoSalvar(),
        TnDefParam("pDiferenca", "Diferença", T::Texto).Oculto().NaoSalvar(),
        TnDefParam("pUsaDocumento", "Usa Documento", T::SimNao).Oculto().NaoSalvar(),
    });
    // The company is hidden and taken from the active one. CarregarTransacao filters by it and
    // PreencherCamposTransacao stamps it on the rows.
    P("pCodigoEmpresa").SetValue(QString::number(CodigoEmpresaAtiva()));
    npqPowerParam.npqPowerParamParamExit = [this](TnpqPowerParam* s, TnParam* p) { npqPowerParamParamChange(s, p); };

    struct Acao { const char* nome; const char* caption; int imagem; const char* atalho; void (TVornDPLctoCtbAnalitico::*fn)(); };
    using E = TVornDPLctoCtbAnalitico;
    // The names are keys: CriarBarraFerramentas and SetAcaoHabilitada find the actions by these
    // exact texts, so a rename here has to be made there too. The toolbar also takes its hints,
    // shortcuts and images from this table.
    const Acao acoes[] = {
        {"ActionDeleteRegLcto", "ActionDeleteRegLcto", 10, "", &E::ActionDeleteRegLctoExecute},
        {"ActNovoLcto", "ActNovoLcto", 5, "F3", &E::ActionNovoExecute},
        {"ActExcluirLcto", "ActExcluirLcto", 6, "Ctrl+Del", &E::ActionExcluirExecute},
        {"ActSalvarLcto", "ActSalvarLcto", 8, "F4", &E::ActionSalvarExecute},
        {"ActCancelarLcto", "ActCancelarLcto", 0, "Shift+Esc", &E::ActionCancelarExecute},
        {"ActRefreshLcto", "ActRefreshLcto", 11, "F5", &E::ActionRefreshExecute},
        {"ActPesquisaTrans", "Consulta Transação", 26, "F11", &E::ActionPesquisaExecute},
        {"ActNextTrans", "Próxima transação", 3, "PgDn", &E::ActionNextTransactionExecute},
        {"ActPriorTrans", "Transação Anterior", 2, "PgUp", &E::ActionPriorTransactionExecute},
        {"ActFirstTrans", "Primeira Transação", 1, "Ctrl+PgUp", &E::ActionFirstTransactionExecute},
        {"ActLastTrans", "Última Transação", 4, "Ctrl+PgDn", &E::ActionLastTransactionExecute},
    };
    for (const Acao& a : acoes) {
        TnAction* acao = nActionList.Add(QLatin1String(a.nome));
        // Captions carry accents and are decoded as UTF-8; names and shortcuts are plain ASCII,
        // for which Latin-1 is enough.
        acao->Caption = QString::fromUtf8(a.caption);
        acao->Category = QStringLiteral("Lançamento");
        acao->ImageIndex = a.imagem;
        acao->ShortCut = QLatin1String(a.atalho);
        // The method pointer is copied into the lambda because a refers to the local table, which
        // is gone by the time the action runs.
        acao->OnExecute = [this, fn = a.fn](TnAction&) { (this->*fn)(); };
    }
}

TVornDPLctoCtbAnalitico::~TVornDPLctoCtbAnalitico()
{
    // the form's buttons call into the entry register: the form goes first, then the register
    // the editor owns, once
    DestruirForm();
    FDMLctoCtb.reset();
}

void TVornDPLctoCtbAnalitico::DescreverClasse(Nutilform::TnClassInfo& info)
{
    info.AddInterface<TVornDPLctoCtbAnalitico, ITransactionView>();
}

Nutilform::TnClassInfo TVornDPLctoCtbAnalitico::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPLctoCtbAnalitico>(QStringLiteral("TVornDPLctoCtbAnalitico"),
                                                          Nutilform::TnTipoClasse::Processo);
}

// Null until DepoisConfigurar has created the entry register. CarregarTransacao and
// TotalizarTransacao do nothing in that case.
TnClientDataSet* TVornDPLctoCtbAnalitico::Lancamentos() const
{
    return FDMLctoCtb ? FDMLctoCtb->nClientDataSet.get() : nullptr;
}

// ---------------------------------------------------------------- host operations

void TVornDPLctoCtbAnalitico::Refresh()
{
    // Reloading goes through CarregarTransacao, so pending row changes are dropped when the header
    // holds a transaction number.
    TnDMPowerParam::Refresh();
    CarregarTransacao();
    AtualizarAvisoSaldoHistorico();
}

void TVornDPLctoCtbAnalitico::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->VerificaSelecao = PegarVerificaSelecao();
}

// Builds the editing side of the form. The order matters: the register is created and opened, its
// calculated columns are added, the event handlers are chained, and only then come the toolbar and
// the screen that use them.
void TVornDPLctoCtbAnalitico::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // the entry register, for this editor alone
    FDMLctoCtb.reset(Nutilform::CriarDMNovo<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb"), this));
    // The steps below use the register without testing it again, so a missing one stops the
    // configuration here.
    if (!FDMLctoCtb)
        throw Exception(QStringLiteral("O cadastro de lançamentos contábeis não está disponível."));
    TVornDMLctoCtb& lcto = *FDMLctoCtb;
    lcto.SetIgnorarLookup(true);
    lcto.CriarForm();
    TnClientDataSet* ds = lcto.nClientDataSet.get();
    ds->BeforeRefresh = nullptr;
    // rows come only from CarregarTransacao
    lcto.SetModoFetch(2);
    lcto.Abrir();
    lcto.SetModoAnalitico(true);
    lcto.SetAcessoMenu(false);
    if (TVornDMLctoGer* ger = lcto.GetDMLctoGer()) {
        ger->CriarForm();
        // Managerial rows wait for AplicarAlteracoes, which writes them in the same database
        // transaction as the entries.
        ger->SetApplyUpdatesManual(true);
    }
    // The calculated columns are added while the dataset is closed, and it is reopened with their
    // handler in place. The test keeps them from being added to a dataset that already has
    // HISTORICO.
    if (!ds->FindField(QStringLiteral("HISTORICO"))) {
        ds->Close();
        // the debit and credit accounts' descriptions and the description with its complement
        for (auto [nome, tamanho] : {std::pair{"DESCRCONTA", 90}, std::pair{"DESCRCONTA2", 90}, std::pair{"HISTORICO", 200}})
            ds->AddCalcField(QLatin1String(nome), ftString, tamanho)->DisplayLabel = QStringLiteral("Descrição");
        ds->OnCalcFields = [this](TnClientDataSet* d) { CalcularHistorico(d); };
        ds->Open();
    }
    ds->FieldByName(QStringLiteral("CODIGOHISTCTB"))->Required = true;
    for (TnAction* a : nActionList.Acoes()) {
        const QString nome = a->Name;
        // The parameter panel gets an action of the same name that only forwards. The editor's own
        // action is looked up at each click, so the behaviour stays defined in one place.
        npqPowerParam.AddAction(nome, [this, nome](TnAction&) {
            if (TnAction* propria = nActionList.Find(nome))
                propria->Execute();
        });
    }
    InstalarEventos();
    lcto.SetPodeLancarGerencial(true);
    CriarBarraFerramentas(form);
    P("pCODIGOORIGLCTOCTB").SetHabilitado(lcto.GetUsaOrigemLctoCtb());
    P("pCODIGOLOTECTB").SetHabilitado(lcto.GetUsaLote());
    // The lookup is optional: when its class is not registered FDMConsulta stays null, Navegar
    // does nothing and ActionSalvarExecute skips its refresh.
    FDMConsulta = Nutilform::ClasseRegistrada(kConsulta) ? Nutilform::CriarDM<TnDMClientDataSet>(kConsulta) : nullptr;
    if (FDMConsulta && !FDMConsulta->Form())
        FDMConsulta->CriarForm();
    if (FDMConsulta && !FDMConsulta->nClientDataSet->Active())
        FDMConsulta->Abrir();
    npqPowerParam.SetObjeto(kCadCds, ds);
    // The entry type can be chosen only when one of these two options is on. Otherwise it is
    // hidden, and ActionNovoExecute and PreencherCamposTransacao supply "LN".
    const bool tipoLcto = lcto.GetEhOptanteFCONT() || lcto.GetEhOptanteIFRS();
    P("pTIPOLANCAMENTO").SetHabilitado(tipoLcto);
    P("pTIPOLANCAMENTO").SetVisivel(tipoLcto);
    P("pUsaDocumento").SetAsBoolean(lcto.GetUsaNumeroDcto());
    SetEstado(teBrowse);
    CriarAvisoSaldoHistorico();
    AtualizarAvisoSaldoHistorico();
    FEhExclusao = false;
    MontarTela(form);
}

// Prefers the registered screen class and returns once it is attached. The grid and the totals
// panel further down are built only when that class is not registered or could not be created.
void TVornDPLctoCtbAnalitico::MontarTela(Nutilform::TnForm* form)
{
    // the editor's own form, held by name: it shows the rows, the totals and the lookups
    FTela.reset();
    RemoveComponent(GetFormClass());
    if (Nutilform::ClasseRegistrada(GetFormClass())) {
        FTela.reset(Nutilform::CriarDMNovo(GetFormClass(), this));
        if (FTela) {
            // The component list gets a bare pointer while FTela owns the object, so whoever takes
            // the screen down has to remove the entry as well as reset FTela.
            AddComponent<TnDM>(GetFormClass(), FTela.get());
            FTela->DepoisConfigurar(form);
            return;
        }
    }
    // without it (its library not loaded) the rows and totals in the parameter form
    Nutilform::TnGrade* grade = form->CriarGrade(QStringLiteral("nDBGridLcto"), kCadCds);
    grade->SetEditavel(true);
    grade->SetOrdenavel(false);
    // the entry's sequence is shown, never typed
    grade->SetColunaSomenteLeitura(QStringLiteral("CHAVELCTOCTB"), true);
    TnPainelParametros::Criar(form, QStringLiteral("nPainelTotais"), &npqPowerParam,
                              {QStringLiteral("pDebito"), QStringLiteral("pCredito"), QStringLiteral("pDiferenca")})
        ->SetDaDireita(true);
}

void TVornDPLctoCtbAnalitico::FormRemovido(Nutilform::TnForm* form)
{
    // the screen's bindings go before the form's controls
    RemoveComponent(GetFormClass());
    FTela.reset();
    TnDMPowerParam::FormRemovido(form);
}

// Creates the toolbar in two groups: first the editor's own actions, then extra buttons that call
// the entry register and its screen directly. The register must already exist.
void TVornDPLctoCtbAnalitico::CriarBarraFerramentas(Nutilform::TnForm* form)
{
    using namespace Nutilform;
    // the toolbar shows the buttons in their order, not the standard actions nor a run
    form->EsconderActions();
    if (TnAction* executar = form->FindAction(QStringLiteral("actExecutar")))
        executar->SetVisible(false);
    auto botao = [&](const char* acao, const char* caption, bool frente) {
        // The pointer is used untested, so the name must be in nActionList; each name passed below
        // is one that the constructor adds.
        TnAction* a = nActionList.Find(QLatin1String(acao));
        TnToolButton* b = CriarToolButtonAcao(form, a->Name, QString::fromUtf8(caption), a->Caption, a->ShortCut, a->ImageIndex,
                                              [a](TnAction&) { a->Execute(); });
        if (frente)
            form->MoverParaFrente(b);
    };
    // Buttons sent to the front end up in the reverse order of these calls: ActNovoLcto, moved
    // last, stands before ActExcluirLcto, which stands before ActPesquisaTrans. The navigation
    // buttons pass false and stay where they are added.
    botao("ActCancelarLcto", "Cancelar", true);
    botao("ActSalvarLcto", "Salvar", true);
    // The button list is read again on each pass, because the move just made can change which
    // button stands eleventh. With fewer than eleven buttons nothing moves.
    for (int vez = 0; vez < 2; ++vez)
        if (auto botoes = form->ControlesDe<TnToolButton>(); botoes.size() >= 11)
            form->MoverParaFrente(botoes[10]);
    botao("ActPesquisaTrans", "Consulta Transação", true);
    botao("ActExcluirLcto", "Exluir", true);
    botao("ActNovoLcto", "Novo", true);
    botao("ActRefreshLcto", "Atualizar", false);
    botao("ActFirstTrans", "Primeiro", false);
    botao("ActPriorTrans", "Anterior", false);
    botao("ActNextTrans", "Próximo", false);
    botao("ActLastTrans", "Último", false);

    TVornDMLctoCtb& lcto = *FDMLctoCtb;
    TVornTelaLctoCtb& tela = lcto.Tela();
    // the main menu's automatic-entry processes (no button when there are none)
    tela.ConfigurarLctoAuto(form);

    struct Extra { const char* nome; const char* caption; const char* hint; int imagem; const char* atalho;
                   std::function<void()> fn; bool habilitado; };
    // These settings are read once, while the toolbar is built, and decide whether the managerial
    // and activity buttons are enabled.
    const bool centros = lcto.GetUsaCentroCusto();
    const bool atividades = lcto.GetUsaAtividades();
    // Several of these functions hold a reference to the register's screen, so FDMLctoCtb has to
    // live as long as the buttons. The managerial ones end with AtualizarAcoes because pending
    // managerial rows enable saving even in browse state.
    const std::vector<Extra> extras = {
        {"actLctoGerDeb", "Gerenciais a débito", "Lançamentos gerenciais a débito", 157, "Ctrl+F7",
         [this, &tela] { tela.actLctoGer(1); AtualizarAcoes(); }, centros},
        {"actLctoGerCred", "Gerenciais a crédito", "Lançamentos gerenciais a crédito", 158, "Ctrl+F8",
         [this, &tela] { tela.actLctoGer(-1); AtualizarAcoes(); }, centros},
        {"actParticipante", "Vincular Participantes", "Vincular Participantes", 103, "Ctrl+F9",
         [this] {
             // Without rows there is no entry to link participants to.
             if (Lancamentos()->IsEmpty())
                 return;
             FDMLctoCtb->actParticipanteExecute();
             AtualizarAcoes();
         },
         true},
        {"actRegistroQ100", "Registro Q100", "Registro Q100", 316, "Ctrl+F10", [this] { FDMLctoCtb->MostrarCadastroRegistroQ100(); },
         lcto.Companheiros().EhProdutorRural()},
        {"actUltimosLancamentos", "Últimos Lançamentos", "Exibir os últimos lançamentos", 217, "Ctrl+U",
         [&tela] {
             if (TnFraValorSaldoDebCred* fra = tela.FraDifSaldo())
                 fra->PageUltimosLancamentosSelect();
         },
         true},
        {"actLctoAtivDeb", "Atividades - débito", "Atividades - débito", 277, "Ctrl+F11", [&tela] { tela.actLctoAtiv(1); },
         atividades},
        {"actLctoAtivCred", "Atividades - crédito", "Atividades - crédito", 276, "Ctrl+F12", [&tela] { tela.actLctoAtiv(-1); },
         atividades},
        {"actLctoSocExpurgo", "Lançamento Fiscal/Societário", "Relacionar Lançamento Fiscal/Societário", 278, "Ctrl+R",
         [this] { FDMLctoCtb->actLctoCtbRelacFiscalSocietario(); }, lcto.GetEhOptanteIFRS()},
        {"actNotaExplicaPeriodo", "Notas Explicativas no Período", "Cadastrar as Notas Explicativas relacionadas ao período",
         112, "Ctrl+N", [&tela] { tela.actNotaExplicaPeriodo(); }, true},
        {"actDataLctoExtemp", "Data da Ocorrência", "Data da Ocorrência do Lançamento Extemporâneo", 173, "Ctrl+X",
         [this] { FDMLctoCtb->actDataLctoExtemp(); }, true},
    };
    for (const Extra& e : extras) {
        // Each button keeps its own copy of the function, since extras is destroyed when this
        // method returns.
        auto fn = e.fn;
        CriarToolButtonAcao(form, QLatin1String(e.nome), QString::fromUtf8(e.caption), QString::fromUtf8(e.hint),
                            QLatin1String(e.atalho), e.imagem, [fn](TnAction&) { fn(); });
        form->FindAction(QLatin1String(e.nome))->SetEnabled(e.habilitado);
    }
}

// ---------------------------------------------------------------- the transaction view

void TVornDPLctoCtbAnalitico::ShowTransaction(qint32 transacao)
{
    // Without a form there may be no entry register yet, and CarregarTransacao would then return
    // without loading anything.
    if (!Form())
        CriarForm();
    P("pTransCtb").SetValue(QString::number(transacao));
    // The window is tied to the transaction the caller asked for: its number is locked here, and
    // searching and creating are disabled below.
    P("pTransCtb").SetHabilitado(false);
    CarregarTransacao();
    Form()->SetMaximizado(true);
    // Disabled after the load, not before: CarregarTransacao ends in browse state, and
    // AtualizarAcoes would switch ActNovoLcto back on.
    SetAcaoHabilitada("ActPesquisaTrans", false);
    SetAcaoHabilitada("ActNovoLcto", false);
    Nutilform::ShowFormModal(this);
}

// Replaces the rows with those of the transaction in pTransCtb and fills the header from the first
// row fetched. An empty number leaves the current rows alone; a number without rows empties the
// dataset and blanks the header fields copied from it.
void TVornDPLctoCtbAnalitico::CarregarTransacao()
{
    TnClientDataSet* ds = Lancamentos();
    if (!ds || P("pTransCtb").IsEmpty())
        return;
    // Pending changes are dropped along with the rows, so that nothing of the previous transaction
    // is left to be applied with the next one.
    ds->CancelUpdates();
    ds->EmptyDataSet();
    // the number enters the condition only as a whole number; any other text fetches nothing
    const qint64 transacao = Numero(P("pTransCtb").GetAsString());
    if (transacao != 0)
        ds->FetchRegistros(QStringLiteral("CODIGOEMPRESA = %1 and TransCtb = %2")
                               .arg(P("pCodigoEmpresa").GetAsInteger())
                               .arg(transacao));
    ds->First();
    const bool vazio = ds->IsEmpty();
    auto copiar = [&](const char* alias, const char* campo) {
        P(alias).SetValue(vazio ? QString() : ds->FieldByName(QLatin1String(campo))->AsString());
    };
    copiar("pCodigoEstab", "CODIGOESTAB");
    P("pDataLctoCtb").SetValue(vazio ? QString() : Nutilproduto::DataParaTexto(ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate()));
    copiar("pTIPOLANCAMENTO", "TIPOLANCAMENTO");
    copiar("pCODIGOORIGLCTOCTB", "CODIGOORIGLCTOCTB");
    copiar("pCODIGOLOTECTB", "CODIGOLOTECTB");
    TotalizarTransacao();
    // The state changes last, when the rows are in place, because AtualizarAcoes looks at them to
    // decide whether deletion is enabled.
    SetEstado(teBrowse);
}

// ---------------------------------------------------------------- state and actions

void TVornDPLctoCtbAnalitico::SetEstado(TEstadoProcesso estado)
{
    // Changing the state through this method keeps the actions in step with it; setting FEstado
    // alone would leave the buttons as they were.
    FEstado = estado;
    AtualizarAcoes();
}

// The same name can exist in three places: the editor's list, the parameter panel and the form.
// Each holds its own action, so every one found is set and a missing one is skipped.
void TVornDPLctoCtbAnalitico::SetAcaoHabilitada(const char* nome, bool v)
{
    if (TnAction* a = nActionList.Find(QLatin1String(nome)))
        a->SetEnabled(v);
    if (TnAction* a = npqPowerParam.FindAction(QLatin1String(nome)))
        a->SetEnabled(v);
    if (Form())
        if (TnAction* a = Form()->FindAction(QLatin1String(nome)))
            a->SetEnabled(v);
}

// Works out the data actions from the state, the rows and the pending managerial changes. In
// browse state saving is still enabled when the managerial dataset has changes, since those rows
// are edited through their own buttons without touching FEstado. Before the register exists it
// counts as having no rows and nothing pending.
void TVornDPLctoCtbAnalitico::AtualizarAcoes()
{
    TnClientDataSet* ds = Lancamentos();
    const bool navegando = FEstado == teBrowse;
    bool gerencialPendente = false;
    if (FDMLctoCtb)
        if (TVornDMLctoGer* ger = FDMLctoCtb->GetDMLctoGer())
            gerencialPendente = ger->nClientDataSet->ChangeCount() > 0;
    SetAcaoHabilitada("ActNovoLcto", navegando);
    SetAcaoHabilitada("ActExcluirLcto", navegando && ds && !ds->IsEmpty());
    SetAcaoHabilitada("ActSalvarLcto", !navegando || gerencialPendente);
    SetAcaoHabilitada("ActCancelarLcto", !navegando);
    // the screen follows the actions' states
    if (Form())
        Form()->Notificar(nullptr);
}

// Fills the header first and appends a row afterwards: DepoisInserir copies the header into the
// new row, so the values must already be there.
void TVornDPLctoCtbAnalitico::ActionNovoExecute()
{
    const QString estab = SelecaoAtual().Texto(QStringLiteral("CodigoEstab"));
    // This text is not a number, so Numero gives 0 for it and AntesGravar draws the real number
    // when the first row is posted.
    P("pTransCtb").SetValue(QStringLiteral("Nova..."));
    P("pCodigoEstab").SetValue(estab);
    P("pDataLctoCtb").SetValue(QString());
    // a hidden entry type cannot be chosen: the rows are normal entries
    P("pTIPOLANCAMENTO").SetValue(P("pTIPOLANCAMENTO").Visivel() ? QString() : QStringLiteral("LN"));
    P("pCODIGOORIGLCTOCTB").SetValue(QStringLiteral("CB"));
    for (const char* total : {"pDebito", "pCredito", "pDiferenca"})
        P(total).SetValue(QStringLiteral("0,00"));
    P("pCODIGOORIGLCTOCTB").SetHabilitado(FDMLctoCtb->GetUsaOrigemLctoCtb());
    P("pCODIGOLOTECTB").SetHabilitado(FDMLctoCtb->GetUsaLote());
    TnClientDataSet* ds = Lancamentos();
    ds->CancelUpdates();
    ds->EmptyDataSet();
    // Has to come before Append. DepoisInserir turns a browse state into teEdit, and
    // npqPowerParamParamChange and ActionCancelarExecute would then no longer treat the
    // transaction as new.
    SetEstado(teNovo);
    ds->Append();
    // A branch given by the current selection cannot be changed; without one the user types it.
    // ActionSalvarExecute and ActionCancelarExecute unlock the parameter again.
    P("pCodigoEstab").SetHabilitado(estab.isEmpty());
    Focar(Form(), "pDataLctoCtb");
}

// Posts the open row, checks the balance and hands the writing to AplicarAlteracoes. Besides the
// action itself, ActionExcluirExecute and DepoisGravar call it.
void TVornDPLctoCtbAnalitico::ActionSalvarExecute()
{
    TnClientDataSet* ds = Lancamentos();
    // Posting runs DepoisGravar, which calls this method again when the rows balance. That nested
    // call relies on the dataset having left its edit state by then, so that it does not post a
    // second time.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    // The totals are computed afresh, so the test does not rest on an earlier set of rows. An
    // empty transaction has 0 on both sides and passes, which is what lets a full deletion be
    // saved.
    TotalizarTransacao();
    if (FPossuiDiferenca) {
        nMessageDlg(QStringLiteral("A transação possui diferenças de débito e crédito, é preciso zerar a diferença antes de salvar."),
                    TnTipoDlg::Aviso, {QStringLiteral("OK")});
        return;
    }
    const int erros = AplicarAlteracoes();
    FEhExclusao = false;
    // The exception leaves before the state changes, so the editor does not return to browse while
    // its rows are still pending.
    if (erros != 0)
        throw Exception(QStringLiteral("Alguns registros não puderam ser salvos. Resultado: %1").arg(erros));
    SetEstado(teBrowse);
    P("pCodigoEstab").SetHabilitado(true);
    // the navigation sees the transaction just written
    if (FDMConsulta)
        FDMConsulta->Refresh();
}

// Writes the entries and the managerial rows as one unit and returns the number of errors, 0 when
// all was committed. Save points are taken on both datasets before anything is applied, so the
// rows in memory can follow the database back after a rollback.
int TVornDPLctoCtbAnalitico::AplicarAlteracoes()
{
    TnClientDataSet* lctos = Lancamentos();
    TVornDMLctoGer* ger = FDMLctoCtb->GetDMLctoGer();
    TnClientDataSet* gerenciais = ger ? ger->nClientDataSet.get() : nullptr;
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    // the rows as they were: a failure puts every one of them back pending
    const int pontoLcto = lctos->SetSavePoint();
    const int pontoGer = gerenciais ? gerenciais->SetSavePoint() : 0;
    auto desfazer = [&] {
        // The transaction may already have ended when the failure is noticed, so it is rolled back
        // only if still open; the rows are restored either way.
        if (con.InTransaction(1))
            con.RollBack(1);
        lctos->RestoreSavePoint(pontoLcto);
        if (gerenciais)
            gerenciais->RestoreSavePoint(pontoGer);
    };
    int erros = 0;
    try {
        // Error counts add up over both datasets: 2 from the entries and 1 from the managerial
        // rows give 3, and a single one is enough to undo everything.
        auto aplicarLctos = [&] { erros += FDMLctoCtb->ApplyUpdates(0); };
        auto aplicarGer = [&] {
            if (ger)
                erros += ger->ApplyUpdates(0);
        };
        // a deleted transaction leaves its managerial rows first
        if (FEhExclusao) {
            aplicarGer();
            aplicarLctos();
        } else {
            aplicarLctos();
            aplicarGer();
        }
    } catch (...) {
        desfazer();
        // The exception skips the reset in ActionSalvarExecute. Left set, the flag would make the
        // next ordinary save use the deletion order.
        FEhExclusao = false;
        throw;
    }
    // If the transaction is no longer open there is nothing left to commit, so this counts as a
    // failure even with no errors reported. The 1 returned then makes the caller raise its
    // exception.
    if (erros != 0 || !con.InTransaction(1)) {
        desfazer();
        return erros != 0 ? erros : 1;
    }
    con.Commit(1);
    lctos->DescartarSavePoint(pontoLcto);
    if (gerenciais)
        gerenciais->DescartarSavePoint(pontoGer);
    return 0;
}

void TVornDPLctoCtbAnalitico::ActionExcluirExecute()
{
    // The dialog's answer is compared with 0, the position of the first button; any other answer
    // leaves the rows untouched.
    if (nMessageDlg(QStringLiteral("Deseja excluir todos os lançamentos vinculados a esta transação?"), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0)
        return;
    TnClientDataSet* ds = Lancamentos();
    // Each Delete runs DepoisExcluir, which sets teEdit and recomputes the totals. Once the
    // dataset is empty they are all 0, so the balance check does not stop the save below.
    while (!ds->IsEmpty())
        ds->Delete();
    FEhExclusao = true;
    ActionSalvarExecute();
    // Reached only if the save did not throw; after a failure the number stays in the header with
    // the restored rows.
    P("pTransCtb").SetValue(QString());
}

// Removes the current row only and leaves the deletion pending until a save, even if the remaining
// rows balance.
void TVornDPLctoCtbAnalitico::ActionDeleteRegLctoExecute()
{
    TnClientDataSet* ds = Lancamentos();
    if (!ds->IsEmpty())
        ds->Delete();
}

// Drops everything unsaved and returns to browse. For a new transaction the header is blanked too;
// after an edit the number stays while the rows are emptied, and ActionRefreshExecute can load
// them again.
void TVornDPLctoCtbAnalitico::ActionCancelarExecute()
{
    if (FEstado == teNovo)
        for (const char* alias : {"pTransCtb", "pCodigoEstab", "pDataLctoCtb", "pTIPOLANCAMENTO", "pCODIGOORIGLCTOCTB", "pCODIGOLOTECTB"})
            P(alias).SetValue(QString());
    TnClientDataSet* ds = Lancamentos();
    // The row still being typed is cancelled first, as it has not been posted and so is not yet
    // one of the updates that CancelUpdates reverts.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Cancel();
    ds->CancelUpdates();
    ds->EmptyDataSet();
    SetEstado(teBrowse);
    Focar(Form(), "pTransCtb");
    P("pCodigoEstab").SetHabilitado(true);
}

// Empties the rows itself before loading, because CarregarTransacao returns at once on an empty
// number and would leave the old rows on the screen.
void TVornDPLctoCtbAnalitico::ActionRefreshExecute()
{
    TnClientDataSet* ds = Lancamentos();
    ds->CancelUpdates();
    ds->EmptyDataSet();
    CarregarTransacao();
}

// A null answer means that nothing was chosen: the number is kept and the same transaction is read
// again.
void TVornDPLctoCtbAnalitico::ActionPesquisaExecute()
{
    const QVariant escolhida = Nutilform::ShowConsulta(kConsulta, QStringLiteral("TRANSCTB"));
    if (!escolhida.isNull())
        P("pTransCtb").SetValue(escolhida.toString());
    CarregarTransacao();
}

void TVornDPLctoCtbAnalitico::ActionNextTransactionExecute() { Navegar(1); }
void TVornDPLctoCtbAnalitico::ActionPriorTransactionExecute() { Navegar(-1); }
void TVornDPLctoCtbAnalitico::ActionFirstTransactionExecute() { Navegar(0); }
void TVornDPLctoCtbAnalitico::ActionLastTransactionExecute() { Navegar(2); }

// Moves the lookup's cursor and loads the transaction found there, so the order of navigation is
// that of the lookup's rows. In passo, 0 means first, 2 last, 1 next and -1 previous; nothing
// happens when the lookup is missing or empty.
void TVornDPLctoCtbAnalitico::Navegar(int passo)
{
    if (!FDMConsulta)
        return;
    TnClientDataSet* trans = FDMConsulta->nClientDataSet.get();
    if (trans->IsEmpty())
        return;
    if (passo == 0) {
        trans->First();
    } else if (passo == 2) {
        trans->Last();
    } else {
        TnClientDataSet* ds = Lancamentos();
        // The lookup's cursor may stand elsewhere, so it is first placed on the transaction shown.
        // With 30 on the screen and 10, 30 and 45 in the lookup, 1 leads to 45 and -1 to 10. With
        // no rows on the screen the step starts from where the cursor is.
        if (!ds->IsEmpty())
            trans->Locate(QStringLiteral("CODIGOEMPRESA;TRANSCTB"),
                          QVariantList{ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->Value(),
                                       ds->FieldByName(QStringLiteral("TRANSCTB"))->Value()});
        passo > 0 ? trans->Next() : trans->Prior();
    }
    P("pTransCtb").SetValue(trans->FieldByName(QStringLiteral("TRANSCTB"))->AsString());
    CarregarTransacao();
}

// ---------------------------------------------------------------- header parameters

void TVornDPLctoCtbAnalitico::npqPowerParamParamChange(TnpqPowerParam*, TnParam* param)
{
    // Before the register exists there are no rows to load or change, so the event is ignored.
    TnClientDataSet* ds = Lancamentos();
    if (!ds)
        return;
    const QString alias = param->Alias();
    if (alias.compare(QLatin1String("pTransCtb"), Qt::CaseInsensitive) == 0) {
        // While a new transaction is being typed its number is not one to look up, and loading
        // would throw away the rows typed so far.
        if (FEstado != teNovo)
            CarregarTransacao();
        return;
    }
    if (alias.compare(QLatin1String("pDataLctoCtb"), Qt::CaseInsensitive) == 0) {
        // The current selection may limit the date, and a limit that is not a valid date is
        // ignored. With limits of 01/03 and 31/03, 31/03 passes and 05/04 is refused. Outside
        // browse state an invalid date is refused even without limits.
        const QDate ini = Nutilproduto::TextoParaData(SelecaoAtual().Texto(QStringLiteral("DataLctoCtb_MAIORIGUAL")));
        const QDate fim = Nutilproduto::TextoParaData(SelecaoAtual().Texto(QStringLiteral("DataLctoCtb_MENORIGUAL")));
        const QDate data = param->GetAsDate();
        if (FEstado != teBrowse && (!data.isValid() || (ini.isValid() && data < ini) || (fim.isValid() && data > fim))) {
            nMessageDlg(Format(Woconsts::VornSDataLctoForaSelecao(),
                               {Nutilproduto::DataParaTexto(ini), Nutilproduto::DataParaTexto(fim)}),
                        TnTipoDlg::Aviso, {QStringLiteral("OK")});
            Focar(Form(), "pDataLctoCtb");
            return;
        }
        // The rows are rewritten only when the date differs from the current row's, so merely
        // passing through the parameter changes nothing.
        if (data.isValid() && !ds->IsEmpty() && data != ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate())
            AplicarEmTodosLancamentos("DATALCTOCTB");
        return;
    }
    // The alias is the field name with a "p" in front, compared without regard to case. The branch
    // and the origin match neither name and are not spread here; PreencherCamposTransacao copies
    // them when a row is opened or posted.
    for (const char* campo : {"TIPOLANCAMENTO", "CODIGOLOTECTB"})
        if (alias.compare(QLatin1String("p") + QLatin1String(campo), Qt::CaseInsensitive) == 0) {
            if (!ds->IsEmpty() && param->GetAsString() != ds->FieldByName(QLatin1String(campo))->AsString())
                AplicarEmTodosLancamentos(campo);
            return;
        }
}

// Copies one header parameter into the field of the same name on each row. For "DATALCTOCTB" it
// asks for "pDATALCTOCTB" although the parameter is declared as pDataLctoCtb, so it relies on a
// lookup that ignores case.
void TVornDPLctoCtbAnalitico::AplicarEmTodosLancamentos(const char* campo)
{
    TnClientDataSet* ds = Lancamentos();
    const QString nome = QLatin1String(campo);
    TnParam& p = npqPowerParam.Param(QLatin1String("p") + nome);
    {
        ds->DisableControls();
        // Edit and Post run handlers that can throw, and the guard turns the controls back on
        // whichever way the block is left.
        const auto fim = qScopeGuard([ds] { ds->EnableControls(); });
        ds->First();
        while (!ds->Eof()) {
            ds->Edit();
            // The date is passed as a date, without a detour through text. For the other fields an
            // empty parameter clears the field instead of storing an empty text.
            if (nome == QLatin1String("DATALCTOCTB"))
                ds->FieldByName(nome)->SetAsDate(p.GetAsDate());
            else if (p.IsEmpty())
                ds->FieldByName(nome)->Clear();
            else
                ds->FieldByName(nome)->SetAsString(p.GetAsString());
            // Posting runs DepoisGravar, whose totals walk through all the rows. This loop keeps
            // its place because TotalizarTransacao returns to the row it started from.
            ds->Post();
            ds->Next();
        }
    }
    if (FEstado == teBrowse)
        SetEstado(teEdit);
}

// ---------------------------------------------------------------- rows

void TVornDPLctoCtbAnalitico::PreencherCamposTransacao(bool gravando)
{
    // Copies the header onto the current row, which must be open for insert or edit. With gravando
    // false, when a row has just been opened, a missing branch is tolerated; with true, right
    // before posting, it raises a field error.
    TnClientDataSet* ds = Lancamentos();
    auto campo = [ds](const char* nome) { return ds->FieldByName(QLatin1String(nome)); };
    bool estabOk = false;
    const int estab = P("pCodigoEstab").GetAsString().trimmed().toInt(&estabOk);
    if (!estabOk && gravando)
        throw EnField(QStringLiteral("CODIGOESTAB"), Format(Woconsts::VornSCampoObrigatorio(), {QStringLiteral("Filial")}));
    campo("CODIGOEMPRESA")->SetAsInteger(P("pCodigoEmpresa").GetAsInteger());
    if (estabOk)
        campo("CODIGOESTAB")->SetAsInteger(estab);
    // While the header still shows "Nova..." this writes 0. AntesGravar puts the real number in
    // the header before it calls this method again.
    campo("TRANSCTB")->SetAsLargeInt(Numero(P("pTransCtb").GetAsString()));
    // An empty date leaves the row's own date as it is, unlike the three text values below, which
    // clear their fields when empty.
    if (!P("pDataLctoCtb").IsEmpty())
        campo("DATALCTOCTB")->SetAsDate(P("pDataLctoCtb").GetAsDate());
    // A hidden type cannot be filled in by the user, so an empty one becomes "LN". When it is
    // visible, empty stays empty and the field is cleared.
    QString tipo = P("pTIPOLANCAMENTO").GetAsString();
    if (tipo.isEmpty() && !P("pTIPOLANCAMENTO").Visivel())
        tipo = QStringLiteral("LN");
    for (auto [nome, valor] : {std::pair{"TIPOLANCAMENTO", tipo}, std::pair{"CODIGOORIGLCTOCTB", P("pCODIGOORIGLCTOCTB").GetAsString()},
                               std::pair{"CODIGOLOTECTB", P("pCODIGOLOTECTB").GetAsString()}}) {
        if (valor.isEmpty())
            campo(nome)->Clear();
        else
            campo(nome)->SetAsString(valor);
    }
}

// Sums the rows by side, shows the totals and sets FPossuiDiferenca, which decides whether the
// transaction may be saved. A row with both accounts adds its value to both sides and so balances
// by itself: a value of 100 gives debit 100, credit 100 and difference 0.
void TVornDPLctoCtbAnalitico::TotalizarTransacao()
{
    TnClientDataSet* ds = Lancamentos();
    if (!ds)
        return;
    Decimal debito, credito;
    {
        // The walk below moves the cursor, so the place is marked here and restored by the guard,
        // also when an exception leaves the block. A bookmark that is 0 or no longer valid is not
        // used.
        const TBookmark marca = ds->GetBookmark();
        ds->DisableControls();
        const auto fim = qScopeGuard([ds, marca] {
            if (marca != 0 && ds->BookmarkValid(marca))
                ds->GotoBookmark(marca);
            ds->EnableControls();
        });
        TField* deb = ds->FieldByName(QStringLiteral("CONTACTBDEB"));
        TField* cred = ds->FieldByName(QStringLiteral("CONTACTBCRED"));
        TField* valor = ds->FieldByName(QStringLiteral("VALORLCTOCTB"));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // An account number of 0 means that the row has nothing on that side.
            if (deb->AsLargeInt() != 0)
                debito = debito + valor->AsDecimal();
            if (cred->AsLargeInt() != 0)
                credito = credito + valor->AsDecimal();
        }
    }
    // The sign is dropped and the result rounded to 2 places before the test: a debit of 150.00
    // against a credit of 120.50 gives 29.50, while a remainder of 0.004 counts as balanced.
    const Decimal diferenca = Nutil::RoundValor((debito - credito).Abs(), 2);
    P("pDebito").SetValue(FormatFloat(kFormatoTotal, debito));
    P("pCredito").SetValue(FormatFloat(kFormatoTotal, credito));
    P("pDiferenca").SetValue(FormatFloat(kFormatoTotal, diferenca));
    FPossuiDiferenca = diferenca != Decimal();
}

// Keeps the handlers already on the dataset and puts the editor's in their place; each new one
// calls the one it replaced. Run it once per dataset: a second run would keep the editor's own
// handlers as the originals, and they would call themselves without end.
void TVornDPLctoCtbAnalitico::InstalarEventos()
{
    TnClientDataSet* ds = Lancamentos();
    OriginalAfterInsert = ds->AfterInsert;
    OriginalAfterEdit = ds->AfterEdit;
    OriginalAfterPost = ds->AfterPost;
    OriginalBeforePost = ds->BeforePost;
    OriginalAfterDelete = ds->AfterDelete;
    ds->AfterInsert = [this](TnClientDataSet* d) { DepoisInserir(d); };
    ds->AfterEdit = [this](TnClientDataSet* d) { DepoisEditar(d); };
    ds->BeforePost = [this](TnClientDataSet* d) { AntesGravar(d); };
    ds->AfterPost = [this](TnClientDataSet* d) { DepoisGravar(d); };
    ds->AfterDelete = [this](TnClientDataSet* d) { DepoisExcluir(d); };
}

// The earlier handler runs first, so the header values written afterwards prevail over what it may
// have set. A row added in browse state starts an edit, while teNovo is left as it is.
void TVornDPLctoCtbAnalitico::DepoisInserir(TnClientDataSet* ds)
{
    if (OriginalAfterInsert)
        OriginalAfterInsert(ds);
    if (FEstado == teBrowse)
        SetEstado(teEdit);
    PreencherCamposTransacao(false);
}

// Opening a row for editing also rewrites its header fields, so a row that differed from the
// header is brought into line with it.
void TVornDPLctoCtbAnalitico::DepoisEditar(TnClientDataSet* ds)
{
    if (OriginalAfterEdit)
        OriginalAfterEdit(ds);
    if (FEstado == teBrowse)
        SetEstado(teEdit);
    PreencherCamposTransacao(false);
}

// Completes the row before it is stored: the transaction number first, then the header fields, and
// only then the earlier handler, which therefore sees the row filled in.
void TVornDPLctoCtbAnalitico::AntesGravar(TnClientDataSet* ds)
{
    // A number is drawn only while the header holds none. It goes back into the parameter, so the
    // first row posted obtains it and the following rows reuse it.
    if (Numero(P("pTransCtb").GetAsString()) == 0) {
        FTransacaoAtual = Vornsfuncoes_u::PegarProximaTransacao(P("pCodigoEmpresa").GetAsInteger(), -1, -1);
        P("pTransCtb").SetValue(QString::number(FTransacaoAtual));
    }
    PreencherCamposTransacao(true);
    if (OriginalBeforePost)
        OriginalBeforePost(ds);
}

// The totals must come first, because they set the flag tested below. After a single debit of 100
// the difference is 100.00 and the row stays pending without a message; a credit of 100 brings it
// to 0 and both rows are saved together.
void TVornDPLctoCtbAnalitico::DepoisGravar(TnClientDataSet* ds)
{
    if (OriginalAfterPost)
        OriginalAfterPost(ds);
    TotalizarTransacao();
    // a posted row that balances the transaction saves it
    if (!FPossuiDiferenca)
        ActionSalvarExecute();
}

// Sets teEdit so that the pending deletion can be saved or cancelled. Unlike DepoisGravar it does
// not save, even when the remaining rows balance.
void TVornDPLctoCtbAnalitico::DepoisExcluir(TnClientDataSet* ds)
{
    if (OriginalAfterDelete)
        OriginalAfterDelete(ds);
    SetEstado(teEdit);
    TotalizarTransacao();
}

// ---------------------------------------------------------------- history column and notice

void TVornDPLctoCtbAnalitico::CalcularHistorico(TnClientDataSet* ds)
{
    // This handler can run for many rows, so the account descriptions go through the cache in
    // DescricaoConta instead of querying the database each time.
    const QVariant empresa = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->Value();
    for (auto [conta, descricao] : {std::pair{"CONTACTBDEB", "DESCRCONTA"}, std::pair{"CONTACTBCRED", "DESCRCONTA2"}})
        ds->FieldByName(QLatin1String(descricao))
            ->SetAsString(DescricaoConta(empresa.toInt(), ds->FieldByName(QLatin1String(conta))->AsLargeInt()));
    ds->FieldByName(QStringLiteral("HISTORICO"))
        ->SetAsString(Nutil::MontarHist(PegarDescricaoHistorico(ds->FieldByName(QStringLiteral("CODIGOHISTCTB"))->Value()),
                                        ds->FieldByName(QStringLiteral("COMPLHIST"))->AsString()));
}

// Returns an account's description, from memory when it was read before. Account 0 gives an empty
// text without a query, so rows with one side only cost nothing for the other.
QString TVornDPLctoCtbAnalitico::DescricaoConta(int empresa, qint64 conta)
{
    if (conta == 0)
        return QString();
    // The colon keeps the pairs apart: company 1 with account 23 gives "1:23" and company 12 with
    // account 3 gives "12:3", which would otherwise share one key.
    const QString chave = QStringLiteral("%1:%2").arg(empresa).arg(conta);
    if (const auto it = FDescricoesContas.constFind(chave); it != FDescricoesContas.constEnd())
        return *it;
    const QString texto = Nutildb::PegarValorCampo(QStringLiteral("PLANOESPEC"), QStringLiteral("DESCRCONTA"),
                                                   QStringLiteral("CODIGOEMPRESA = :empresa and CONTACTB = :conta"),
                                                   {{QStringLiteral("empresa"), empresa}, {QStringLiteral("conta"), conta}})
                              .toString();
    // An account that was not found is stored as well, with an empty text, so it is not queried
    // again for the next row.
    FDescricoesContas.insert(chave, texto);
    return texto;
}

QString TVornDPLctoCtbAnalitico::PegarDescricaoHistorico(const QVariant& codigo)
{
    if (codigo.isNull() || !FDMLctoCtb)
        return QString();
    return FDMLctoCtb->Tela().GetHistorico();
}

void TVornDPLctoCtbAnalitico::CriarAvisoSaldoHistorico()
{
    if (Form() && FDMLctoCtb)
        FDMLctoCtb->CriarMsgInformacao(Form());
}

// Runs on each refresh as well as during configuration, so it tests for the form and the register
// instead of assuming them.
void TVornDPLctoCtbAnalitico::AtualizarAvisoSaldoHistorico()
{
    if (Form() && FDMLctoCtb)
        FDMLctoCtb->ExibirMsgInformacao(Form());
}
