// The demo program driven as a user does (offscreen): the movement period typed in digits in
// Configurações ▸ Selecionar Período Movimentos and applied (the dialog closes, the status bar
// shows it), the same period after a restart on the same database, the same dialog before a
// register that needs a period, the menu's lists, every menu process's parameters with items
// drawn as combos of their captions, and process and result windows within the main window.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "VornSMenu_U.h"

#include "CliquesMenuTeste.h"
#include "PassosUsuarioTeste.h"

#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/Nutilui_U.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

const QString kNaoDefinido = QStringLiteral("Período: Não Definido a Não Definido");

// Fixture for a dialog that opens in the middle of a menu click. A test first calls
// DigitarPeriodoAoExibir, which leaves a hook for the next dialogs, then clicks the menu; the hook
// types and executes from timers, and the test afterwards compares what the hook stored in the
// lists below. Reiniciar then replaces the menu while staying on the same connection.
class MenuPeriodoDemo : public TesteProgramaDemo
{
protected:
    // Runs once before the fixture's tests, so what is prepared here is shared by them and a
    // period applied by one test can reach the database the next one uses.
    static void SetUpTestSuite() { Abrir(QStringLiteral("menu-periodo-demo")); }

    QString Periodo() const
    {
        // Pending events run first, so that a status bar update still in the queue is in the text
        // read.
        QApplication::processEvents();
        return m_menu->TextoPainel(4);
    }
    // The period dialog, when it shows, gets both dates typed digit by digit and its "Executar"
    // button clicked; any other window is noted and closed.
    void DigitarPeriodoAoExibir(const QString& inicio, const QString& fim)
    {
        // Must be set before the click that opens the dialog. The dates are captured by copy
        // because the timers below run after this method has returned.
        TnDialogosQt::SetAoExibir([this, inicio, fim](QDialog* d) {
            auto* frm = dynamic_cast<TnFrmPowerParam*>(d);
            if (!frm) {
                m_janelas << d->windowTitle();
                // Closing waits for the next turn of the event loop, as the dialog is still being
                // shown here. With d as context the timer is dropped if the dialog is destroyed
                // first.
                QTimer::singleShot(0, d, [d] { d->reject(); });
                return;
            }
            m_dialogosPeriodo << frm->Processo()->ClassName();
            QTimer::singleShot(0, frm, [this, frm, inicio, fim] {
                for (const auto& [alias, texto] : {std::pair{"pDATALCTOCTB_MAIORIGUAL", inicio},
                                                   std::pair{"pDATALCTOCTB_MENORIGUAL", fim}}) {
                    // The start date is handled before the end date, so both lists hold them in
                    // that order. A missing editor is a failure that does not leave the loop's
                    // caller: the button is still clicked and the dialog can still close.
                    auto* e = qobject_cast<QLineEdit*>(frm->Controle(QString::fromLatin1(alias)));
                    if (!e) {
                        ADD_FAILURE() << "no date editor " << alias;
                        continue;
                    }
                    // The mask is read before typing and the text after it. Only digits are sent,
                    // so "01012026" read back as "01/01/2026" shows that the editor put in the
                    // slashes.
                    m_mascaras << e->placeholderText();
                    VornTesteUsuario::Digitar(e, texto);
                    m_digitados << e->text();
                }
                // Taken between typing and clicking, so the picture has both dates in it; a test
                // that leaves m_foto empty takes none.
                if (!m_foto.isEmpty())
                    EXPECT_FALSE(SalvarTela(frm, m_foto).isEmpty());
                for (QToolButton* b : frm->findChildren<QToolButton*>())
                    if (b->isVisible() && b->text().remove(u'&') == QLatin1String("Executar")) {
                        // The caption is compared without its mnemonic mark, so "&Executar"
                        // matches too. The search ends with this click, which may already have
                        // closed the dialog.
                        QTest::mouseClick(b, Qt::LeftButton);
                        break;
                    }
                // still open: the test goes on, and sees it did not close
                QTimer::singleShot(0, frm, [this, frm] {
                    // Looked at one event loop turn after the click, to give the dialog time to
                    // close by itself. Rejecting it here also keeps a refused period from holding
                    // up the rest of the test.
                    if (frm->isVisible()) {
                        m_ficouAberto = true;
                        frm->reject();
                    }
                });
            });
        });
    }
    // What a new start of the program on the same database begins with.
    void Reiniciar()
    {
        // Goes from the window down: the menu is destroyed and pending events run before the data
        // modules and the current selection are cleared.
        m_menu.reset();
        QApplication::processEvents();
        Nutilform::DestruirTodosDM();
        SelecaoAtual().Limpar();
        // the period lives in the process only: a new one has none
        for (const QString& nome : nDMGlobal().Nomes())
            if (nome.contains(QLatin1String("DATALCTO"), Qt::CaseInsensitive)
                || nome.compare(QLatin1String("gDataInicialAtivo"), Qt::CaseInsensitive) == 0)
                nDMGlobal().RemoverExternalVar(nome);
        // The company is selected before the menu is created, so the new menu starts with one.
        // With selection and period variables gone, a period shown from here on was not carried
        // over in them.
        Nutilselecao::SelecionarEmpresa(*s_con, 1, 1);
        m_menu = VornTesteDemo::MostrarMenu();
    }

