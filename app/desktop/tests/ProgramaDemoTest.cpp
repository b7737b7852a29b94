// The accounting program on the demo database with its own plug-ins: the menu bar and tree
// merged by shown name, every register of the menu opened at 1280 x 800 with its whole edit
// page and Portuguese captions, and the pictures of docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/core/Nutil_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmConGridPlanos_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/framework/Ninicializacao_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPointer>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Gives the form in which two menu texts are compared: without the "&" of the shortcut, without
// accents, trimmed and in capitals, so that "&Cadastros" and "CADASTROS" count as one name. The
// text is taken by value because remove() changes it in place.
QString TextoDoMenu(QString texto) { return Nutil::ExcluiAcentos(texto.remove(u'&')).trimmed().toUpper(); }

// The connection is opened once for the whole suite, while each test gets its own scripted
// dialogs, selection, message list and main window. Nothing here puts the database back between
// tests, so what a test saves can be seen by those that follow; the tests therefore look up their
// rows by texts of their own.
class ProgramaDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_con = VornTesteDemo::AbrirProgramaDemo(QStringLiteral("programa-demo")); }
    static void TearDownTestSuite() { VornTesteDemo::FecharProgramaDemo(s_con); }
    void SetUp() override
    {
        // The scripted dialogs go in before the main window is shown, so that questions asked from
        // then on are answered by the script. A test adds its answers with Responder before the
        // action that asks.
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Padrao);
        m_anteriores = SetDialogos(m_dialogos);
        // The selection is shared by the whole process, so it is emptied before company 1, branch
        // 1 and the year's period are put in. These keys also decide which registers
        // CadastrosDoMenuAbremInteirosComTitulos can open, because it leaves out those whose
        // required keys are not here.
        SelecaoAtual().Limpar();
        Nutilselecao::SelecionarEmpresa(*s_con, 1, 1);
        // The period follows today's date, from 1 January to 31 December of the current year. The
        // tests that count entries need the demo rows to fall within it.
        const int ano = QDate::currentDate().year();
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(ano, 1, 1));
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(ano, 12, 31));
        VornTesteDemo::AnotarJanelas(m_mensagens);
        m_menu = VornTesteDemo::MostrarMenu();
    }
    void TearDown() override
    {
        // The main window goes first, while the scripted dialogs are still in place for anything
        // its closing asks, and the pending events are run before the dialogs are exchanged.
        m_menu.reset();
        QApplication::processEvents();
        // An empty hook drops the one a test may have left. Those hooks capture local variables of
        // the test by reference, so none may be carried into the next test.
        TnDialogosQt::SetAoExibir({});
        SetDialogos(m_anteriores);
    }
    // Opens a class by clicking its menu entry; answers the window the click opened.
    QWidget* Abrir(const QString& classe)
    {
        // A class without a menu entry, or with a disabled one, answers null without any click.
        QAction* a = m_menu->AcaoQt(classe);
        if (!a || !a->isEnabled())
            return nullptr;
        // The windows visible before the click are noted, since the new window is recognised only
        // by not being among them.
        QList<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                antes << w;
        VornTesteUsuario::ClicarEntradaDoMenu(m_menu.get(), a);
        // A fatal assertion inside the click helper returns only from that helper. The failure has
        // to be asked for here, or the search would go on after a click that did not happen.
        if (HasFatalFailure())
            return nullptr;
        // Open menus are top-level widgets too and are passed over. A window shown modally has
        // already been closed when the click returns, so it gives null here; AbrirEConferir
        // reaches such windows through the display hook.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w) && !qobject_cast<QMenu*>(w))
                return w;
        return nullptr;
    }
    // Opens a register from its menu entry and checks its window with `conferir`, shown on its
    // own or modally (then checked while it shows), and closes it.
    // `porCodigo`: a register the desktop's menu does not list (the web front end opens it) is
    // opened by its class.
    bool AbrirEConferir(const QString& classe, const std::function<void(TnFrmCadastro*)>& conferir, bool exigir = true,
                        bool porCodigo = false)
    {
        // Set by whichever path reaches the register first, the modal one in the hook or the plain
        // one after the click, so that `conferir` is not run a second time on the same opening.
        bool conferido = false;
        TnDialogosQt::SetAoExibir([&](QDialog* d) {
            // The zero timer puts the check off until the dialog's own event loop is running, when
            // the window is really on show. `d` is copied because it is a parameter of the outer
            // lambda, which has returned by then; the other captures are locals of this method,
            // still alive while the modal call blocks it.
            QTimer::singleShot(0, d, [&, d] {
                if (auto* cad = dynamic_cast<TnFrmCadastro*>(d)) {
                    conferir(cad);
                    conferido = true;
                } else {
                    // Something other than a register came up, such as a refusal. Its text is
                    // kept, or its title when it is not a message box, so that the failure message
                    // can tell why the register did not open.
                    auto* box = qobject_cast<QMessageBox*>(d);
                    m_mensagens << (box ? box->text() : d->windowTitle());
                }
                // Closing the dialog ends its modal loop and lets the blocked click return.
                // Without it the test would stay here waiting for a user.
                d->close();
            });
        });
        QWidget* w = porCodigo ? m_menu->AbrirClasse(classe) : Abrir(classe);
        VornTesteDemo::AnotarJanelas(m_mensagens);
        // The path of a window that is not modal: it is still open after the click and is checked
        // now. A null `w` passes through the cast as null and skips the block.
        if (auto* cad = dynamic_cast<TnFrmCadastro*>(w); cad && !conferido) {
            conferir(cad);
            conferido = true;
        }
        Fechar(w);
        // With `exigir` false nothing is reported here, and the caller gets the answer to collect
        // its own list of failures.
        if (exigir)
            EXPECT_TRUE(conferido) << classe.toStdString() << ": " << m_mensagens.join(u'\n').toStdString();
        return conferido;
    }
    static void Fechar(QWidget* w)
    {
        // Null is accepted, so callers can pass on the result of a failed opening. The events are
        // run afterwards so that the effects of closing are done before the next step.
        if (w)
            w->close();
        QApplication::processEvents();
    }
    static TnDMConexao* s_con;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
    std::unique_ptr<TVornSMenu> m_menu;
    QStringList m_mensagens;
};

