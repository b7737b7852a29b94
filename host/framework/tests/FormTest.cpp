// Form model, opening classes by name headless, wizard and tab processes, user process
// files as actions, main toolbar.
#include "host/core/Excecoes.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NDMPowerParamAreaTrabalho_U.h"
#include "host/framework/NDMPowerParamTab_U.h"
#include "host/framework/NDMPowerParamWizard_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QSize>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Drives the form model, the processes and their dialogs with no window shown: the tests act on a
// form as code would and read the result from its controls, notices and counters. CriarForm on a
// data module builds the form and runs the DepoisConfigurar hook, where the test modules add their
// controls. Processes opened by name need their class registered, which FormTest does around each
// of its tests. Dialog answers are queued before the call that asks for them, and the dialogs and
// the interactive flag, shared beyond one test, are put back at its end.
class TTesteDMForm : public TnDM
{
protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        auto* pagina = form->CriarTabSheet(QStringLiteral("Geral"), QStringLiteral("tsGeral"));
        // The details are read back by position in creation order: this one is 0, the one that
        // gets its own page is 1 and the information detail is 2. Adding one before them shifts
        // the indexes used in the test.
        form->CriarDetalhe(QStringLiteral("TVornDMLctoGer"), QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"), pagina);
        form->CriarDetalheEmPage(QStringLiteral("TVornDMLctoCtbParticipante"), QStringLiteral("CODIGOEMPRESA"),
                                 QStringLiteral("Participantes"));
        form->AddInfoDetalhe(QStringLiteral("TVornDMAtiv"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("EMPRESA"),
                             QStringLiteral("infoAtiv"), QStringLiteral("Atividades"), 1);
        form->CriarToolButton(QStringLiteral("actAnalitico"), QStringLiteral("Analitico"),
                              QStringLiteral("Lançamentos Contábeis - Analítico"));
        form->CriarBarraInformacao(QStringLiteral("msgInfo"), QStringLiteral("acesse o menu"));
        auto* w = form->CriarWidgetContainer(QStringLiteral("nWidgetContainer"));
        w->AddItem(QStringLiteral("TotDeb"), QStringLiteral("Total Débitos"), QStringLiteral("SUBTRAIR(DEBITO, CREDITO)"));
        form->CriarPopupMenu(QStringLiteral("pmGrid"))->AddItem(QStringLiteral("Mover Acima"), QStringLiteral("actMoverAcima"));
        form->CriarControleLink(QStringLiteral("CONTACTB"), QStringLiteral("TVornDCPlanoEspec"));
        form->CriarControleHistorico(QStringLiteral("CODIGOHISTCTB"), QStringLiteral("COMPLHIST"));
        // These two actions are told apart by the form's state: in nafInsert the first is enabled
        // and the second is not.
        form->AddAcao(QStringLiteral("actDataSetInsert"), QStringLiteral("Incluir"));
        form->AddAcao(QStringLiteral("actDataSetDelete"), QStringLiteral("Excluir"));
    }
};

TEST(FormModelo, ControlesAcoesEstadosENotificacoes)
{
    TTesteDMForm dm;
    Nutilform::TnForm* form = dm.CriarForm();
    EXPECT_TRUE(dm.ModoTela());
    // The control was created as "tsGeral"; the lookup by name has no regard to case.
    ASSERT_NE(form->Find<Nutilform::TnTabSheet>(QStringLiteral("tsgeral")), nullptr);
    const auto detalhes = form->ControlesDe<Nutilform::TnDetalhe>();
    // An assertion that stops the test, because the lines below index up to element 2.
    ASSERT_EQ(detalhes.size(), 3u);
    EXPECT_EQ(detalhes[0]->Parent(), form->FindControle(QStringLiteral("tsGeral")));
    // CriarDetalheEmPage was given a caption and no page, so the page found as the parent is one
    // it made itself.
    EXPECT_EQ(detalhes[1]->Parent()->Caption(), QStringLiteral("Participantes"));
    EXPECT_TRUE(detalhes[2]->SomenteInfo);
    EXPECT_EQ(detalhes[2]->CamposDetalhe, QStringLiteral("EMPRESA"));
    EXPECT_EQ(form->ControlesDe<Nutilform::TnToolButton>().front()->Acao, QStringLiteral("actAnalitico"));

    int avisos = 0;
    Nutilform::TnControleForm* ultimo = nullptr;
    // The observer captures locals by reference, so the id is kept to take it off before they go
    // out of scope. The control passed is the one that changed, or null when the change is of the
    // form as a whole.
    const int id = form->Observar([&](Nutilform::TnForm&, Nutilform::TnControleForm* c) {
        ++avisos;
        ultimo = c;
    });
    form->Find<Nutilform::TnBarraInformacao>(QStringLiteral("msgInfo"))->SetVisible(false);
    EXPECT_EQ(ultimo, form->FindControle(QStringLiteral("msgInfo")));
    form->ConfigurarActionForm(Nutilform::nafInsert);
    EXPECT_TRUE(form->FindAction(QStringLiteral("actDataSetInsert"))->Enabled());
    EXPECT_FALSE(form->FindAction(QStringLiteral("actDataSetDelete"))->Enabled());
    form->EsconderActions();
    EXPECT_FALSE(form->FindAction(QStringLiteral("actDataSetInsert"))->Visible());
    // The field is disabled in lower case and asked in upper case: both names reach the same
    // state.
    form->SetCampoHabilitado(QStringLiteral("contactb"), false);
    EXPECT_FALSE(form->EstadoCampo(QStringLiteral("CONTACTB")).habilitado);
    form->SetEditLock(true);
    EXPECT_TRUE(form->CheckEditLock());
    // Five changes were made since the observer was set: visibility, action state, hidden actions,
    // field and edit lock. A lower bound is used, so one change may give more than one notice.
    EXPECT_GE(avisos, 5);
    // the background colour is told to the renderer once per change
    EXPECT_EQ(form->CorFundo(), -1);
    // The count is taken here so that the two equal calls below can be checked for exactly one
    // more notice, whatever came before.
    const int antes = avisos;
    form->SetCorFundo(Nutilestilo::clVermelho);
    form->SetCorFundo(Nutilestilo::clVermelho);
    EXPECT_EQ(form->CorFundo(), Nutilestilo::clVermelho);
    EXPECT_EQ(avisos, antes + 1);
    EXPECT_EQ(ultimo, nullptr);
    form->SetCorFundo(Nutilestilo::clBtnFace);
    EXPECT_EQ(form->CorFundo(), Nutilestilo::clBtnFace);
    form->DeixarDeObservar(id);
}

TEST(FormModelo, GeometriaChegaAoDonoDoForm)
{
    TTesteDMForm dm;
    Nutilform::TnEventosForm& eventos = dm.CriarForm()->Eventos();
    // the owner's hooks get each new size and each splitter move; the same size again is no news
    QStringList recebidos;
    // Both hooks write to the same list, so the comparison below checks the order of the calls as
    // well as their values.
    eventos.SetOnFormResize([&](int l, int a) { recebidos << QStringLiteral("%1x%2").arg(l).arg(a); });
    eventos.SetOnSplitterMovido([&](const QString& s, int p) { recebidos << QStringLiteral("%1@%2").arg(s).arg(p); });
    // Four calls leave three entries: the second 800x600 adds nothing, while a change of width
    // alone, to 1024x600, counts as a new size.
    eventos.FormResize(800, 600);
    eventos.FormResize(800, 600);
    eventos.FormResize(1024, 600);
    eventos.SplitterMovido(QStringLiteral("pnDetalhesSplitter"), 220);
    EXPECT_EQ(recebidos, (QStringList{"800x600", "1024x600", "pnDetalhesSplitter@220"}));
    EXPECT_EQ(eventos.Largura(), 1024);
    EXPECT_EQ(eventos.Altura(), 600);

    // a modal size relative to the main window, side by side, never below the floor
    EXPECT_FALSE(eventos.TamanhoRelativoPrincipal().Definido());
    // The modal size is the main window less the declared amounts: 1400 - 400 = 1000 and 900 - 400
    // = 500. A zero leaves that side at the form's own 640 or 320. In the last case 500 - 400 =
    // 100 and 450 - 400 = 50 are raised to the floor of 200 by 150.
    const struct { int menosL, menosA, principalL, principalA, largura, altura; } casos[] = {
        {400, 400, 1400, 900, 1000, 500},
        {250, 300, 1280, 800, 1030, 500},
        {400, 0, 1400, 900, 1000, 320},     // height: the form's own
        {0, 0, 1400, 900, 640, 320},        // nothing relative
        {400, 400, 500, 450, 200, 150},     // a small main window
    };
    for (const auto& c : casos) {
        eventos.SetTamanhoRelativoPrincipal(c.menosL, c.menosA);
        // In and out values: they go in as the form's own size and TamanhoModal overwrites the
        // sides that are relative, so they must be set anew for each case.
        int l = 640, a = 320;
        eventos.TamanhoModal(c.principalL, c.principalA, l, a);
        EXPECT_EQ(QSize(l, a), QSize(c.largura, c.altura)) << c.menosL << " " << c.menosA;
    }
    // The third argument turns centring off; it is kept with the size and read back from the same
    // record.
    eventos.SetTamanhoRelativoPrincipal(400, 400, false);
    EXPECT_FALSE(eventos.TamanhoRelativoPrincipal().centrar);
}

// Fields moved to the end of their page keep their order among themselves; a field's text
// colour comes from its rule on the row each time it is asked.
TEST(FormModelo, CamposNoFimECorPorRegra)
{
    TTesteDMForm dm;
    Nutilform::TnForm* form = dm.CriarForm();
    const QStringList pagina{"DATA", "COTACAO", "MOEDA", "VALOR", "TRANS"};
    int avisos = 0;
    form->Observar([&](Nutilform::TnForm&, Nutilform::TnControleForm*) { ++avisos; });
    // With no field moved, the page comes back in the order it was given.
    EXPECT_EQ(form->OrdenarCampos(pagina), pagina);
    // The steps build on each other, so their order matters. Moved fields go after the unmoved
    // ones, sorted by their number: MOEDA with 700 lands between COTACAO with 600 and VALOR with
    // 800. DATA, also 700, goes after MOEDA, which got that number earlier. Zero takes the move
    // back, and on TRANS, which was never moved, it changes nothing and gives no notice.
    const struct { const char* campo; int ordem; bool aviso; QStringList ordemPagina; } passos[] = {
        {"valor", 800, true, {"DATA", "COTACAO", "MOEDA", "TRANS", "VALOR"}},
        {"COTACAO", 600, true, {"DATA", "MOEDA", "TRANS", "COTACAO", "VALOR"}},
        {"MOEDA", 700, true, {"DATA", "TRANS", "COTACAO", "MOEDA", "VALOR"}},
        {"MOEDA", 700, false, {"DATA", "TRANS", "COTACAO", "MOEDA", "VALOR"}},   // again: no news
        {"DATA", 700, true, {"TRANS", "COTACAO", "MOEDA", "DATA", "VALOR"}},     // same order: after the earlier call
        {"DATA", 0, true, {"DATA", "TRANS", "COTACAO", "MOEDA", "VALOR"}},       // back in its place
        {"TRANS", 0, false, {"DATA", "TRANS", "COTACAO", "MOEDA", "VALOR"}},
    };
    for (const auto& p : passos) {
        const int antes = avisos;
        form->MoverCampoParaFim(QLatin1String(p.campo), p.ordem);
        EXPECT_EQ(form->OrdenarCampos(pagina), p.ordemPagina) << p.campo << " " << p.ordem;
        EXPECT_EQ(avisos, antes + (p.aviso ? 1 : 0)) << p.campo << " " << p.ordem;
    }

    QString marca;
    EXPECT_EQ(form->CorCampo(QStringLiteral("CONTA")), -1);
    // The rule holds marca by reference, so changing the variable changes the next answer without
    // setting the rule again. Where no rule is set the colour is -1, which differs from a rule
    // that answers clWindowText.
    form->SetRegraCorCampo(QStringLiteral("conta"), [&marca] { return marca == QLatin1String("1") ? 32768 : Nutilestilo::clWindowText; });
    EXPECT_EQ(form->CorCampo(QStringLiteral("CONTA")), Nutilestilo::clWindowText);
    marca = QStringLiteral("1");
    EXPECT_EQ(form->CorCampo(QStringLiteral("CONTA")), 32768);
    // An empty function removes the rule, and the answer goes back to -1.
    form->SetRegraCorCampo(QStringLiteral("CONTA"), {});
    EXPECT_EQ(form->CorCampo(QStringLiteral("CONTA")), -1);
}

// A process that is opened by its class name, so the test never holds the instance. The value it
// ran with is therefore left in a static member, which outlives the process and keeps its last
// value until the next run.
class TTesteDPAbrir : public TnDMPowerParam
{
public:
    // Being required is what makes an opening without a value for pValor end in EnParam.
    TTesteDPAbrir() { npqPowerParam.Add(TnDefParam(QStringLiteral("pValor"), QStringLiteral("Valor")).Requerido()); }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        ultimoValor = npqPowerParam.Param(QStringLiteral("pValor")).GetAsString();
    }
    static inline QString ultimoValor;
};