    // Filled by the hook in the order things happen: one class name for each period dialog, and
    // one text and one mask for each date editor found in it.
    QStringList m_dialogosPeriodo, m_digitados, m_mascaras;
    QString m_foto;   // picture of the dialog once typed
    bool m_ficouAberto = false;
};

TEST_F(MenuPeriodoDemo, PeriodoDigitadoAplicadoEMantidoAoReiniciar)
{
    EXPECT_EQ(Periodo(), kNaoDefinido);
    m_foto = QStringLiteral("periodo-movimento.png");
    DigitarPeriodoAoExibir(QStringLiteral("01012026"), QStringLiteral("31012026"));
    ASSERT_NE(ClicarMenu(m_menu->menuBar(), {QStringLiteral("Configurações"), QStringLiteral("Selecionar Período Movimentos")}),
              nullptr);
    // Comparing with a list of one entry also proves that the dialog came up once, not again after
    // it was applied.
    EXPECT_EQ(m_dialogosPeriodo, QStringList{QStringLiteral("TVornDPPeriodoMovimento")});
    EXPECT_EQ(m_mascaras, (QStringList{QStringLiteral("dd/mm/aaaa"), QStringLiteral("dd/mm/aaaa")}));
    EXPECT_EQ(m_digitados, (QStringList{QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026")}));
    EXPECT_FALSE(m_ficouAberto) << "the dialog stayed open after the period was applied";
    EXPECT_EQ(Periodo(), QStringLiteral("Período: 01/01/2026 a 31/01/2026"));
    EXPECT_EQ(ExternalVar(QStringLiteral("gDATALCTOCTB_MENORIGUAL")), QStringLiteral("31/01/2026"));

    Reiniciar();
    EXPECT_EQ(Periodo(), QStringLiteral("Período: 01/01/2026 a 31/01/2026"));
    EXPECT_EQ(ExternalVar(QStringLiteral("gDATALCTOCTB_MAIORIGUAL")), QStringLiteral("01/01/2026"));
    // Only the two pDATALCTOCTB dates were typed, yet the DATALCTOBANC variable has the same end
    // date: the one period serves both sets of variables.
    EXPECT_EQ(ExternalVar(QStringLiteral("gDATALCTOBANC_MENORIGUAL")), QStringLiteral("31/01/2026"));
    EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
}

TEST_F(MenuPeriodoDemo, JanelaPrincipalTomaATela)
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    // Fatal, because the size check below means something only on a screen clearly larger than
    // 1024 x 640.
    ASSERT_EQ(tela.size(), QSize(1600, 1000));
    // Never shown, so the size compared is the one the window has right after construction.
    TVornSMenu novo;
    EXPECT_EQ(novo.size(), tela.size()) << "not the old 1024 x 640";
}

TEST_F(MenuPeriodoDemo, RegistroSemPeriodoPedeOMesmoDialogo)
{
    // Both limits are taken out, whatever was selected before, so that the register has no period
    // to open on.
    SelecaoAtual().Delete(QStringLiteral("DataLctoCtb_MAIORIGUAL"));
    SelecaoAtual().Delete(QStringLiteral("DataLctoCtb_MENORIGUAL"));
    DigitarPeriodoAoExibir(QStringLiteral("01022026"), QStringLiteral("28022026"));
    ASSERT_NE(ClicarMenu(m_menu->menuBar(), {QStringLiteral("Movimentos"), QStringLiteral("Consultas"),
                                             QStringLiteral("Lançamentos Contábeis")}),
              nullptr);
    EXPECT_EQ(m_dialogosPeriodo, QStringList{QStringLiteral("TVornDPPeriodoMovimento")});
    EXPECT_EQ(m_digitados, (QStringList{QStringLiteral("01/02/2026"), QStringLiteral("28/02/2026")}));
    EXPECT_FALSE(m_ficouAberto);
    EXPECT_EQ(Periodo(), QStringLiteral("Período: 01/02/2026 a 28/02/2026"));
    // the register opened on that period
    QWidget* lista = nullptr;
    QStringList titulos;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != m_menu.get()) {
            // The titles of the other visible windows are kept for the failure message, to tell a
            // register that did not open from one with another title.
            titulos << w->windowTitle();
            if (w->windowTitle().startsWith(QStringLiteral("Lançamentos Contábeis")))
                lista = w;
        }
    ASSERT_NE(lista, nullptr) << titulos.join(u'|').toStdString() << " / " << m_janelas.join(u'\n').toStdString();
    lista->close();
}

TEST_F(MenuPeriodoDemo, MenuListaCadaAcaoUmaVezSemMarcasEComMotivo)
{
    QMenuBar* barra = m_menu->menuBar();
    // the company chart under its first category only
    int plano = 0;
    for (const QMenu* m : barra->findChildren<QMenu*>())
        for (const QAction* q : m->actions())
            plano += !q->menu() && q->objectName().compare(QLatin1String("actTVornDMPlanoEspec"), Qt::CaseInsensitive) == 0;
    // Entries that open a submenu are not counted, and object names are compared without regard to
    // case, so 1 means a single clickable entry in the whole menu bar.
    EXPECT_EQ(plano, 1);
    const QAction* centros = ItemDoMenu(m_menu->MenuCategoria(QStringLiteral("Cadastros"))->actions(), QStringLiteral("Contábeis"));
    // Checked only when the submenu exists; without it the entry cannot be there twice either.
    if (centros && centros->menu())
        EXPECT_EQ(ItemDoMenu(centros->menu()->actions(), QStringLiteral("Centro de Custos")), nullptr);
    // the marks of "99 -Exercício Social" do not show
    for (const QMenu* m : barra->findChildren<QMenu*>())
        EXPECT_FALSE(m->title().startsWith(u'-')) << m->title().toStdString();
    EXPECT_NE(ItemDoMenu(m_menu->MenuCategoria(QStringLiteral("Utilitários"))->actions(), QStringLiteral("Exercício Social")),
              nullptr);
    // batches are off for the demo company: its entry says why
    QAction* lote = ClicarMenu(barra, {QStringLiteral("Cadastros"), QStringLiteral("Lote de Lançamento")});
    ASSERT_NE(lote, nullptr);
    EXPECT_FALSE(lote->isEnabled());
    EXPECT_TRUE(lote->toolTip().contains(QStringLiteral("lotes"))) << lote->toolTip().toStdString();
    // A disabled entry does not trigger, so the menus opened on the way to it stay up. Each pass
    // closes the active one until none is left.
    while (QWidget* aberto = QApplication::activePopupWidget())
        aberto->close();
}

// Labels of a window that show less than their one-line text.
QStringList RotulosCortados(const QWidget* janela)
{
    QStringList cortados;
    // Wrapped, multi-line and marked-up texts are left out, since the width of their raw text says
    // nothing about them. A plain label 100 px wide whose text needs 120 px is reported.
    for (const QLabel* l : janela->findChildren<QLabel*>())
        if (l->isVisible() && !l->wordWrap() && !l->text().contains(u'<') && !l->text().contains(u'\n')
            && l->width() < l->fontMetrics().horizontalAdvance(l->text()))
            cortados << l->text();
    return cortados;
}

TEST_F(MenuPeriodoDemo, BalanceteEResultadoDentroDaJanelaPrincipal)
{
    // Taken before the click, frame included, as the upper limit for both the process window and
    // its result.
    const QRect principal = m_menu->frameGeometry();
    ASSERT_NE(ClicarMenu(m_menu->menuBar(), {QStringLiteral("Consultas"), QStringLiteral("Balancete Débito Crédito Movimento")}),
              nullptr);
    TnFrmPowerParam* frm = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool((frm = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TnFrmPowerParam*>(w); f && f->isVisible())
                return f;
        // The cast gives both returns of the lambda the same type. The waiting condition also
        // assigns frm, so once it holds the pointer is ready for use.
        return static_cast<TnFrmPowerParam*>(nullptr);
    }()) != nullptr); }, 3000));
    EXPECT_LE(frm->width(), principal.width());
    EXPECT_LE(frm->height(), principal.height());
    // A widget without a layout answers an invalid hint of -1, which would pass the upper limit
    // below without proving anything.
    EXPECT_GE(frm->minimumSizeHint().height(), 0);
    EXPECT_LE(frm->minimumSizeHint().height(), 700) << "cannot shrink to a small screen";
    // the dates typed as digits, the mask whole in its editor
    for (const auto& [alias, digitos] : {std::pair{"pDataInicial", "01012026"}, std::pair{"pDataFinal", "31012026"}}) {
        auto* e = qobject_cast<QLineEdit*>(frm->Controle(QString::fromLatin1(alias)));
        ASSERT_NE(e, nullptr) << alias;
        // The 16 px are room beyond the text itself: a mask 80 px wide needs an editor of at least
        // 96 px.
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("dd/mm/aaaa")) + 16) << alias;
        VornTesteUsuario::Digitar(e, QString::fromLatin1(digitos));
    }
    if (auto* empresa = qobject_cast<QLineEdit*>(frm->Controle(QStringLiteral("pCodigoEmpresa")))) {
        VornTesteUsuario::Digitar(empresa, QStringLiteral("1"));
    }
    QStringList erros = m_janelas;
    frm->activateWindow();
    // F9 goes to the form as a key press, and a shortcut is matched only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    QTest::keyClick(frm, Qt::Key_F9);
    QWidget* resultado = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool((resultado = frm->FormResultado()) != nullptr); }, 5000));
    for (TnParam* p : frm->Processo()->npqPowerParam.Params())
        if (!frm->ErroDoParametro(p->Alias()).isEmpty())
            erros << p->Alias() + QStringLiteral(": ") + frm->ErroDoParametro(p->Alias());
    ASSERT_NE(resultado, nullptr) << erros.join(u'\n').toStdString();
    // Shown and laid out before measuring, because sizes and label visibility are not final until
    // then.
    resultado->show();
    QApplication::processEvents();
    EXPECT_LE(resultado->width(), principal.width());
    EXPECT_LE(resultado->height(), principal.height());
    EXPECT_GT(resultado->width(), 900) << "the trial balance's columns need more than the old 900 px";
    EXPECT_TRUE(RotulosCortados(resultado).isEmpty()) << RotulosCortados(resultado).join(u'|').toStdString();
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

