// The accounting program's shell: process-folder keys of the settings file, the saved
// entry filter, enabling by configuration and branch, status texts, toolbar, the routing of
// the three own actions, the activation order, the splash items and the conversion hook.
#include "BancoProdutoTeste.h"
#include "VornSMenu_U.h"
#include "VornSSplash_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Migracoes_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Woconsts_U.h"
#include "host/schema/Nusuario_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmLogin_U.h"
#include "host/ui/Nutilprojeto_U.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QToolBar>

using ProdutoTeste::Exec;

namespace {

// Records what the menu asks of the host instead of opening forms.
class TMenuGravador : public TVornSMenu
{
public:
    // Notes the class asked for and returns respostaModal without opening a form, so a test
    // chooses whether the user confirmed or cancelled.
    bool ShowFormModal(TnAction*, const QString& classe) override
    {
        passos << QStringLiteral("modal:") + classe;
        return respostaModal;
    }
    // The note is taken first, then the real refresh runs, so tests can check both that a refresh
    // was asked for and what it did to the actions and the status bar.
    void ConfigurarVisualMenu() override
    {
        passos << QStringLiteral("visual");
        TVornSMenu::ConfigurarVisualMenu();
    }
    QStringList passos;
    bool respostaModal = true;

protected:
    // The process is not run. It is noted as its class name followed by alias=value for each
    // parameter, in the order of Params(), for example "TnDMPowerParamCompilar pQuais=G
    // pForcarCompilar=0".
    void ExecutarProcessoHost(TnDMPowerParam& p) override
    {
        QString s = p.ClassName();
        for (TnParam* param : p.npqPowerParam.Params())
            s += QLatin1Char(' ') + param->Alias() + QLatin1Char('=') + param->GetAsString();
        passos << s;
    }
};

// Gives each test an empty program folder, company 1 with establishment 1 active, and a recording
// menu. The action list, the selection and the folders are shared by the whole process, so what a
// test puts there has to be undone here.
class MenuContabil : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        const QString base = VornTestKit::PastaTemporaria() + QStringLiteral("/menu-contabil");
        // A Vorn.ini or process file left under this path would change what EncontrarForms finds.
        QDir(base).removeRecursively();
        // The trailing slash matters: the tests append names such as "Processos" straight to this
        // value.
        m_pastaPrograma = base + QStringLiteral("/programa/");
        QDir().mkpath(m_pastaPrograma);
        Nutilarquivo::SetPastaPrograma(m_pastaPrograma);
        Nutilarquivo::SetPastaConfiguracao(base + QStringLiteral("/config"));
        VornTestKit::SemearEmpresa(Con(), 1);
        // Cleared before the active company is set, so nothing chosen by an earlier test stays
        // beside it.
        SelecaoAtual().Limpar();
        SetEmpresaAtiva(1, 1);
        m_menu = std::make_unique<TMenuGravador>();
    }
    void TearDown() override
    {
        // The hook goes first: those installed by the tests hold references to local variables of
        // a test body that has already ended.
        TnDialogosQt::SetAoExibir({});
        m_menu.reset();
        // The OnExecute handlers made by Acao reach the menu through m_menu, which is null from
        // here on, so the actions must not outlive it.
        Nutilaction::AcoesMenu().Clear();
        Nutilarquivo::SetPastaPrograma(QString());
        // The version belongs to the whole process and decides whether activation asks for the
        // spreadsheet update.
        QCoreApplication::setApplicationVersion(QString());
        BancoProduto::TearDown();
    }
    // Adds an action to the shared menu list and routes its execution through actShowForm. Use the
    // returned pointer within the test only, as TearDown empties that list.
    TnAction* Acao(const QString& classe, const QString& categoria = QStringLiteral("01 Cadastros"))
    {
        TnAction* a = Nutilaction::AcoesMenu().Add(QStringLiteral("act") + classe);
        a->Classe = classe;
        a->Category = categoria;
        a->Caption = classe;
        a->OnExecute = [this](TnAction& s) { m_menu->actShowForm(s); };
        return a;
    }
    // Writes the accounting configuration row of a company, with lots and cost centres off. SetUp
    // does not do it, because one test depends on the row being absent.
    void Configuracao(int empresa)
    {
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC, UTILLOTE, "
             "UTILCENTROCUSTO) values (?, 1, ?, ?, '0', '0')",
             {empresa, QDate(2026, 1, 1), QDate(2026, 12, 31)});
    }
    QString m_pastaPrograma;
    std::unique_ptr<TMenuGravador> m_menu;
};