TnDMConexao* ProgramaDemo::s_con = nullptr;

TEST_F(ProgramaDemo, MenuSemIrmaosRepetidosEComTodasAsAcoes)
{
    QStringList repetidos;
    QSet<QString> alcancadas;
    // Walks the menu bar depth first. `irmaos` is made anew at each level, so an equal name is a
    // repetition only under the same parent; the path is carried along just for the message.
    // Entries without a submenu are gathered by object name, to be matched below with the names of
    // the registered actions.
    std::function<void(const QList<QAction*>&, const QString&)> menu = [&](const QList<QAction*>& acoes, const QString& caminho) {
        QSet<QString> irmaos;
        for (QAction* q : acoes) {
            if (q->isSeparator())
                continue;
            if (irmaos.contains(TextoDoMenu(q->text())))
                repetidos << caminho + q->text();
            irmaos.insert(TextoDoMenu(q->text()));
            if (q->menu())
                menu(q->menu()->actions(), caminho + q->text() + QStringLiteral(" > "));
            else
                alcancadas.insert(q->objectName().toUpper());
        }
    };
    menu(m_menu->menuBar()->actions(), QString());
    // The same check for the tree, where the prefix tells its repetitions from those of the menu
    // bar. It starts from the invisible root so that the top-level items are compared with each
    // other too.
    std::function<void(QTreeWidgetItem*, const QString&)> arvore = [&](QTreeWidgetItem* pai, const QString& caminho) {
        QSet<QString> irmaos;
        for (int i = 0; i < pai->childCount(); ++i) {
            QTreeWidgetItem* item = pai->child(i);
            if (irmaos.contains(TextoDoMenu(item->text(0))))
                repetidos << QStringLiteral("árvore: ") + caminho + item->text(0);
            irmaos.insert(TextoDoMenu(item->text(0)));
            arvore(item, caminho + item->text(0) + QStringLiteral(" > "));
        }
    };
    arvore(m_menu->ArvoreMenu()->invisibleRootItem(), QString());
    EXPECT_TRUE(repetidos.isEmpty()) << repetidos.join(u'\n').toStdString();

    // every accounting action is in the menu, itself or the same class under an equal path
    QSet<QString> classes;
    // Two passes are needed: an action left out of the menu may come in the list before the one of
    // the same class that was reached. For example, when A and B share a class and only B is in
    // the menu, A is accepted because the class is already known in the second pass.
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes())
        if (alcancadas.contains(a->Name.toUpper()))
            classes.insert(a->Classe.toUpper());
    QStringList fora;
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes())
        if (a->CriarMenu && !alcancadas.contains(a->Name.toUpper()) && !classes.contains(a->Classe.toUpper()))
            fora << a->Category + QStringLiteral(" / ") + a->Caption;
    EXPECT_TRUE(fora.isEmpty()) << fora.join(u'\n').toStdString();
    // Guards the checks above against a nearly empty menu, which would have few repetitions to
    // find.
    EXPECT_GT(alcancadas.size(), 20);
    // look-ups by the registered path still find the merged menus (a class's action under
    // several categories is listed under its first)
    QSet<QString> listadas;
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes()) {
        // The key joins name and class, so only the first category of an action registered under
        // several is looked up; the later ones need not have a menu of their own.
        const QString chave = a->Name.toUpper() + u'|' + a->Classe.toUpper();
        if (a->CriarMenu && !a->Category.isEmpty() && !listadas.contains(chave)) {
            listadas.insert(chave);
            EXPECT_NE(m_menu->MenuCategoria(a->Category), nullptr) << a->Category.toStdString();
        }
    }
    // The look-up must ignore both the ordering number in front of the category and the case of
    // its letters.
    EXPECT_EQ(m_menu->MenuCategoria(QStringLiteral("01 Cadastros")), m_menu->MenuCategoria(QStringLiteral("cadastros")));

    // the status bar shows its texts whole
    for (int i = 0; i < m_menu->QuantidadePaineis(); ++i) {
        const QLabel* l = m_menu->findChild<QLabel*>(QStringLiteral("nStatusPanel%1").arg(i));
        ASSERT_NE(l, nullptr);
        // The label must be at least as wide as its text measured in its own font; a text of 180
        // pixels in a label of 150 would be cut and fail here.
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        EXPECT_EQ(l->toolTip(), l->text());
    }
    EXPECT_FALSE(VornTesteUi::SalvarTela(m_menu.get(), QStringLiteral("janela-principal.png")).isEmpty());
}