// One wizard step; the two derived structs differ just by class name, which is the key each writes
// in the shared values. The recusar switch is static because the wizard creates the steps and the
// test has no instance to set it on. It acts on both steps and must be set back to false after
// use.
struct TTestePasso : public TnDMPowerParam, public IWizardItem
{
    void SetControl(IWizardControl* c) override
    {
        controle = c;
        // The callback runs when the wizard is asked to go on. It throws before it writes, so a
        // refused step leaves no value behind. It captures this, so the step must live as long as
        // the control may call it.
        c->RegistrarProximo([this] {
            if (recusar)
                throw Exception(QStringLiteral("Passo inválido"));
            controle->Valores().insert(ClassName(), QStringLiteral("feito"));
        });
    }
    void Show() override { ++mostrado; }
    void Hide() override {}
    IWizardControl* controle = nullptr;
    int mostrado = 0;
    static inline bool recusar = false;
};
struct TTestePassoA : TTestePasso {};
struct TTestePassoB : TTestePasso {};

class TTesteDPWizard : public TnDMPowerParamWizard
{
public:
    // The order of the calls is the order of the steps. The steps are given by name, so both
    // classes must be registered before the wizard starts.
    void CriarListaDM() override
    {
        AddDP(QStringLiteral("TTestePassoA"));
        AddDP(QStringLiteral("TTestePassoB"));
    }
};