// Each case writes some keys, runs EncontrarForms and reads the file back. An old key with a value
// fills its new key, with the "LancamentoCTB" part of the path turned into "Processos":
// "/dados/LancamentoCTB" gives "/dados/Processos". An old key that is empty or absent leaves the
// new one alone, and a new key without a value gets the default folder.
TEST_F(MenuContabil, ChavesDasPastasDeProcessos)
{
    const QString p = m_pastaPrograma;
    struct Caso
    {
        const char* nome;
        // Keys present before the run, named without their group.
        QList<QPair<QString, QString>> antes;
        QString processos, usuProcessos;
    };
    // The third case has both spellings in one path: "/u/LancamentoCTB/lancamentoctb" becomes
    // "/u/Processos/lancamentoctb", so the lower-case part must survive.
    const Caso casos[] = {
        {"so a chave antiga", {{"LancamentoCTB", "/dados/LancamentoCTB"}}, "/dados/Processos", p + "Usuario/Processos"},
        {"a antiga sobrescreve a nova", {{"LancamentoCTB", "/x/LancamentoCTB"}, {"Processos", "/velho"}},
         "/x/Processos", p + "Usuario/Processos"},
        {"troca sensivel a caixa", {{"UsuLancamentoCTB", "/u/LancamentoCTB/lancamentoctb"}}, p + "Processos",
         "/u/Processos/lancamentoctb"},
        {"antigas vazias mantem as novas", {{"LancamentoCTB", ""}, {"Processos", "/meus"}, {"UsuProcessos", "/usu"}},
         "/meus", "/usu"},
        {"arquivo vazio", {}, p + "Processos", p + "Usuario/Processos"},
    };
    EXPECT_EQ(TVornSMenu::ArquivoConfiguracao(), p + QStringLiteral("Vorn.ini"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, keys written by the previous case would still be there and hide a missing
        // default.
        QFile::remove(TVornSMenu::ArquivoConfiguracao());
        {
            // The block ends before EncontrarForms runs: QSettings writes its pending changes when
            // destroyed, so the menu finds them in the file.
            QSettings ini(TVornSMenu::ArquivoConfiguracao(), QSettings::IniFormat);
            for (const auto& [chave, valor] : c.antes)
                ini.setValue(QStringLiteral("PowerCaminhos/") + chave, valor);
        }
        m_menu->EncontrarForms();
        QSettings ini(TVornSMenu::ArquivoConfiguracao(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("PowerCaminhos"));
        EXPECT_EQ(ini.value("Processos").toString(), c.processos);
        EXPECT_EQ(ini.value("UsuProcessos").toString(), c.usuProcessos);
        for (const auto& [chave, valor] : c.antes) {
            // Matches LancamentoCTB and UsuLancamentoCTB, which must keep their original values.
            // The new keys are left out because they may change, as "/velho" does in the second
            // case.
            if (chave.contains(QStringLiteral("LancamentoCTB"))) {
                EXPECT_EQ(ini.value(chave).toString(), valor);
            }
        }
    }
}

// With no settings file, the two default folders are searched. The .nll and .ndl files become
// actions captioned with the file name without its extension; the .txt file is ignored.
TEST_F(MenuContabil, UmaAcaoPorArquivoDeProcessoDasDuasPastas)
{
    const QString usuario = m_pastaPrograma + QStringLiteral("Usuario/Processos");
    QDir().mkpath(m_pastaPrograma + QStringLiteral("Processos"));
    QDir().mkpath(usuario);
    // The files stay empty: opening them for writing is enough to create them, and only their
    // names count here.
    for (const QString& f : {m_pastaPrograma + "Processos/Rateio.nll", usuario + "/Folha.ndl", usuario + "/leia.txt"}) {
        QFile arq(f);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    }
    m_menu->EncontrarForms();
    QStringList captions;
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes())
        if (a->Category == QStringLiteral("02 Movimentos\\03 Lançamentos Automáticos")) {
            captions << a->Caption;
            EXPECT_EQ(a->ImageIndex, 255);
        }
    // The order is part of the check: the program's folder comes before the user's.
    EXPECT_EQ(captions, (QStringList{"Rateio", "Folha"}));
}

TEST_F(MenuContabil, ArquivoDeConfiguracaoQueNaoSeGravaUsaOsPadroes)
{
    // a folder where the settings file should be: nothing can be read or written there
    ASSERT_TRUE(QDir().mkpath(TVornSMenu::ArquivoConfiguracao()));
    // A process file in the default folder makes the fallback visible: its action appears only if
    // that folder was searched although the settings could not be stored.
    QDir().mkpath(m_pastaPrograma + QStringLiteral("Processos"));
    QFile arq(m_pastaPrograma + QStringLiteral("Processos/Rateio.nll"));
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.close();
    m_menu->EncontrarForms();
    QStringList captions;
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes())
        captions << a->Caption;
    // The list is compared whole, without filtering by category, so an extra action would also
    // fail the test.
    EXPECT_EQ(captions, QStringList{"Rateio"});
}