TEST_F(ProgramaDemo, CadastrosDoMenuAbremInteirosComTitulos)
{
    Nutildicionario::LimparCamposSemCaption();
    // The faults are gathered over all registers and asserted after the loop, so that one run
    // lists every register with a problem instead of stopping at the first.
    QStringList semTitulo, cortados, naoAbriram;
    QSet<QString> vistos;
    for (TnAction* a : Nutilaction::AcoesMenu().OrdenadasPorMenu()) {
        const QString classe = a->Classe;
        // what the user can open: an enabled entry of the menu
        QAction* entrada = m_menu->AcaoQt(classe);
        if (classe.isEmpty() || vistos.contains(classe.toUpper()) || !Nutilform::ClasseRegistrada(classe) || !entrada
            || !entrada->isEnabled() || !entrada->isVisible())
            continue;
        // Marked before the module is looked at, so that a class under several actions is created
        // and opened at most once, even when it turns out below not to be a register.
        vistos.insert(classe.toUpper());
        {
            // A trial instance tells whether the class is a register at all; other kinds of module
            // are passed over. The block ends its life before the register itself is opened from
            // the menu.
            std::unique_ptr<TnDM> prototipo(Nutilform::CriarDMNovo(classe));
            if (!dynamic_cast<TnDMClientDataSet*>(prototipo.get()))
                continue;
            // a register opened only on its caller's row (its key in the selection) stays out
            bool soPeloChamador = false;
            // The required keys come as one text separated by semicolons, and a single absent key
            // is enough to leave the register out. With "A; B" and only A in the selection, B is
            // missing and the class is skipped; empty parts are ignored.
            for (const QString& n : prototipo->PegarVerificaSelecao().split(u';', Qt::SkipEmptyParts))
                soPeloChamador = soPeloChamador || !SelecaoAtual().Existe(n.trimmed());
            if (soPeloChamador)
                continue;
        }
        // Emptied for each register, so that the messages listed with a failure belong to that
        // register alone.
        m_mensagens.clear();
        const bool abriu = AbrirEConferir(classe, [&](TnFrmCadastro* cad) {
            // the sub-window fits in the main window
            EXPECT_LE(cad->width(), 1280) << classe.toStdString();
            EXPECT_LE(cad->height(), 800) << classe.toStdString();
            for (int p = 1; p < cad->Paginas()->count(); ++p) {
                // Each page is brought to the front before it is examined, because the scroll bar
                // of a page that is not shown never counts as visible. A horizontal bar on show
                // means that the page is wider than the window.
                Clicar(cad->Paginas()->tabBar(), cad->Paginas()->tabBar()->tabRect(p).center());
                if (auto* area = qobject_cast<QScrollArea*>(cad->Paginas()->widget(p)))
                    if (area->horizontalScrollBar()->isVisible())
                        cortados << classe + QStringLiteral(" / ") + cad->Paginas()->tabText(p);
            }
            TnClientDataSet* ds = cad->Cadastro()->nClientDataSet.get();
            for (int i = 0; i < ds->FieldCount(); ++i) {
                // A caption equal to the field's own name means that no title was found for it.
                // Hidden fields are not looked at, since the user does not see them.
                const TField* f = ds->Fields(i);
                if (f->Visible && Nutildicionario::CaptionCampo(*f) == f->FieldName())
                    semTitulo << classe + QLatin1Char('.') + f->FieldName();
            }
            QAbstractItemModel* m = cad->Grade()->model();
            // A grid heading counts as untitled only when it is all capitals, has no space and is
            // also the name of a field. "DESCRHISTCTB" is reported, while a short title in
            // capitals passes as long as no field of the data set is called that.
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == m->headerData(c, Qt::Horizontal).toString().toUpper()
                    && !m->headerData(c, Qt::Horizontal).toString().contains(u' ')
                    && ds->FindField(m->headerData(c, Qt::Horizontal).toString()))
                    semTitulo << classe + QStringLiteral(" (grade) ") + m->headerData(c, Qt::Horizontal).toString();
        }, false);
        if (!abriu)
            naoAbriram << classe + QStringLiteral(": ") + m_mensagens.join(QStringLiteral(" | "));
    }
    EXPECT_TRUE(naoAbriram.isEmpty()) << naoAbriram.join(u'\n').toStdString();
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
    semTitulo.removeDuplicates();
    EXPECT_TRUE(semTitulo.isEmpty()) << semTitulo.join(u'\n').toStdString();
    EXPECT_GT(vistos.size(), 10);
}