// Replaces saving and cancelling with counters, so a test can tell which of the two an answer led
// to, and how many times.
class TTesteDPTab : public TnDMPowerParamTab
{
public:
    void actGravarExecute() override { ++gravou; }
    void actCancelarExecute() override { ++cancelou; }
    int gravou = 0, cancelou = 0;
};

// Registers the process classes before each test and takes them off after it, so that the names do
// not stay behind for other tests. A class added to SetUp needs its counterpart in TearDown.
class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points the configuration to a temporary folder, so the tests do not touch settings
        // outside it.
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-form"));
        Nutilform::nRegisterClass<TTesteDPAbrir>();
        Nutilform::nRegisterClass<TTestePassoA>();
        Nutilform::nRegisterClass<TTestePassoB>();
    }
    void TearDown() override
    {
        Nutilform::nUnRegisterClass<TTesteDPAbrir>();
        Nutilform::nUnRegisterClass<TTestePassoA>();
        Nutilform::nUnRegisterClass<TTestePassoB>();
    }
};

TEST_F(FormTest, ShowPowerParamSemTelaExecutaComValores)
{
    // The class is found without regard to case, and "pValor=42" is split at the equals sign into
    // the parameter's alias and its value.
    EXPECT_TRUE(Nutilform::ShowPowerParam(QStringLiteral("ttestedpabrir"), {QStringLiteral("pValor=42")}));
    EXPECT_EQ(TTesteDPAbrir::ultimoValor, QStringLiteral("42"));
    EXPECT_THROW(Nutilform::ShowPowerParam(QStringLiteral("TTesteDPAbrir")), EnParam);
    // With no screen there is no form to show: the modal call answers false and the lookup below
    // answers a null value, and neither throws.
    EXPECT_FALSE(Nutilform::ShowFormModal(QStringLiteral("TTesteDPAbrir")));
    EXPECT_TRUE(Nutilform::ShowConsulta(QStringLiteral("TVornDCPlanoEspec"), QStringLiteral("CONTACTB")).isNull());
}