// Activation trims each saved value and publishes it in two variables. " 01/01/2026 " becomes
// "01/01/2026"; a value of blanks becomes one space, and so does pFiltroLctoCtb, which is not
// saved at all.
TEST_F(MenuContabil, FiltroSalvoVoltaNaAtivacaoEmBrancoViraUmEspaco)
{
    {
        auto ini = Nutilarquivo::CriarINIModuloCfg();
        ini->beginGroup(QStringLiteral("TVornDPFiltroLctoCtb"));
        ini->setValue("pFiltroLctoCtbDataInicial", " 01/01/2026 ");
        ini->setValue("pFiltroLctoCtbDataFinal", "   ");
    }
    m_menu->FormActivate();
    const QList<QPair<QString, QString>> esperados = {
        {"FiltroLctoCtbDataInicial", "01/01/2026"}, {"FiltroLctoCtbDataFinal", " "}, {"FiltroLctoCtb", " "}};
    for (const auto& [nome, valor] : esperados) {
        // Each value is expected twice: under the "g" name that the status text reads and under
        // the "p" name ending in "_Pad".
        EXPECT_EQ(ExternalVar("g" + nome), valor) << nome.toStdString();
        EXPECT_EQ(ExternalVar("p" + nome + "_Pad"), valor) << nome.toStdString();
    }
}

// Walks the lot and cost-centre actions through the states of the two company flags. "1" enables
// them; "0", an empty value and a missing variable all disable them.
TEST_F(MenuContabil, HabilitacaoPelosIndicadoresDaEmpresa)
{
    TnAction* lote = Acao("TVornDMLoteCtb");
    std::vector<TnAction*> centro;
    for (const char* c : {"TVornDMCentroCusto", "TVornDMCfgCentroCusto", "TVornDMRatCentroCusto", "TVornDMPlEspecCenCus",
                          "TVornDPRedistribuicaoLctoGer", "TVornDPDuplicarOrcamentoGer", "TVornDMOrcamentoGer",
                          "TVornDPZeramentoLctoGer", "TVornDPCancelaZeramentoGer", "TVornDPConsultaLctoGer",
                          "TVornDPConsultaSaldoGer", "TVornDPConsultaRazaoGer", "TVornDPLimpezaLctoGer",
                          "TVornDPAlterarClassifPlanoCentroCusto"})
        centro.push_back(Acao(c, QStringLiteral("02 Movimentos")));
    // These two classes are not among those above, so their category has to decide: the
    // cost-centre menu itself and a submenu below it. The next action sits in a sibling category
    // and must stay enabled throughout.
    TnAction* doMenu = Acao("TTesteDMItemCentro", QStringLiteral("01 Cadastros\\05 Centro de Custos"));
    TnAction* doSubmenu = Acao("TTesteDCItemCentro", QStringLiteral("01 Cadastros\\05 Centro de Custos\\00 Consultas"));
    TnAction* outro = Acao("TTesteDMOutro", QStringLiteral("01 Cadastros\\06 Outros"));
    struct Caso { const char* valor; bool habilitado; };
    // nullptr means that the variable is removed, which differs from an empty value. The final "1"
    // proves that actions disabled in earlier rounds are enabled again.
    const Caso casos[] = {{"1", true}, {"0", false}, {"", false}, {nullptr, false}, {"1", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "ausente");
        for (const char* nome : {"gUTILLOTE", "gUTILCENTROCUSTO"})
            if (c.valor)
                SetExternalVar(nome, c.valor);
            else
                nDMGlobal().RemoverExternalVar(nome);
        m_menu->ConfigurarVisualMenu();
        EXPECT_EQ(lote->Enabled(), c.habilitado);
        for (TnAction* a : centro)
            EXPECT_EQ(a->Enabled(), c.habilitado) << a->Classe.toStdString();
        EXPECT_EQ(doMenu->Enabled(), c.habilitado);
        EXPECT_EQ(doSubmenu->Enabled(), c.habilitado);
        EXPECT_TRUE(outro->Enabled());
    }
}