TEST_F(ProgramaDemo, JanelasVoltamComoForamDeixadas)
{
    // the main window: maximised the first time, then as it was closed
    {
        // Each window lives in its own block, so the first is destroyed before the second is built
        // and its size can reach the second only through what was stored.
        TVornSMenu primeira;
        primeira.Inicializar();
        primeira.Mostrar();
        EXPECT_TRUE(primeira.windowState() & Qt::WindowMaximized);
        // The window leaves the maximised state before it is given a size, and the events are run
        // so that the change has taken effect by the time it is closed.
        primeira.showNormal();
        primeira.setGeometry(40, 50, 1000, 700);
        QApplication::processEvents();
        primeira.close();
    }
    {
        TVornSMenu segunda;
        segunda.Inicializar();
        segunda.Mostrar();
        QApplication::processEvents();
        EXPECT_FALSE(segunda.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(segunda.size(), QSize(1000, 700));
        segunda.close();
    }
    // a register's window keeps the size the user gave it
    QWidget* w = Abrir(QStringLiteral("TVornDMHistoricoCtb"));
    ASSERT_NE(w, nullptr) << m_mensagens.join(u'\n').toStdString();
    // The size is set on one opening and read on the next, with Fechar in between; the second
    // Abrir has to come up at 700 x 450 without being resized.
    w->resize(700, 450);
    QApplication::processEvents();
    Fechar(w);
    w = Abrir(QStringLiteral("TVornDMHistoricoCtb"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(700, 450));
    Fechar(w);
}

// Forms still open when the main window goes are closed with it and their modules released.
TEST_F(ProgramaDemo, JanelasAbertasFechamComOMenu)
{
    // A QPointer turns null when its widget is destroyed, so the check after the reset proves that
    // the form was deleted and not merely hidden.
    QPointer<QWidget> w = Abrir(QStringLiteral("TVornDMHistoricoCtb"));
    ASSERT_FALSE(w.isNull()) << m_mensagens.join(u'\n').toStdString();
    // The module must be there before the main window goes, or the null expected at the end would
    // prove nothing. TearDown later resets an already empty pointer, which does nothing.
    ASSERT_NE(Nutilform::InstanciaDM(QStringLiteral("TVornDMHistoricoCtb")), nullptr);
    m_menu.reset();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMHistoricoCtb")), nullptr);
}

TEST_F(ProgramaDemo, TelasDosLancamentosEDoBalancete)
{
    auto* lctos = dynamic_cast<TnFrmCadastro*>(Abrir(QStringLiteral("TVornDMLctoCtb")));
    ASSERT_NE(lctos, nullptr) << m_mensagens.join(u'\n').toStdString();
    // the entries of the selected period, listed again on a refresh
    EXPECT_GT(lctos->Grade()->model()->rowCount(), 40);
    // The row count is checked before and after, so a refresh that lost the period of the
    // selection or emptied the grid would show.
    Clicar(BotaoDaBarra(lctos, QStringLiteral("Atualizar")));
    EXPECT_GT(lctos->Grade()->model()->rowCount(), 40);
    EXPECT_FALSE(VornTesteUi::SalvarTela(lctos, QStringLiteral("lancamentos-grade.png")).isEmpty());
    Clicar(lctos->Paginas()->tabBar(), lctos->Paginas()->tabBar()->tabRect(1).center());
    EXPECT_FALSE(VornTesteUi::SalvarTela(lctos, QStringLiteral("lancamentos-edicao.png")).isEmpty());
    Fechar(lctos);

    auto* saldo = dynamic_cast<TnFrmPowerParam*>(Abrir(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
    ASSERT_NE(saldo, nullptr) << m_mensagens.join(u'\n').toStdString();
    // The parameters are typed as a user would, with dates in day/month/year, and cover the same
    // year as the selection made in SetUp.
    const int ano = QDate::currentDate().year();
    InformarParametro(saldo, QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    InformarParametro(saldo, QStringLiteral("pDataInicial"), QStringLiteral("01/01/%1").arg(ano));
    InformarParametro(saldo, QStringLiteral("pDataFinal"), QStringLiteral("31/12/%1").arg(ano));
    ExecutarComF9(saldo);
    EXPECT_FALSE(VornTesteUi::SalvarTela(saldo, QStringLiteral("balancete-parametros.png")).isEmpty());
    // the rows in the grid under the parameters
    auto* resultado = saldo->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(resultado, nullptr);
    EXPECT_GT(resultado->Grade()->model()->rowCount(), 10);
    // The window is enlarged and its layout brought up to date before the picture, so that the
    // result grid is drawn at its new size.
    saldo->resize(1100, 900);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("balancete-resultado.png")).isEmpty());
    Fechar(saldo);
}

// The entry screen opened from its menu action on the demo company (digital book, last entries):
// a debit-only row leaves its transaction open in the frame with the debit account's balance
// beside it; the picture is taken there, then the credit row closes the transaction.
TEST_F(ProgramaDemo, TelaDeLancamentosComTransacaoAberta)
{
    // the movement period of the year, as its process leaves it
    const int ano = QDate::currentDate().year();
    // These variables hold the dates as text and outlive the test, unlike the selection, which
    // SetUp empties each time.
    SetExternalVar(QStringLiteral("gDATALCTOCTB_MAIORIGUAL"), QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    SetExternalVar(QStringLiteral("gDATALCTOCTB_MENORIGUAL"), QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    // Clears both variables on leaving the test by whatever way, including the early return of a
    // failed ASSERT, so that the next test does not start with this period.
    struct Volta { ~Volta() { for (const char* g : {"gDATALCTOCTB_MAIORIGUAL", "gDATALCTOCTB_MENORIGUAL"}) SetExternalVar(QLatin1String(g), QString()); } } volta;
    auto* lctos = dynamic_cast<TnFrmCadastro*>(Abrir(QStringLiteral("TVornDMLctoCtb")));
    ASSERT_NE(lctos, nullptr) << m_mensagens.join(u'\n').toStdString();
    lctos->resize(1280, 800);
    QApplication::processEvents();
    const QString data = QDate(ano, 1, 31).toString(QStringLiteral("dd/MM/yyyy"));
    // Types the fields in the order given, which is the order the screen sees them filled. The
    // trace adds the field's name to any failure raised inside the typing helper.
    auto digitar = [&](std::initializer_list<std::pair<const char*, QString>> campos) {
        for (const auto& [campo, texto] : campos) {
            SCOPED_TRACE(campo);
            Digitar(lctos->Editor(QLatin1String(campo)), texto);
        }
    };
    Clicar(BotaoDaBarra(lctos, QStringLiteral("Incluir")));
    auto* status = lctos->findChild<QLabel*>(QStringLiteral("LbDataSetStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Inserindo"));
    // the branch comes from the selection and is not typed in the insertion form
    EXPECT_EQ(lctos->Cadastro()->Campo(QStringLiteral("CODIGOESTAB"))->AsInteger(), 1);
    // Only the debit side is given: 1.000,00 in account 3 with no credit leaves a difference of
    // 1.000,00, which keeps the transaction open.
    digitar({{"DATALCTOCTB", data}, {"CONTACTBDEB", "3"}, {"CODIGOHISTCTB", "1"},
             {"COMPLHIST", "SUPRIMENTO DE CAIXA"}, {"VALORLCTOCTB", "1.000,00"}});
    Clicar(BotaoDaBarra(lctos, QStringLiteral("Gravar")));
    // The number is found by the text just typed. When no row was saved the empty value converts
    // to 0, so 0 stands for "not saved".
    const qint64 transacao = Nutilproduto::PegarValor(
        QStringLiteral("select TRANSCTB from LCTOCTB where CODIGOEMPRESA = 1 and COMPLHIST = 'SUPRIMENTO DE CAIXA'")).toLongLong();
    ASSERT_NE(transacao, 0) << m_mensagens.join(u'\n').toStdString();
    QTabWidget* quadro = lctos->PainelInferior(QStringLiteral("FraDifSaldo"));
    ASSERT_NE(quadro, nullptr);
    EXPECT_TRUE(quadro->isVisible());
    auto* transacoes = quadro->findChild<QTableView*>(QStringLiteral("grdFra1"));
    ASSERT_NE(transacoes, nullptr);
    EXPECT_EQ(transacoes->model()->rowCount(), 1) << "a transação aberta com a sua diferença";
    auto* saldo = lctos->findChild<QLabel*>(QStringLiteral("LblCtaSaldoDeb"));
    ASSERT_NE(saldo, nullptr);
    // the next row of the insertion form, in the same transaction: the debit account's balance shows
    digitar({{"DATALCTOCTB", data}, {"CONTACTBDEB", "3"}});
    QApplication::processEvents();
    EXPECT_TRUE(saldo->text().endsWith(QStringLiteral(" D"))) << saldo->text().toStdString();
    EXPECT_FALSE(VornTesteUi::SalvarTela(lctos, QStringLiteral("lancamentos-tela.png")).isEmpty());
    // The debit account typed for the balance is emptied first, so that this row has only the
    // credit. 1.000,00 on account 4 against the earlier 1.000,00 on account 3 leaves a difference
    // of zero and closes the transaction.
    digitar({{"CONTACTBDEB", ""}, {"CONTACTBCRED", "4"}, {"CODIGOHISTCTB", "1"}, {"COMPLHIST", "SUPRIMENTO DE CAIXA - BANCO"},
             {"VALORLCTOCTB", "1.000,00"}});
    Clicar(BotaoDaBarra(lctos, QStringLiteral("Gravar")));
    // The credit row must carry the number of the debit row; a new number would mean that a second
    // transaction had been started. The two searches do not mix, because the equality compares the
    // whole text.
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select TRANSCTB from LCTOCTB where CODIGOEMPRESA = 1 and "
                                                      "COMPLHIST = 'SUPRIMENTO DE CAIXA - BANCO'")).toLongLong(),
              transacao) << m_mensagens.join(u'\n').toStdString();
    EXPECT_EQ(transacoes->model()->rowCount(), 0);
    // After a save the form stands on a further new row, which is cancelled before the window is
    // closed.
    Clicar(BotaoDaBarra(lctos, QStringLiteral("Cancelar")));
    Fechar(lctos);
}

// The new fiscal-year process with the demo year's own dates: only the entry keys are put in
// date order; its parameters and message tree.
TEST_F(ProgramaDemo, TelaNovoPeriodoExercicioSocial)
{
    auto* novo = dynamic_cast<TnFrmPowerParam*>(Abrir(QStringLiteral("TVornDPNovoPeriodoExercSocial")));
    ASSERT_NE(novo, nullptr) << m_mensagens.join(u'\n').toStdString();
    auto cur = s_con->ExecuteQuery(QStringLiteral("select DATAINICIALEXERC, DATAFINALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = 1"));
    ASSERT_TRUE(cur->Next());
    // The dates are copied out and the cursor released before the process is run.
    const QDate inicio = cur->Value(0).toDate(), fim = cur->Value(1).toDate();
    cur.reset();
    InformarParametro(novo, QStringLiteral("pDATAINICIALEXERC_Pad"), inicio.toString(QStringLiteral("dd/MM/yyyy")));
    InformarParametro(novo, QStringLiteral("pDATAFINALEXERC_Pad"), fim.toString(QStringLiteral("dd/MM/yyyy")));
    // The answer is set up beforehand, because the question comes while the process is running and
    // the test cannot step in then.
    m_dialogos->Responder(QStringLiteral("Sim"));
    ExecutarComF9(novo);
    TnDMPowerParam* dm = novo->Processo();
    ASSERT_NE(dm, nullptr);
    EXPECT_FALSE(dm->TeveErro()) << dm->Tree().Texto().toStdString();
    EXPECT_TRUE(dm->Tree().Texto().contains(QStringLiteral("Exercício social alterado com sucesso")));
    cur = s_con->ExecuteQuery(QStringLiteral("select count(*), max(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1"));
    ASSERT_TRUE(cur->Next());
    EXPECT_GT(cur->Value(0).toLongLong(), 0);
    // With distinct keys starting at 1, the count equals the highest key only when there is no
    // gap: keys 1, 2, 3 give 3 and 3, while 1, 2, 4 give 3 and 4. The check before it makes sure
    // there are entries to compare.
    EXPECT_EQ(cur->Value(0).toLongLong(), cur->Value(1).toLongLong());   // keys 1..N
    cur.reset();
    EXPECT_FALSE(VornTesteUi::SalvarTela(novo, QStringLiteral("novo-exercicio-social.png")).isEmpty());
    Fechar(novo);
}

TEST_F(ProgramaDemo, ConfiguracaoComSeparadoresEConfiguradorComCards)
{
    // A failed ASSERT inside the lambda leaves only the lambda. The window is still closed by
    // AbrirEConferir and the test goes on to the hub.
    AbrirEConferir(QStringLiteral("TVornDMCfgEmpresaCtb"), [](TnFrmCadastro* cfg) {
        const struct { const char* nome; const char* titulo; } separadores[] = {
            {"sepINFORMAORIGEMLCTOCTB", "Digitação do Lançamento Contábil"},
            {"sepUTILCENTROCUSTO", "Controle Gerencial por Centro de Custo"},
            {"sepCONTROLAFECHAM", "Outros"},
        };
        // The edit page is brought forward first, since a label on a page behind another would not
        // count as visible.
        Clicar(cfg->Paginas()->tabBar(), cfg->Paginas()->tabBar()->tabRect(1).center());
        for (const auto& sep : separadores) {
            auto* l = cfg->findChild<QLabel*>(QStringLiteral("lbl") + QString::fromLatin1(sep.nome));
            ASSERT_NE(l, nullptr) << sep.nome;
            EXPECT_EQ(l->text(), QString::fromUtf8(sep.titulo));
            EXPECT_TRUE(l->isVisible()) << sep.nome;
        }
        EXPECT_FALSE(VornTesteUi::SalvarTela(cfg, QStringLiteral("configuracao-empresa-separadores.png")).isEmpty());
    });

    // the hub: no entry of the desktop's menu
    ASSERT_EQ(m_menu->AcaoQt(QStringLiteral("TVornDMConfiguradorInteligente")), nullptr);
    // The last argument opens the class directly: through Abrir it would give null, as it has no
    // menu entry.
    AbrirEConferir(QStringLiteral("TVornDMConfiguradorInteligente"), [](TnFrmCadastro* hub) {
        auto* cards = hub->findChild<QWidget*>(QStringLiteral("Cards"));
        ASSERT_NE(cards, nullptr);
        QStringList titulos;
        for (auto* b : cards->findChildren<QPushButton*>())
            titulos << b->text();
        // one card per option register the program's plug-ins hold, in the hub's order
        const struct { const char* titulo; const char* classe; } esperados[] = {
            {"Plano de Contas Referencial", "TVornDMCfgEmpresaCtbPlRefer"},
            {"Optante pelo IFRS", "TVornDMOpcaoIFRSDetalhe"},
            {"Status do Exercício Social", "TVornDMSTatusExercSocialCTB"},
            {"Optante Moeda Funcional", "TVornDMOpcaoMoedaFuncional"},
            {"Configuração do Zeramento", "TVornDMCfgZeramentoCtb"},
        };
        // The expected titles are cut down to the classes registered, in the order of the table,
        // so a plug-in that is absent takes its card out of both lists. The lists are then
        // compared as a whole, which checks the order as well; at least four of the five must be
        // there.
        QStringList esperado;
        for (const auto& c : esperados)
            if (Nutilform::ClasseRegistrada(QString::fromLatin1(c.classe)))
                esperado << QString::fromUtf8(c.titulo);
        EXPECT_GE(esperado.size(), 4);
        EXPECT_EQ(titulos, esperado);
        EXPECT_FALSE(VornTesteUi::SalvarTela(hub, QStringLiteral("configurador-cards.png"), false).isEmpty());
        // its field list: its own four separators in its order, flags as check boxes
        QStringList separadoresHub;
        // Separators are told from the ordinary field labels by the start of their object name,
        // such as "lblsepUTILCENTROCUSTO" for the separator sepUTILCENTROCUSTO.
        for (auto* l : hub->findChildren<QLabel*>())
            if (l->objectName().startsWith(QLatin1String("lblsep")))
                separadoresHub << l->text();
        EXPECT_EQ(separadoresHub, QStringList({"Digitação do Lançamento Contábil", "Conferência dos Lançamentos Contábeis",
                                               "Gerais da Empresa", "Centro de Custo"}));
        EXPECT_TRUE(qobject_cast<QCheckBox*>(hub->Editor(QStringLiteral("UTILLOTE"))) != nullptr);
    }, true, true);
}

TEST_F(ProgramaDemo, DoisHistoricosDigitadosNaInsercaoPeloTeclado)
{
    auto* hist = dynamic_cast<TnFrmCadastro*>(Abrir(QStringLiteral("TVornDMHistoricoCtb")));
    ASSERT_NE(hist, nullptr) << m_mensagens.join(u'\n').toStdString();
    // The keys are meant for the window in use, so the test waits until it is active before
    // sending the first one.
    hist->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hist));
    auto* cad = hist->Cadastro();
    QTest::keyClick(hist, Qt::Key_Insert);
    ASSERT_TRUE(Nutilform::GetFormInsercao(cad));
    for (const char* descricao : {"Tarifa de extrato", "Juros sobre saldo devedor"}) {
        // The editor is asked for again for each description instead of being kept from the row
        // before, as saving moves the form on to a new row.
        auto* editor = qobject_cast<QLineEdit*>(hist->Editor(QStringLiteral("DESCRHISTCTB")));
        ASSERT_NE(editor, nullptr);
        DigitarSobre(editor, QString::fromUtf8(descricao));
        // Saving by Ctrl+S must leave the form inserting again. That lets the second description
        // be typed without another Insert, and leaves a third, empty row at the end.
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(hist->TextoEstado(), QStringLiteral("Inserindo")) << descricao << " " << m_mensagens.join(u'\n').toStdString();
    }
    // Exactly one row of each: 0 would mean that the save was lost, 2 that the text was saved
    // again with the next row.
    for (const char* descricao : {"Tarifa de extrato", "Juros sobre saldo devedor"})
        EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from HISTORICOCTB where DESCRHISTCTB = ?"),
                                           {QString::fromUtf8(descricao)}).toInt(), 1)
            << descricao;
    EXPECT_TRUE(Nutilform::GetFormInsercao(cad));
    QTest::keyClick(hist, Qt::Key_Escape);   // the third new row is cancelled
    EXPECT_FALSE(Nutilform::GetFormInsercao(cad));
    Fechar(hist);
}