TEST_F(MenuPeriodoDemo, ParametrosComItensSaoCaixasEmTodoProcessoDoMenu)
{
    QStringList caixasDeTexto, naoAbriram;
    QSet<QString> vistas;
    int comItens = 0;
    // the menu's classes, and the account generation its group register opens
    QStringList classes{QStringLiteral("TVornDPGerarGruPessoaContaCtb")};
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes())
        classes << a->Classe;
    for (const QString& classe : classes) {
        // Names are compared in upper case, so a class reached from several menu entries, or
        // spelled in another case, is opened once.
        if (classe.isEmpty() || vistas.contains(classe.toUpper()) || !Nutilform::ClasseRegistrada(classe))
            continue;
        vistas.insert(classe.toUpper());
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(classe));
        auto* processo = dynamic_cast<TnDMPowerParam*>(dm.get());
        if (!processo)
            continue;
        // Declared after dm, so it is destroyed first and the form goes while its data module
        // still exists.
        std::unique_ptr<QWidget> w;
        try {
            w.reset(Nutilui::CriarFormDM(processo, m_menu.get()));
        } catch (const std::exception& e) {
            // Noted instead of thrown on, so one class that fails does not hide the others; the
            // whole list is reported at the end.
            naoAbriram << classe + QStringLiteral(": ") + QString::fromUtf8(e.what());
            continue;
        }
        auto* frm = dynamic_cast<TnFrmPowerParam*>(w.get());
        if (!frm)
            continue;
        for (TnParam* p : processo->npqPowerParam.Params()) {
            if (p->Itens().isEmpty() || p->Tipo() == TnTipoParam::SomenteLeitura)
                continue;
            ++comItens;
            QWidget* c = frm->Controle(p->Alias());
            const auto* cb = qobject_cast<QComboBox*>(c);
            // A list also shows captions, and a SimNao parameter is accepted with any control.
            // What remains is an editor where the user would have to know the stored value.
            if (!cb && !qobject_cast<QListWidget*>(c) && p->Tipo() != TnTipoParam::SimNao)
                caixasDeTexto << QStringLiteral("%1.%2 \"%3\"").arg(classe, p->Alias(), p->Caption());
            // a value among the items shows its caption
            if (cb && cb->currentIndex() >= 0)
                EXPECT_EQ(cb->currentData().toString(), p->GetAsString()) << classe.toStdString() << " " << p->Alias().toStdString();
        }
    }
    EXPECT_TRUE(caixasDeTexto.isEmpty()) << caixasDeTexto.join(u'\n').toStdString();
    EXPECT_TRUE(naoAbriram.isEmpty()) << naoAbriram.join(u'\n').toStdString();
    // Keeps the test from passing because hardly any parameter with items was reached.
    EXPECT_GT(comItens, 10);
}