// The Q100 action is shown and enabled only while CAEPF of the active establishment is "2".
// Another number, null and text that is not a number all hide it.
TEST_F(MenuContabil, ProdutorRuralPeloCaepfDoEstabelecimento)
{
    TnAction* q100 = Acao("TVornDPGerarLancamentosQ100", QStringLiteral("02 Movimentos"));
    struct Caso { const char* nome; QVariant caepf; int estab; bool rural; };
    const Caso casos[] = {
        {"2", QStringLiteral("2"), 1, true},
        {"outro valor", QStringLiteral("3"), 1, false},
        {"nulo", QVariant(QMetaType(QMetaType::QString)), 1, false},
        {"nao numerico", QStringLiteral("x2"), 1, false},
        {"sem estabelecimento", QStringLiteral("2"), 9, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Establishment 1 is updated even when 9 is the active one. In that last case its row
        // holds "2", so an enabled action would mean that the wrong establishment was read.
        Exec("update ESTAB set CAEPF = ? where CODIGOEMPRESA = 1 and CODIGOESTAB = 1", {c.caepf});
        SetEmpresaAtiva(1, c.estab);
        m_menu->ConfigurarVisualMenu();
        EXPECT_EQ(q100->Enabled(), c.rural);
        EXPECT_EQ(q100->Visible(), c.rural);
    }
}

// Panel 4 shows the selected period and panel 3 the entry filter. The filter counts as active only
// when its origins are not blank: a single space, which activation stores for a blank value, still
// gives "Não há filtros ativos" even with both dates filled.
TEST_F(MenuContabil, TextosDoPeriodoEDoFiltro)
{
    struct Caso
    {
        const char* nome;
        // An invalid QVariant leaves the bound out of the selection. The QString() of the third
        // case is valid but empty, so it is added, and must still read "Não Definido".
        QVariant inicio, fim;
        QString filtroIni, filtroFim, filtro;
        QString painel4, painel3;
    };
    const Caso casos[] = {
        {"nada definido", {}, {}, "", "", "", "Período: Não Definido a Não Definido", "Não há filtros ativos"},
        {"periodo e filtro", QDate(2026, 1, 1), QDate(2026, 1, 31), "01/02/2026", "28/02/2026", "1;3",
         "Período: 01/01/2026 a 31/01/2026", "Filtro: 01/02/2026 a 28/02/2026 (1;3)"},
        {"filtro sem origens", QString(), QDate(2026, 1, 31), "01/02/2026", "28/02/2026", " ",
         "Período: Não Definido a 31/01/2026", "Não há filtros ativos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The selection outlives each round, so bounds of the previous case must go before the new
        // ones are added.
        SelecaoAtual().Delete("DataLctoCtb_MAIORIGUAL");
        SelecaoAtual().Delete("DataLctoCtb_MENORIGUAL");
        if (c.inicio.isValid())
            SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", c.inicio);
        // The key is spelled here in another case than in the Delete above, so the text comes out
        // right only if selection names are matched regardless of case.
        if (c.fim.isValid())
            SelecaoAtual().Add("dataLctoCtb_menorIgual", c.fim);
        SetExternalVar("gFiltroLctoCtbDataInicial", c.filtroIni);
        SetExternalVar("gFiltroLctoCtbDataFinal", c.filtroFim);
        SetExternalVar("gFiltroLctoCtb", c.filtro);
        m_menu->ConfigurarVisualMenu();
        EXPECT_EQ(m_menu->TextoPainel(4), c.painel4);
        EXPECT_EQ(m_menu->TextoPainel(3), c.painel3);
    }
}

TEST_F(MenuContabil, PaineisEBarraDeFerramentas)
{
    EXPECT_EQ(m_menu->windowTitle(), QStringLiteral("Contabilidade - Orvane"));
    const int larguras[] = {70, 100, 50, 230, 190};
    ASSERT_EQ(m_menu->QuantidadePaineis(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_menu->LarguraPainel(i), larguras[i]);
    // The window is sized and shown before the resize handler is called, so that the status bar
    // has its laid-out width.
    m_menu->resize(1200, 600);
    m_menu->show();
    m_menu->nStatusBarResize();
    // Panel 2 takes what the four fixed panels leave, less 2 pixels. They add up to 590, so a bar
    // 1200 wide would give it 608.
    EXPECT_EQ(m_menu->LarguraPainel(2), m_menu->LarguraBarraStatus() - (70 + 100 + 230 + 190) - 2);

    m_menu->CriarBtnToolBar();
    // "|" marks a separator: the buttons that begin a group
    QStringList linhas;
    // Turns true at btnSelecao, the last of the host's own buttons. Those up to and including it
    // are skipped, so the comparison covers just what the accounting menu adds.
    bool depoisDoHost = false;
    for (QAction* q : m_menu->BarraFerramentas()->actions()) {
        if (q->objectName() == QStringLiteral("btnSelecao")) {
            depoisDoHost = true;
            continue;
        }
        if (!depoisDoHost)
            continue;
        // Name, hint and caption in one line, with the first three letters of the object name
        // dropped: "btnTVornDMLoteCtb" gives "TVornDMLoteCtb;Lotes Contábeis;Lotes".
        linhas << (q->isSeparator() ? QStringLiteral("|")
                                    : q->objectName().mid(3) + QLatin1Char(';') + q->toolTip() + QLatin1Char(';') + q->text());
    }
    const QStringList esperadas = {
        "TVornDPPeriodoMovimento;Selecionar Período Movimento;Período",
        "|",
        "TVornDMPlanoPadrao;Cadastro do Plano Contas Padrão;Padrão",
        "TVornDMPlanoEspec;Cadastro do Plano de Contas Específico;Plano",
        "TVornDPAtualizarEmpresaPlano;Atualizar Empresas;Atualizar",
        "|",
        "TVornDMHistoricoCtb;Históricos Contábeis;Históricos",
        "TVornDMLoteCtb;Lotes Contábeis;Lotes",
        "|",
        "TVornDMLctoCtb;Lançamentos Contábeis;Lançamentos",
        "TVornDPLctoCtbAnalitico;Lançamentos Contábeis - Analítico;Analitico",
        "|",
        "TnBrkDPBriskAgenda;Agenda Tributária;Agenda Tributária",
    };
    EXPECT_EQ(linhas, esperadas);
}

// Each of the three actions opens its form as modal. Confirming it refreshes the menu once and
// cancelling does not.
TEST_F(MenuContabil, AcoesPropriasAbremModalEAtualizamOMenu)
{
    // Without this row the company configuration action would end in the exception tested further
    // down, even after a confirmed form.
    Configuracao(1);
    struct Caso { const char* acao; bool confirmou; QStringList passos; };
    // Some names are all in capitals or all in lower case, because the action must be recognised
    // regardless of case, while the class that is opened keeps its exact spelling.
    const Caso casos[] = {
        {"actTVornDPPeriodoMovimento", true, {"modal:TVornDPPeriodoMovimento", "visual"}},
        {"actTVornDPPeriodoMovimento", false, {"modal:TVornDPPeriodoMovimento"}},
        {"ACTTVORNDPFILTROLCTOCTB", true, {"modal:TVornDPFiltroLctoCtb", "visual"}},
        {"actTVornDPFiltroLctoCtb", false, {"modal:TVornDPFiltroLctoCtb"}},
        {"actTVornDMCfgEmpresaCtb", true, {"modal:TVornDMCfgEmpresaCtb", "visual"}},
        {"acttvorndmcfgempresactb", false, {"modal:TVornDMCfgEmpresaCtb"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        // The action is not in the menu list and has no class or handler: the name alone must be
        // enough for the routing.
        TnAction a;
        a.Name = QString::fromLatin1(c.acao);
        m_menu->passos.clear();
        m_menu->respostaModal = c.confirmou;
        m_menu->actShowForm(a);
        EXPECT_EQ(m_menu->passos, c.passos);
    }
}

// An action that is not one of the three falls through to the host's menu, which reports an
// unregistered class in a message box that names it.
TEST_F(MenuContabil, OutraAcaoVaiAoMenuDoHost)
{
    QString mensagem;
    TnDialogosQt::SetAoExibir([&mensagem](QDialog* d) {
        if (auto* box = dynamic_cast<QMessageBox*>(d)) {
            mensagem = box->text();
            // Accepted from the event loop, once the box is running; otherwise the modal box would
            // wait for a user and the test would hang.
            QTimer::singleShot(0, box, [box] { box->accept(); });
        }
    });
    TnAction* a = Acao("TTesteDMNaoRegistrado");
    m_menu->actShowForm(*a);
    EXPECT_FALSE(m_menu->passos.join(QLatin1Char(',')).contains(QStringLiteral("modal:")));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("TTesteDMNaoRegistrado"))) << mensagem.toStdString();
}

// The form is confirmed, as respostaModal stays true, yet the company still has no configuration.
// The menu must then cancel the active company, offer the choice of another once and, when that is
// dismissed, raise the cancellation error.
TEST_F(MenuContabil, ConfiguracaoIncompletaCancelaASelecaoELevantaErro)
{
    // company 1 has no accounting configuration row
    bool empresaAtivaNaEscolha = true;
    int escolhas = 0;
    // Starts at -1, which no list size can equal, so the comparison below fails if the choice was
    // never closed.
    qsizetype passosAoFechar = -1;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        ++escolhas;
        // Read while the dialog is opening, to prove that the company was dropped before the
        // choice was offered and not after it was refused.
        empresaAtivaNaEscolha = !ExternalVar("gCodigoEmpresaAtiva").isEmpty() || SelecaoAtual().Existe("CodigoEmpresa");
        QTimer::singleShot(0, d, [&, d] {
            // The number of steps is kept just before the dialog closes; an equal number at the
            // end means that nothing was recorded afterwards.
            passosAoFechar = m_menu->passos.size();
            d->reject();
        });
    });
    TnAction a;
    a.Name = QStringLiteral("actTVornDMCfgEmpresaCtb");
    try {
        m_menu->actShowForm(a);
        FAIL() << "sem exceção";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Woconsts::VornSCancelamentoSelecaoEmpresa());
    }
    ASSERT_FALSE(m_menu->passos.isEmpty());
    EXPECT_EQ(m_menu->passos.first(), QStringLiteral("modal:TVornDMCfgEmpresaCtb"));
    // no refresh of its own once the choice is closed
    EXPECT_EQ(m_menu->passos.size(), passosAoFechar);
    EXPECT_EQ(escolhas, 1);
    EXPECT_FALSE(empresaAtivaNaEscolha);
    EXPECT_FALSE(SelecaoAtual().Existe("CodigoEmpresa"));
}