TEST_F(ProgramaDemo, InstanciaDoChamadorExibidaModalmente)
{
    // The opener holds a plain pointer to this test's main window, so the previous one is put back
    // at the end, before TearDown destroys that window.
    auto anterior = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    // The test owns the module, and the form only shows it. It has to outlive the modal call,
    // because its current row is read afterwards.
    std::unique_ptr<TnDMClientDataSet> cad(Nutilform::CriarDMNovo<TnDMClientDataSet>(QStringLiteral("TVornDMHistoricoCtb")));
    ASSERT_NE(cad, nullptr);
    cad->Abrir();
    TnDialogosQt::SetAoExibir([](QDialog* d) {
        auto* frm = dynamic_cast<TnFrmCadastro*>(d);
        // As in AbrirEConferir, the work waits for the dialog's own loop. Both pointers are
        // copied, since the hook has returned when the timer fires, and the dialog is closed even
        // when it is not a register, so the modal call can end.
        QTimer::singleShot(0, d, [d, frm] {
            if (frm) {
                Clicar(BotaoDaBarra(frm, QStringLiteral("Incluir")));
                Digitar(frm->Editor(QStringLiteral("DESCRHISTCTB")), QStringLiteral("Estorno de tarifa"));
                Clicar(BotaoDaBarra(frm, QStringLiteral("Gravar")));
                // When saving has gone on to another new row, that row is cancelled, so that the
                // module is left on the saved one whose text the caller reads below. The button is
                // clicked only if enabled.
                if (QWidget* cancelar = BotaoDaBarra(frm, QStringLiteral("Cancelar")); cancelar && cancelar->isEnabled())
                    Clicar(cancelar);
            }
            d->close();
        });
    });
    EXPECT_TRUE(Nutilform::ShowFormModal(cad.get()));
    // the caller keeps the instance and reads what was typed
    EXPECT_EQ(cad->Campo(QStringLiteral("DESCRHISTCTB"))->AsString(), QStringLiteral("Estorno de tarifa"));
    Nutilform::SetAbridorClasses(anterior);
}