TEST_F(MenuPeriodoDemo, GeracaoDeContasDoGrupoMostraSuasEscolhas)
{
    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QStringLiteral("TVornDPGerarGruPessoaContaCtb")));
    ASSERT_NE(dm, nullptr);
    std::unique_ptr<QWidget> w(Nutilui::CriarFormDM(dm.get(), m_menu.get()));
    auto* frm = dynamic_cast<TnFrmPowerParam*>(w.get());
    ASSERT_NE(frm, nullptr);
    frm->show();
    QApplication::processEvents();
    auto* tipo = qobject_cast<QComboBox*>(frm->Controle(QStringLiteral("pTipoProcesso")));
    auto* validar = qobject_cast<QComboBox*>(frm->Controle(QStringLiteral("pValidarDecricao")));
    ASSERT_NE(tipo, nullptr);
    ASSERT_NE(validar, nullptr);
    EXPECT_EQ(tipo->count(), 4);
    EXPECT_EQ(tipo->itemText(0), QStringLiteral("Gerar as Reservas de Contas Contábeis pela Seqüência Disponível"));
    EXPECT_EQ(validar->currentText(), QStringLiteral("Não"));
    // chosen with the keyboard, the value is the item's
    VornTesteUsuario::Escolher(tipo, tipo->itemText(tipo->currentIndex() + 1));
    // The combo shows a caption, but the parameter must receive the value behind it, here "1".
    EXPECT_EQ(static_cast<TnDMPowerParam*>(dm.get())->npqPowerParam.Param(QStringLiteral("pTipoProcesso")).GetAsString(),
              QStringLiteral("1"));
    // the window fits in the main window, its longest choice shown whole
    EXPECT_LE(frm->width(), m_menu->width());
    EXPECT_GE(tipo->width(), tipo->fontMetrics().horizontalAdvance(tipo->itemText(0)));
    auto* area = frm->findChild<QScrollArea*>(QStringLiteral("nScrollBoxParam"));
    ASSERT_NE(area, nullptr);
    // The bar would appear if the parameters needed more width than the viewport has; the widths
    // in the message show which side is short.
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
        << area->viewport()->width() << " " << area->widget()->minimumSizeHint().width() << " " << area->width() << " "
        << area->minimumWidth();
    EXPECT_FALSE(SalvarTela(frm, QStringLiteral("gerar-contas-grupo-pessoas.png")).isEmpty());
}

} // namespace