// Activation restores the filter, refreshes the menu, compiles and, for old versions, updates the
// spreadsheets. The order matters because the refresh writes the restored filter in the status
// bar.
TEST_F(MenuContabil, AtivacaoNaOrdemComAtualizacaoDasVersoesAntigas)
{
    const QString compilador = QStringLiteral("TnDMPowerParamCompilar pQuais=G pForcarCompilar=0");
    const QString planilha = QStringLiteral("TnDMPowerAtualizaPlanilha pGerarBackup=1 pForcarCompilar=0");
    struct Caso { const char* versao; bool atualiza; };
    const Caso casos[] = {{"1.1.136.0", true}, {"1.1.135.9", true}, {"", true}, {"1.1.136.1", false}, {"2.0.0.0", false}};
    // Restoring the filter goes through neither of the recorder's overrides, so it is noted when
    // its variable is written. Just one of the filter variables is watched, which gives one step
    // per activation.
    const int observador = nDMGlobal().Observar([this](const QString& nome, const QString&) {
        if (nome.compare(QStringLiteral("gFiltroLctoCtb"), Qt::CaseInsensitive) == 0)
            m_menu->passos << QStringLiteral("filtro");
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.versao);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.versao));
        m_menu->passos.clear();
        m_menu->FormActivate();
        QStringList esperados{"filtro", "visual", compilador};
        if (c.atualiza)
            esperados << planilha;
        EXPECT_EQ(m_menu->passos, esperados);
    }
    // The observer holds this fixture, while the object it is registered with is shared, so it
    // must be removed before the test ends.
    nDMGlobal().DeixarDeObservar(observador);
}