TEST_F(ProgramaDemo, ExportacaoDeLancamentosParaArquivo)
{
    auto* exportar = dynamic_cast<TnFrmPowerParam*>(Abrir(QStringLiteral("TVornDPExportaLctoCtb")));
    ASSERT_NE(exportar, nullptr) << m_mensagens.join(u'\n').toStdString();
    const int ano = QDate::currentDate().year();
    const QString arquivo = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("exportacao-demo/jan.ctb"));
    // Removing the folder makes the process ask whether to create it, which the answer below is
    // for, and keeps a file from an earlier run from passing as this one's result.
    QDir(QFileInfo(arquivo).path()).removeRecursively();
    m_dialogos->Responder(QStringLiteral("Sim"));   // the folder is made
    // January only, while the selection covers the whole year, so the period exported comes from
    // these parameters.
    for (auto [alias, valor] : {std::pair{"pCodigoEmpresa", QStringLiteral("1")}, std::pair{"pCodigoEstab", QStringLiteral("1")},
                                std::pair{"pLayout", QStringLiteral("0")},
                                std::pair{"pDataInicial", QStringLiteral("01/01/%1").arg(ano)},
                                std::pair{"pDataFinal", QStringLiteral("31/01/%1").arg(ano)},
                                std::pair{"pArquivoDestino", arquivo}})
        InformarParametro(exportar, QString::fromLatin1(alias), valor);
    ExecutarComF9(exportar);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Opening the file proves that the folder and file were made; the start of the first line
    // proves that an entry was written and not just an empty file.
    EXPECT_TRUE(f.readLine().startsWith(" 1, ")) << arquivo.toStdString();
    EXPECT_FALSE(VornTesteUi::SalvarTela(exportar, QStringLiteral("exportar-lancamentos.png")).isEmpty());
    Fechar(exportar);
}