TEST_F(FormTest, AssistentePassaPelosPassosEPartilhaValores)
{
    TTesteDPWizard w;
    w.Iniciar();
    ASSERT_EQ(w.Passos().size(), 2u);
    EXPECT_EQ(w.PassoAtual(), 0);
    TTestePasso::recusar = true;
    // The refusal is switched on for this one call; the same call succeeds below once the switch
    // is off, so an error does not spoil the step for a new try.
    EXPECT_THROW(w.Proximo(), Exception);   // the step's error keeps the wizard on it
    EXPECT_EQ(w.PassoAtual(), 0);
    TTestePasso::recusar = false;
    EXPECT_TRUE(w.Proximo());
    EXPECT_EQ(w.PassoAtual(), 1);
    EXPECT_EQ(w.Valores().value(QStringLiteral("TTestePassoA")), QStringLiteral("feito"));
    // On the last step there is no next one: the answer is false rather than an error, and the
    // wizard stays there, so Anterior then goes back to the first step.
    EXPECT_FALSE(w.Proximo());
    EXPECT_TRUE(w.Anterior());
    // Shown once at the start and once on the way back, which makes 2. A step created anew on
    // return would count 1, so the instance is kept. The cast holds because both steps derive from
    // TTestePasso.
    EXPECT_EQ(static_cast<TTestePasso*>(w.DMAtual())->mostrado, 2);
}

TEST_F(FormTest, ProcessoTabPerguntaAoFecharComAlteracoes)
{
    auto d = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    // The dialogs are shared beyond this test. SetDialogos hands back the ones in use, and they
    // must be set again at the end.
    auto anterior = SetDialogos(d);
    TTesteDPTab p;
    p.CriarForm();
    Nutilsessao::SetConexaoInterativa(true);
    EXPECT_TRUE(p.PodeFechar());        // nothing pending: no question
    p.SetTeveAlteracao(true);
    // The answer is queued first because PodeFechar asks and decides within the call. "Cancelar"
    // keeps both the form and the pending change, so the next call asks again.
    d->Responder(QStringLiteral("Cancelar"));
    EXPECT_FALSE(p.PodeFechar());
    d->Responder(QStringLiteral("Sim"));
    EXPECT_TRUE(p.PodeFechar());
    // "Sim" goes through actGravarExecute once and clears the change flag, so a further close
    // would have nothing to ask.
    EXPECT_EQ(p.gravou, 1);
    EXPECT_FALSE(p.TeveAlteracao());
    p.SetTeveAlteracao(true);
    // The cancel action drops the change through actCancelarExecute; no answer is queued for it.
    p.Form()->FindAction(QStringLiteral("ActCancelarProcesso"))->Execute();
    EXPECT_EQ(p.cancelou, 1);
    EXPECT_FALSE(p.TeveAlteracao());
    Nutilsessao::SetConexaoInterativa(false);
    SetDialogos(anterior);
}