// The displayed items must equal the source list untrimmed: the leading space of the eight items
// below the first is part of the text.
TEST(ProgramaContabil, ItensDoSplashSemAparar)
{
    TVornSSplash splash;
    splash.Preparar(QStringLiteral("CTB - Orvane"));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("VornSSplash"));
    EXPECT_EQ(splash.ItensExibidos(), splash.GetListaSplashItens());
    EXPECT_EQ(splash.size(), QSize(700, 467));
    const QStringList itens = splash.GetListaSplashItens();
    ASSERT_EQ(itens.size(), 9);
    EXPECT_EQ(itens.first(), QStringLiteral("Controle Fiscal"));
    for (int i = 1; i < itens.size(); ++i)
        EXPECT_TRUE(itens[i].startsWith(QLatin1Char(' ')) && !itens[i].trimmed().isEmpty()) << itens[i].toStdString();
}

// The hook must already be there without any set-up by the test, and calling it must not throw
// even though no fixture has prepared a database.
TEST(ProgramaContabil, GanchoDepoisDaConversaoInstaladoNaPartida)
{
    ASSERT_TRUE(bool(Nutil::FDepoisConverter));
    Nutil::FDepoisConverter();
}

} // namespace

namespace {

// The program as the user starts it: log-in, the only company chosen, the accounting menu.
TEST_F(MenuContabil, ProgramaAbreOMenuContabil)
{
    if (EhPG())
        GTEST_SKIP() << "o programa abre o arquivo SQLite";
    // The recorder is a TVornSMenu too. It goes before the program builds its own menu, so the
    // search through the top-level windows can find no other.
    m_menu.reset();
    Nusuario::CriarUsuario(Con(), QStringLiteral("maria"), QStringLiteral("Maria"), QStringLiteral("senha-da-maria"));
    QString classe, titulo, periodo, filtro;
    // Only the log-in is answered here. Its appearance also starts the timer that later reads the
    // menu and closes it.
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* login = dynamic_cast<TnFrmLogin*>(d);
        if (!login)
            return;
        QTimer::singleShot(0, login, [login] {
            login->EdtLogin()->setText(QStringLiteral("maria"));
            login->EdtSenha()->setText(QStringLiteral("senha-da-maria"));
            login->Entrar();
        });
        // Tied to the application and not to the log-in, which is closed by then. It fires once,
        // so the menu has to be visible within 300 ms of the log-in appearing.
        QTimer::singleShot(300, qApp, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = dynamic_cast<TVornSMenu*>(w); m && m->isVisible()) {
                    classe = QStringLiteral("TVornSMenu");
                    titulo = m->windowTitle();
                    periodo = m->TextoPainel(4);
                    filtro = m->TextoPainel(3);
                    // The texts are copied before closing, because ExecutarProjeto returns once
                    // the menu is closed and the checks come after that.
                    m->close();
                }
        });
    });
    const QString pastaPlugins = VornTestKit::PastaTemporaria() + QStringLiteral("/menu-contabil/plugins");
    QDir().mkpath(pastaPlugins);
    // argv points into these two byte arrays, so they must stay alive and unchanged until the
    // program returns.
    QByteArray db = Banco().Config().arquivo.toLocal8Bit();
    QByteArray plugins = pastaPlugins.toLocal8Bit();
    // Arrays and not literals, because argv needs pointers to writable characters.
    char a0[] = "vorn", a1[] = "--db", a3[] = "--plugins";
    char* argv[] = {a0, a1, db.data(), a3, plugins.data(), nullptr};
    // Counts the program name and the two option pairs; the closing nullptr is not included.
    int argc = 5;
    Nutilprojeto::SetArgumentos(argc, argv);
    TnFrmMenu* principal = nullptr;
    const int codigo = Nutilprojeto::ExecutarProjeto(QStringLiteral("CTB - Orvane"), Nutilprojeto::ClasseSplash<TVornSSplash>(),
                                                     Nutilprojeto::ClasseMenu<TVornSMenu>(), &principal, nullptr);
    // The program works with a connection of its own, so the fixture's is made the current one
    // again before the checks and TearDown.
    SetnDMConexao(&Con());
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(classe, QStringLiteral("TVornSMenu"));
    EXPECT_EQ(titulo, QStringLiteral("Contabilidade - Orvane"));
    EXPECT_EQ(periodo, QStringLiteral("Período: Não Definido a Não Definido"));
    EXPECT_EQ(filtro, QStringLiteral("Não há filtros ativos"));
}

} // namespace