TEST_F(ProgramaDemo, PesquisaDoCentroDeCustoAbreSuaConsulta)
{
    auto* rateio = dynamic_cast<TnFrmCadastro*>(Abrir(QStringLiteral("TVornDMRatCentroCusto")));
    ASSERT_NE(rateio, nullptr) << m_mensagens.join(u'\n').toStdString();
    // The starting values differ from the expected ones, so a lookup that never opened cannot
    // pass: `tipo` starts as "?" because the expected text is empty, and `analitico` starts true
    // because false is expected.
    QString classe, campoClassif, texto, tipo = QStringLiteral("?");
    int linhas = -1, filtradas = -1;
    bool titulo = false, analitico = true;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* con = dynamic_cast<TnFrmConGridQt*>(d);
        if (!con) {
            // Any other dialog is rejected from its own loop, so the test does not hang on it; the
            // starting values then make the checks below fail.
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        classe = con->Modelo()->ClassName();
        if (auto* planos = dynamic_cast<TnFrmConGridPlanos*>(con->Modelo()))
            campoClassif = planos->CampoClassif();
        // The row count and the fonts are read here, before the timer narrows the list with the
        // filter.
        linhas = con->Grade()->model()->rowCount();
        // titles in bold: the first centre is synthetic, the second analytic
        titulo = con->Grade()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold();
        analitico = con->Grade()->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold();
        QTimer::singleShot(0, con, [&, con] {
            con->resize(760, 420);
            // Typed in small letters on purpose: the centres are stored in capitals, as "VENDAS
            // LOJA", and the filter must find them all the same.
            DigitarSobre(con->FiltroDoCampo(QStringLiteral("DESCRCENTROCUSTO")), QStringLiteral("vendas"));
            filtradas = con->Grade()->model()->rowCount();
            // shown as the lookup shows its rows: no mark on analytic centres
            con->Cursor()->First();
            texto = con->Cursor()->FieldByName(QStringLiteral("DESCRCENTROCUSTO"))->DisplayText();
            tipo = con->Cursor()->FieldByName(QStringLiteral("TIPOCENTROCUSTO"))->DisplayText();
            QApplication::processEvents();
            EXPECT_FALSE(VornTesteUi::SalvarTela(con, QStringLiteral("consulta-centro-custo.png")).isEmpty());
            // Leaves the lookup without choosing a row, which lets the Pesquisar call that opened
            // it return.
            con->reject();
        });
    });
    Clicar(BotaoDaBarra(rateio, QStringLiteral("Incluir")));
    // This call lasts as long as the lookup is open, so everything noted by the hook and its timer
    // is ready for the checks that follow. The register is put into insertion first, to have a row
    // whose field can be searched.
    Pesquisar(rateio->Editor(QStringLiteral("CODIGOCENTROCUSTO")));
    EXPECT_EQ(classe, QStringLiteral("TVornFCCentroCusto"));
    EXPECT_EQ(campoClassif, QStringLiteral("CLASSIFCENTROCUSTO"));
    EXPECT_GT(linhas, 2);
    EXPECT_TRUE(titulo);
    EXPECT_FALSE(analitico);
    EXPECT_EQ(filtradas, 2);   // both sales centres, in any case
    EXPECT_EQ(texto, QStringLiteral("2.01     VENDAS LOJA"));
    EXPECT_EQ(tipo, QString());
    Clicar(BotaoDaBarra(rateio, QStringLiteral("Cancelar")));
    Fechar(rateio);
}

} // namespace