TEST_F(FormTest, ArquivosDeProcessoDoUsuarioViramAcoes)
{
    const QString pasta = VornTestKit::PastaTemporaria() + QStringLiteral("/processos");
    QDir().mkpath(pasta);
    // Empty files are enough, since just their names are looked at here. Each is closed when its
    // QFile goes out of scope, before the folder is read.
    for (const char* n : {"Folha.nll", "Outro.ndl", "ignorar.txt"}) {
        QFile f(pasta + QLatin1Char('/') + QLatin1String(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TnActionList lista;
    // Folders are separated by "|", and one that does not exist is passed over. Of the three
    // files, the .txt is left out because its extension is not listed, which leaves 2.
    const int n = Nutilaction::GerarActionPower(pasta + QStringLiteral("|/pasta/que/nao/existe"), lista, {}, 255,
                                                QStringLiteral("02 Movimentos\\03 Lançamentos Automáticos"),
                                                {QStringLiteral("ndl"), QStringLiteral("nll")});
    EXPECT_EQ(n, 2);
    ASSERT_EQ(lista.Count(), 2);
    // The caption is the file name without its extension. Folha.nll comes before Outro.ndl
    // although "ndl" is listed first, so the order does not follow the list of extensions.
    EXPECT_EQ(lista[0]->Caption, QStringLiteral("Folha"));
    EXPECT_EQ(lista[1]->Category, QStringLiteral("02 Movimentos\\03 Lançamentos Automáticos"));

    // The button list is shared beyond this test, so it is emptied to make the count below exact.
    // The refused button must leave nothing in it.
    Nutilaction::BotoesToolbar().clear();
    EXPECT_TRUE(Nutilaction::CriarToolButtonMain(QStringLiteral("TTesteDPAbrir"), QStringLiteral("Abrir"), true));
    EXPECT_FALSE(Nutilaction::CriarToolButtonMain(QStringLiteral("TnBrkDPBriskAgenda"), QStringLiteral("Agenda"), false));
    EXPECT_EQ(Nutilaction::BotoesToolbar().size(), 1u);
}

TEST_F(FormTest, CloseQueryEmCadeiaComOProcessoTab)
{
    auto d = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    auto anterior = SetDialogos(d);
    Nutilsessao::SetConexaoInterativa(true);
    TTesteDPTab p;
    Nutilform::TnEventosForm& ev = p.CriarForm()->Eventos();
    QStringList ordem;
    bool recusar = false;
    // a handler chained after the tab process's question: the question comes first
    ev.EncadearCloseQuery([&](bool& pode) {
        ordem << "depois";
        pode = !recusar;
    });
    // One process serves all the cases, so gravou is a running total: "Sim" brings it to 1, and
    // the last case still expects 1 because "Não" saves nothing. An empty order means that the
    // chained handler was not reached.
    const struct { bool alterado; const char* resposta; bool recusa; bool fecha; QStringList ordem; int gravou; } casos[] = {
        {false, nullptr, false, true, {"depois"}, 0},
        {true, "Cancelar", false, false, {}, 0},          // "Cancelar" keeps the form; the rest is not asked
        {true, "Sim", false, true, {"depois"}, 1},
        {true, "Não", true, false, {"depois"}, 1},       // the later "no" keeps it after the question
    };
    for (const auto& c : casos) {
        ordem.clear();
        recusar = c.recusa;
        p.SetTeveAlteracao(c.alterado);
        // A case with no answer queues none, since without a pending change no question may be
        // asked.
        if (c.resposta)
            d->Responder(QString::fromUtf8(c.resposta));
        EXPECT_EQ(ev.PodeFechar(), c.fecha) << c.resposta;
        EXPECT_EQ(ordem, c.ordem) << c.resposta;
        EXPECT_EQ(p.gravou, c.gravou) << c.resposta;
    }
    // All three queued answers were used, so each case with a pending change did ask its question.
    EXPECT_EQ(d->RespostasPendentes(), 0);
    Nutilsessao::SetConexaoInterativa(false);
    SetDialogos(anterior);
}

TEST_F(FormTest, PaginasRotulosBotoesEAreaDeParametros)
{
    using namespace Nutilform;
    TTesteDMForm dm;
    TnForm* form = dm.CriarForm();
    TnPageControl* pc = CriarPageControl(form, QStringLiteral("nPageControl"));
    TnTabSheet* params = form->CriarTabSheet(QStringLiteral("Parâmetros ( &1 )"), QStringLiteral("tsParametros"), pc);
    TnTabSheet* lctos = form->CriarTabSheet(QStringLiteral("Lançamentos"), QStringLiteral("tsLctos"), pc);
    QStringList ordem;
    bool permitir = true;
    // Runs before the change and still sees the old page; OnChange runs after it and sees the new
    // one. Setting pode to false stops the change, and OnChange is then not called.
    pc->OnChanging = [&](TnPageControl& p, bool& pode) {
        ordem << QStringLiteral("mudando %1").arg(p.PaginaAtiva());
        pode = permitir;
    };
    pc->OnChange = [&](TnPageControl& p) { ordem << QStringLiteral("mudou %1").arg(p.PaginaAtiva()); };
    ASSERT_EQ(pc->Paginas(), (std::vector<TnTabSheet*>{params, lctos}));
    EXPECT_TRUE(pc->Proxima());
    EXPECT_EQ(pc->TabAtiva(), lctos);
    permitir = false;
    EXPECT_FALSE(pc->Anterior());           // refused: the page stays
    EXPECT_EQ(pc->TabAtiva(), lctos);
    EXPECT_FALSE(pc->Proxima());            // no further page, nothing asked
    permitir = true;
    EXPECT_TRUE(pc->SetTabAtiva(params));
    // The first pair is the move forward and the single "mudando 1" is the refused move back. The
    // last pair is SetTabAtiva. The Proxima call on the last page left no entry.
    EXPECT_EQ(ordem, QStringList({"mudando 0", "mudou 1", "mudando 1", "mudando 1", "mudou 0"}));

    // the parameter area moves onto the first page or hides
    TnPainel* area = AreaParametros(form);
    // Asking again gives the same panel, so code may call this wherever it needs the area without
    // keeping the pointer.
    EXPECT_EQ(AreaParametros(form), area);
    area->SetParent(params);
    EXPECT_EQ(form->Find<TnPainel>(QStringLiteral("nScrollBoxParam"))->Parent(), params);

    // a tool button with its action's shortcut and image; a popup under it; a renamed action
    int executou = 0;
    // One call makes both the button and its action. The action is then found on the form by name,
    // and executing it runs the function given here.
    TnToolButton* b = CriarToolButtonAcao(form, QStringLiteral("actCriarTransacao"), QStringLiteral("Criar Transação"),
                                          QStringLiteral("Criar Transação"), QStringLiteral("Ctrl+F9"), 122,
                                          [&](TnAction&) { ++executou; });
    TnAction* a = form->FindAction(QStringLiteral("actCriarTransacao"));
    EXPECT_EQ(a->ShortCut, QStringLiteral("Ctrl+F9"));
    EXPECT_EQ(a->ImageIndex, 122);
    EXPECT_TRUE(a->Execute());
    EXPECT_EQ(executou, 1);
    // a later button moved to the front of the tool bar, the others keeping their order
    TnToolButton* segundo = CriarToolButtonAcao(form, QStringLiteral("actNovo"), QStringLiteral("Novo"), QString(), QStringLiteral("F3"),
                                                5, [](TnAction&) {});
    // The expected order is built from the real one, which also holds the button made by the
    // form's own set-up. The newest button is last, so it is taken off the end and put at the
    // front.
    std::vector<TnToolButton*> esperado = form->ControlesDe<TnToolButton>();
    esperado.pop_back();
    esperado.insert(esperado.begin(), segundo);
    form->MoverParaFrente(segundo);
    EXPECT_EQ(form->ControlesDe<TnToolButton>(), esperado);
    SetPopupToolButton(b, form->Find<TnPopupMenu>(QStringLiteral("pmGrid")));
    EXPECT_EQ(PopupDoToolButton(b)->Itens().front().acao, QStringLiteral("actMoverAcima"));
    form->AddAcao(QStringLiteral("actExecutar"), QStringLiteral("Executar"));
    RenomearAcao(form, QStringLiteral("actExecutar"), QStringLiteral("Atualizar plano de contas"), 11, QStringLiteral("F5"));
    EXPECT_EQ(form->FindAction(QStringLiteral("actExecutar"))->Caption, QStringLiteral("Atualizar plano de contas"));
    // The shortcut given on renaming is found among the secondary ones, whereas the one given on
    // creating the button is in ShortCut.
    EXPECT_EQ(form->FindAction(QStringLiteral("actExecutar"))->SecondaryShortCuts, QStringList({"F5"}));

    // a panel at the top with a splitter holding a field's editor and a red label
    TnPainel* painel = form->CriarPainel(QStringLiteral("FPanelTrans"));
    SetAlinhamento(painel, TnAlinhamento::Topo);
    SetSplitter(painel);
    // The field's editor is moved by field name, not by a control, and PainelDoCampo finds it
    // again without regard to case.
    MoverCampoParaPainel(form, QStringLiteral("TRANSCTB"), painel);
    TnRotulo* r = CriarRotulo(form, QStringLiteral("lblTrans"), QStringLiteral("Transação"), QStringLiteral("TRANSCTB"),
                              TnPosicaoRotulo::Lado, painel);
    r->SetEstilo(Nutilestilo::Estilo(false, Nutilestilo::clVermelho));
    EXPECT_EQ(Alinhamento(painel), TnAlinhamento::Topo);
    EXPECT_EQ(PainelDoCampo(form, QStringLiteral("transctb")), painel);
    EXPECT_EQ(r->Parent(), painel);
}

// The header of a process: parameters of each kind and state, and a grid on a page.
class TTesteDPCabecalho : public TnDMPowerParam
{
public:
    // The parameters differ in what decides whether they may take the focus: two are open to
    // input, and the other three are hidden, disabled and read-only.
    TTesteDPCabecalho()
    {
        using T = TnTipoParam;
        npqPowerParam.Add({
            TnDefParam(QStringLiteral("pTransCtb"), QStringLiteral("Transação"), T::LinkConsulta),
            TnDefParam(QStringLiteral("pDataLctoCtb"), QStringLiteral("Data"), T::Data),
            TnDefParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Empresa"), T::Inteiro).Oculto(),
            TnDefParam(QStringLiteral("pCodigoLote"), QStringLiteral("Lote"), T::Inteiro).Desabilitado(),
            TnDefParam(QStringLiteral("pDiferenca"), QStringLiteral("Diferença"), T::SomenteLeitura),
        });
    }

protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        TnDMPowerParam::DepoisConfigurar(form);
        form->CriarGrade(QStringLiteral("nDBGridLcto"), QStringLiteral("nClientDataSet"));
        auto* pc = Nutilform::CriarPageControl(form, QStringLiteral("nPageControl"));
        auto* oculta = form->CriarTabSheet(QStringLiteral("Totais"), QStringLiteral("tsTotais"), pc);
        // The page is hidden, not the grid placed on it, so that a refused focus can come just
        // from the parent's state.
        oculta->SetVisible(false);
        form->CriarGrade(QStringLiteral("nDBGridTotais"), QStringLiteral("nClientDataSet"), oculta);
    }
};

TEST(FocoPorCodigo, ParametrosEGradesQuePodemFocar)
{
    using Nutilform::TnAlvoFoco;
    TTesteDPCabecalho p;
    Nutilform::TnForm* form = p.CriarForm();
    Nutilform::TnEventosForm& ev = form->Eventos();
    int avisos = 0;
    const int id = form->Observar([&](Nutilform::TnForm&, Nutilform::TnControleForm*) { ++avisos; });
    // Each target either takes the focus or is refused for one reason. The last case names a
    // control that exists but is no grid, so finding the name is not enough.
    const struct { TnAlvoFoco alvo; const char* nome; bool foca; } casos[] = {
        {TnAlvoFoco::Parametro, "pdatalctoctb", true},   // alias without regard to case
        {TnAlvoFoco::Parametro, "pTransCtb", true},
        {TnAlvoFoco::Parametro, "pCodigoEmpresa", false}, // hidden
        {TnAlvoFoco::Parametro, "pCodigoLote", false},    // disabled
        {TnAlvoFoco::Parametro, "pDiferenca", false},     // read-only
        {TnAlvoFoco::Parametro, "pNaoExiste", false},
        {TnAlvoFoco::Grade, "nDBGridLcto", true},
        {TnAlvoFoco::Grade, "nDBGridTotais", false},      // on a hidden page
        {TnAlvoFoco::Grade, "nPageControl", false},       // not a grid
    };
    for (const auto& c : casos) {
        // A copy, not a reference: the request is compared with itself after the call, and a
        // reference could follow the change.
        const Nutilform::TnPedidoFoco antes = ev.PedidoFoco();
        const int avisosAntes = avisos;
        const QString nome = QLatin1String(c.nome);
        const bool focou = c.alvo == TnAlvoFoco::Grade ? ev.FocarGrade(nome) : ev.FocarParametro(nome);
        EXPECT_EQ(focou, c.foca) << c.nome;
        const Nutilform::TnPedidoFoco depois = ev.PedidoFoco();
        if (c.foca) {
            EXPECT_EQ(depois.alvo, c.alvo) << c.nome;
            EXPECT_EQ(depois.nome, nome) << c.nome;
            // The number grows by one for each accepted request. It tells a new request from an
            // old one even when target and name are the same.
            EXPECT_EQ(depois.numero, antes.numero + 1) << c.nome;
            EXPECT_GT(avisos, avisosAntes) << c.nome;   // the desktop follows
        } else {
            // A refused request leaves the earlier one as it was, number and name alike, so a
            // failed attempt does not move the focus.
            EXPECT_EQ(depois.numero, antes.numero) << c.nome;
            EXPECT_EQ(depois.nome, antes.nome) << c.nome;
        }
    }
    // the parameter area hidden: no parameter takes the focus; shown again they do
    Nutilform::AreaParametros(form)->SetVisible(false);
    EXPECT_FALSE(ev.FocarParametro(QStringLiteral("pDataLctoCtb")));
    Nutilform::AreaParametros(form)->SetVisible(true);
    // a parameter enabled by code takes it then
    p.npqPowerParam.Param(QStringLiteral("pCodigoLote")).SetHabilitado(true);
    EXPECT_TRUE(ev.FocarParametro(QStringLiteral("pCodigoLote")));
    form->DeixarDeObservar(id);
}

TEST(FocoPorCodigo, AoExibirOFormulario)
{
    using Nutilform::TnAlvoFoco;
    TTesteDPCabecalho p;
    Nutilform::TnEventosForm& ev = p.CriarForm()->Eventos();
    // nothing declared: the desktop's own choice
    EXPECT_FALSE(ev.Exibido());
    EXPECT_EQ(ev.PedidoFoco().alvo, TnAlvoFoco::Nenhum);
    // Declares a target without asking for it yet; the request is made when Exibido is called, and
    // its answer tells whether one was made.
    ev.SetFocoAoExibir(TnAlvoFoco::Parametro, QStringLiteral("pDataLctoCtb"));
    ASSERT_TRUE(ev.Exibido());
    EXPECT_EQ(ev.PedidoFoco().nome, QStringLiteral("pDataLctoCtb"));
    // each show asks again, after code moved the focus elsewhere
    ASSERT_TRUE(ev.FocarGrade(QStringLiteral("nDBGridLcto")));
    // The number is read after the grid took the focus, so the comparison below counts just the
    // request made by the second show.
    const int numero = ev.PedidoFoco().numero;
    ASSERT_TRUE(ev.Exibido());
    EXPECT_EQ(ev.PedidoFoco().alvo, TnAlvoFoco::Parametro);
    EXPECT_EQ(ev.PedidoFoco().numero, numero + 1);
    // a parameter that cannot take it asks nothing
    p.npqPowerParam.Param(QStringLiteral("pDataLctoCtb")).SetVisivel(false);
    EXPECT_FALSE(ev.Exibido());
    EXPECT_EQ(ev.PedidoFoco().numero, numero + 1);
}

// The chooser of a file parameter's button, headless: the scripted dialogs note what it asked.
TEST(EscolhaArquivo, TituloFiltroENomeInicialPorParametro)
{
    using T = TnTipoParam;
    TnpqPowerParam pq;
    // The three parameters cover where the chooser's texts come from. pArquivo declares both an
    // edit filter and a chooser, and the chooser's filter is the one asked with. pLeiaute has just
    // the edit filter. pDestino gives no title, so its caption is used, and it brings its own
    // starting name.
    pq.Add({
        TnDefParam(QStringLiteral("pArquivo"), QStringLiteral("Arquivo para Integração"), T::ArquivoAbrir)
            .FiltroArquivo(QStringLiteral("Filter=Integração(*.fpa)|*.fpa;DefaulExt=fpa"))
            .EscolhaArquivo(QStringLiteral("Abrir Arquivo"), QStringLiteral("Integração(*.fpa;*.ctb)|*.fpa;*.ctb|Todos|*.*"),
                            QStringLiteral("*.fpa;*.ctb")),
        TnDefParam(QStringLiteral("pLeiaute"), QStringLiteral("Leiaute"), T::ArquivoAbrir)
            .FiltroArquivo(QStringLiteral("Leiaute|*.nli")),
        TnDefParam(QStringLiteral("pDestino"), QStringLiteral("Arquivo Destino"), T::ArquivoSalvar)
            .EscolhaArquivo(QString(), QStringLiteral("Texto|*.txt"), QStringLiteral("txt"), QStringLiteral("/tmp/saida.txt")),
    });
    pq.Param(QStringLiteral("pArquivo")).SetValue(QStringLiteral("/dados/folha-marco.fpa"));
    auto d = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Padrao);
    auto anterior = SetDialogos(d);
    // The expected request lists title, filter, default extension, starting name and whether it is
    // for saving, in that order; valor is what the parameter holds afterwards.
    struct Caso { const char* alias; const char* resposta; bool escolheu; TnEscolhaArquivo pedido; QString valor; };
    // The order of the cases matters: the first leaves folha-abril.ctb in pArquivo, and the second
    // expects that as its starting name and, being cancelled, as its final value.
    const Caso casos[] = {
        // declared chooser; the value typed is the starting name
        {"pArquivo", "/dados/folha-abril.ctb", true,
         {QStringLiteral("Abrir Arquivo"), QStringLiteral("Integração(*.fpa;*.ctb)|*.fpa;*.ctb|Todos|*.*"),
          QStringLiteral("*.fpa;*.ctb"), QStringLiteral("/dados/folha-marco.fpa"), false},
         QStringLiteral("/dados/folha-abril.ctb")},
        // cancelled: the value stays; the next opening starts at it
        {"pArquivo", nullptr, false,
         {QStringLiteral("Abrir Arquivo"), QStringLiteral("Integração(*.fpa;*.ctb)|*.fpa;*.ctb|Todos|*.*"),
          QStringLiteral("*.fpa;*.ctb"), QStringLiteral("/dados/folha-abril.ctb"), false},
         QStringLiteral("/dados/folha-abril.ctb")},
        // nothing declared: the caption and the edit's filter
        {"pLeiaute", "/leiautes/lcto.nli", true,
         {QStringLiteral("Leiaute"), QStringLiteral("Leiaute|*.nli"), QString(), QString(), false},
         QStringLiteral("/leiautes/lcto.nli")},
        // a saved file with its declared starting name
        {"pDestino", "/tmp/outro.txt", true,
         {QStringLiteral("Arquivo Destino"), QStringLiteral("Texto|*.txt"), QStringLiteral("txt"),
          QStringLiteral("/tmp/saida.txt"), true},
         QStringLiteral("/tmp/outro.txt")},
    };
    for (const Caso& c : casos) {
        const QString alias = QLatin1String(c.alias);
        // With no text queued the chooser answers as cancelled, which is how the second case gets
        // its false.
        if (c.resposta)
            d->ResponderTexto(QLatin1String(c.resposta));
        const size_t antes = d->Escolhas().size();
        EXPECT_EQ(pq.Param(alias).EscolherArquivo(), c.escolheu) << c.alias;
        // Exactly one dialog per call, a cancelled one included. It stops the test on failure,
        // because the last entry would otherwise belong to an earlier case.
        ASSERT_EQ(d->Escolhas().size(), antes + 1) << c.alias;
        const TnEscolhaArquivo& e = d->Escolhas().back();
        EXPECT_EQ(e.titulo, c.pedido.titulo) << c.alias;
        EXPECT_EQ(e.filtro, c.pedido.filtro) << c.alias;
        EXPECT_EQ(e.padrao, c.pedido.padrao) << c.alias;
        EXPECT_EQ(e.nomeInicial, c.pedido.nomeInicial) << c.alias;
        EXPECT_EQ(e.salvar, c.pedido.salvar) << c.alias;
        EXPECT_EQ(pq.Param(alias).GetAsString(), c.valor) << c.alias;
    }
    EXPECT_EQ(d->RespostasPendentes(), 0);
    SetDialogos(anterior);
}

} // namespace
