// A bookkeeper's day on the demo database, driven through the widgets only (offscreen): the
// period chosen from the tool bar, an entry typed, altered and deleted on the entry screen
// opened from the menu (LCTOCTB and the trial balance follow), a transaction typed cell by cell
// in the analytic editor, the trial balance, the balance sheet and the ledger run from their
// forms and printed to PDF, and the year-end closing run and cancelled; the pictures of docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/core/Nutil_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmDlgScrollBoxQt_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NFrmVisRepPower_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the main window with clicks and keys and checks the outcome in three places: the
// database, the result grids and the text of printed PDFs. The tests share one demo database, so
// they compare with a count or balance taken beforehand, or look up entries by their own text.
// Modal windows pass through one hook in the fixture: the step that opens a window sets m_aoExibir
// first and clears it afterwards, and a window that no step expects is noted in m_janelas and
// rejected. Answers to questions are queued in m_dialogos before the action that asks them.
const int kAno = QDate::currentDate().year();
// Day first, then month: Data(20, 3) is 20/03 of the current year. The text has the form that the
// date fields and the status bar use.
QString Data(int dia, int mes) { return QDate(kAno, mes, dia).toString(QStringLiteral("dd/MM/yyyy")); }

using namespace VornTesteUsuario;

// pt-BR amount as shown ("1.234,56", "-10,00") to cents.
qint64 Centavos(QString texto)
{
    // The thousands dots must go before the comma becomes a dot, or the decimal mark would be
    // removed too: "1.234,56" becomes "1234,56", then "1234.56", then 123456.
    texto.remove(u'.').remove(u' ');
    texto.replace(u',', u'.');
    // Rounded, not truncated, since the product of a binary fraction and 100 may fall just below
    // the whole cent. Text that is no number, such as an empty cell, gives 0.
    return qRound64(texto.toDouble() * 100);
}

// Returns the query's value as text for the caller to convert. The tests take an empty text to
// mean that no matching entry was found.
QString Sql(const char* sql, const QVariantList& valores = {})
{
    return Nutilproduto::PegarValor(QString::fromUtf8(sql), valores).toString();
}

// Reads a PDF back through the external pdftotext program, which must be on the path; the last "-"
// sends the text to standard output. A program that can't start or takes more than 30 seconds
// gives an empty text, so the callers' content checks fail.
QString PdfParaTexto(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture for the tests below. It routes modal windows to the current step, installs the report
// preview, and offers the actions the tests share: choosing the period, running a process form,
// reading an account from the trial balance and printing to PDF.
class DiaContadorDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite()
    {
        // The database is opened first because the next statement goes through its connection.
        Abrir(QStringLiteral("dia-contador-demo"));
        // as on the desktop: the screens take their interactive branches
        s_con->Interativo = true;
    }
    void SetUp() override
    {
        // The base set-up runs first; the steps after it already use the main window.
        TesteProgramaDemo::SetUp();
        // windows shown modally are worked by the step that opens them
        TnDialogosQt::SetAoExibir([this](QDialog* d) {
            // The handler is copied when the window is shown. The timer below runs later and holds
            // its own copy, so clearing m_aoExibir in the meantime doesn't affect it.
            auto passo = m_aoExibir;
            if (!passo) {
                auto* box = qobject_cast<QMessageBox*>(d);
                // A message box is noted by its text and another dialog by its title, which is
                // what the failure messages print.
                m_janelas << (box ? box->text() : d->windowTitle());
                // Rejecting waits for the event loop, because at this moment the dialog is only
                // about to be shown. With the dialog as the timer's context, the call is dropped
                // if the dialog is destroyed first.
                QTimer::singleShot(0, d, [d] { d->reject(); });
                return;
            }
            // Deferred for the same reason: the step works on the window once its event loop
            // turns.
            QTimer::singleShot(0, d, [d, passo] { passo(d); });
        });
        // The report service is shared by the whole program, so the previous one is kept for
        // TearDown to put back.
        m_relatorioAnterior = SetServicoRelatorio(std::make_shared<TnServicoRelatorioPrevia>());
        m_menu->resize(1600, 1000);
        m_menu->activateWindow();
        Esperar();
    }
    void TearDown() override
    {
        // Put back before the windows close, so the preview service doesn't outlive this test.
        SetServicoRelatorio(m_relatorioAnterior);
        // Closes what a test left open, for instance after an ASSERT returned early. The main
        // window and popup menus are left out.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_menu.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
                w->close();
        TesteProgramaDemo::TearDown();
    }

    // Chooses the period from the main tool bar's "Período".
    void EscolherPeriodo(const QString& inicio, const QString& fim)
    {
        bool visto = false;
        // The handler captures a local by reference, so it must not stay in m_aoExibir once this
        // method returns.
        m_aoExibir = [&](QDialog* d) {
            auto* frm = dynamic_cast<TnFrmPowerParam*>(d);
            visto = frm != nullptr;
            if (frm) {
                // Both ends of the period are typed before "Executar" is clicked in the same
                // dialog.
                Digitar(frm->Controle(QStringLiteral("pDATALCTOCTB_MAIORIGUAL")), inicio);
                Digitar(frm->Controle(QStringLiteral("pDATALCTOCTB_MENORIGUAL")), fim);
                VornTesteUi::SalvarTela(frm, QStringLiteral("dia-periodo.png"));
                Clicar(BotaoDaBarra(frm, QStringLiteral("Executar")));
            }
            if (d->isVisible())
                d->close();
        };
        // The click opens the dialog modally; the handler set above works it and closes it before
        // the click returns.
        Clicar(BotaoDaBarra(m_menu.get(), QStringLiteral("Período")));
        // From here on, an unexpected window is noted and rejected again.
        m_aoExibir = nullptr;
        EXPECT_TRUE(visto);
        // the status bar shows the period chosen
        EXPECT_TRUE(m_menu->TextoPainel(4).contains(inicio) && m_menu->TextoPainel(4).contains(fim))
            << m_menu->TextoPainel(4).toStdString();
    }

    // Opens a process form from the menu, types its parameters and runs it with F9.
    TnFrmPowerParam* Executar(const QStringList& caminho, const QString& titulo,
                              const std::vector<std::pair<QString, QString>>& valores)
    {
        ClicarMenu(m_menu.get(), caminho);
        auto* frm = Janela<TnFrmPowerParam>(titulo);
        EXPECT_NE(frm, nullptr) << titulo.toStdString() << " " << m_janelas.join(u'\n').toStdString();
        if (!frm)
            return nullptr;
        // The run is started by a key, and shortcuts need the form to be the active window.
        frm->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm));
        for (const auto& [alias, valor] : valores)
            Digitar(frm->Controle(alias), valor);
        // The button is merely required to exist; the run itself goes through F9 on the next line.
        EXPECT_NE(BotaoDaBarra(frm, QStringLiteral("Executar")), nullptr) << titulo.toStdString();
        QTest::keyClick(frm, Qt::Key_F9);
        Esperar();
        return frm;
    }

    // The trial balance of the year for company 1, read from its result grid: debit, credit
    // and balance of `conta` in cents, and the result window.
    struct LinhaBalancete { qint64 debito = 0, credito = 0, saldo = 0; bool achada = false; };
    // Without `janela` both windows are closed again, so a test can call this repeatedly. With it
    // they stay open and the result window is handed over for the caller to use and close. On an
    // early return `janela` is left untouched, so the caller should start it at null and check it.
    LinhaBalancete Balancete(const QString& conta, QWidget** janela = nullptr)
    {
        LinhaBalancete r;
        TnFrmPowerParam* frm = Executar({QStringLiteral("Consultas"), QStringLiteral("Balancete Débito Crédito Movimento")},
                                        QStringLiteral("Balancete Débito Crédito Movimento"),
                                        {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                         {QStringLiteral("pDataInicial"), Data(1, 1)},
                                         {QStringLiteral("pDataFinal"), Data(31, 12)}});
        if (!frm)
            return r;
        auto* resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
        EXPECT_NE(resultado, nullptr) << m_janelas.join(u'\n').toStdString();
        if (!resultado)
            return r;
        TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
        // The tabs are synchronised with the result before the first grid is taken from them.
        abas->Sincronizar();
        TnFrmResultadoGrid* g = abas->Grade(0);
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        // Columns are found by field name, so the reading doesn't depend on their order on the
        // screen.
        const int cConta = m->ColunaDoCampo(QStringLiteral("CodigoConta"));
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->Texto(l, cConta).trimmed() == conta) {
                // Tells an account missing from the trial balance apart from one that is there
                // with zero amounts.
                r.achada = true;
                r.debito = Centavos(m->Texto(l, m->ColunaDoCampo(QStringLiteral("DEBITO"))));
                r.credito = Centavos(m->Texto(l, m->ColunaDoCampo(QStringLiteral("CREDITO"))));
                r.saldo = Centavos(m->Texto(l, m->ColunaDoCampo(QStringLiteral("SaldoAtual"))));
            }
        if (janela)
            *janela = resultado;
        else {
            resultado->close();
            frm->close();
            Esperar();
        }
        return r;
    }

    // Prints from a window's button through the report preview, saved as PDF; its text.
    QString ImprimirPdf(QWidget* botao, const QString& nome, const QStringList& respostas = {})
    {
        const QString pdf = VornTestKit::PastaTemporaria() + QLatin1Char('/') + nome;
        // Removes the file of an earlier run, so that a failed save can't be mistaken for a new
        // PDF.
        QFile::remove(pdf);
        for (const QString& r : respostas)
            m_dialogos->Responder(r);
        // The file path is queued after the answers in `respostas`; whatever is asked before the
        // preview is therefore answered ahead of the save.
        m_dialogos->ResponderTexto(pdf);
        // Becomes true if the preview itself opened. Another dialog in its place leaves it false
        // and fails the check below.
        bool previa = false;
        m_aoExibir = [&](QDialog* d) {
            if (auto* rep = dynamic_cast<TnFrmVisRepPower*>(d)) {
                previa = true;
                rep->resize(1000, 800);
                VornTesteUi::SalvarTela(rep, QStringLiteral("dia-impressao-") + QString(nome).replace(QStringLiteral(".pdf"), QStringLiteral(".png")));
                Clicar(BotaoDaBarra(rep, QStringLiteral("Salvar PDF")));
            }
            // Closes the window whether or not it was the preview; otherwise its modal loop would
            // keep the click below from returning.
            d->close();
        };
        Clicar(botao);
        m_aoExibir = nullptr;
        EXPECT_TRUE(previa) << nome.toStdString() << " " << m_janelas.join(u'\n').toStdString();
        return PdfParaTexto(pdf);
    }

    // Handler for the next modal window, set by the step that opens one. Empty means that no
    // window is expected.
    std::function<void(QDialog*)> m_aoExibir;
    // The service that was active before SetUp, held here until TearDown restores it.
    std::shared_ptr<IServicoRelatorio> m_relatorioAnterior;
};

// ------------------------------------------------------------------ the entry screen

TEST_F(DiaContadorDemo, LancamentoIncluidoAlteradoEExcluidoNaTela)
{
    EscolherPeriodo(Data(1, 1), Data(31, 12));
    // Starting point for account 3. Later checks use the difference from it, so the amounts
    // already in the demo database don't matter.
    const LinhaBalancete antes = Balancete(QStringLiteral("3"));
    ASSERT_TRUE(antes.achada);

    ClicarMenu(m_menu.get(), {QStringLiteral("Movimentos"), QStringLiteral("Lançamentos Contábeis")});
    auto* tela = Janela<TnFrmCadastro>(QStringLiteral("Lançamentos Contábeis"));
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    tela->resize(1400, 900);
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
    // Looks the editor up by its field name at each use.
    const auto campo = [tela](const char* nome) { return tela->Editor(QLatin1String(nome)); };
    // opened from the menu, the browsed rows are not typed over; the actions start the editing
    EXPECT_FALSE(campo("COMPLHIST")->isEnabled());
    QWidget* incluir = BotaoDaBarra(tela, QStringLiteral("Incluir"));
    ASSERT_NE(incluir, nullptr);
    ASSERT_TRUE(incluir->isEnabled()) << "Incluir desabilitado";
    Clicar(incluir);
    ASSERT_EQ(tela->TextoEstado(), QStringLiteral("Inserindo"));
    // the branch comes from the selection when one is chosen
    if (campo("CODIGOESTAB")->isEnabled())
        Digitar(campo("CODIGOESTAB"), QStringLiteral("1"));
    else
        EXPECT_EQ(qobject_cast<QLineEdit*>(campo("CODIGOESTAB"))->text(), QStringLiteral("1"));
    // The date falls within the period chosen at the start, and so within the year that the trial
    // balance covers.
    Digitar(campo("DATALCTOCTB"), Data(20, 3));
    // Account 3 is debited and 21 credited, which is why the test follows the debit and the
    // balance of account 3.
    Digitar(campo("CONTACTBDEB"), QStringLiteral("3"));
    Digitar(campo("CONTACTBCRED"), QStringLiteral("21"));
    Digitar(campo("VALORLCTOCTB"), QStringLiteral("1.234,56"));
    Digitar(campo("CODIGOHISTCTB"), QStringLiteral("1"));
    Digitar(campo("COMPLHIST"), QStringLiteral("VENDA DO DIA"));
    // the captions of origin, accounts and history stand in line although the accounts show their
    // lookup texts above theirs
    const auto alturaRotulo = [&](const char* nome) {
        // A caption is found through its buddy, the editor it belongs to. Its position is mapped
        // to the window, because labels in different containers have local coordinates that can't
        // be compared.
        for (QLabel* l : tela->findChildren<QLabel*>())
            if (l->buddy() == campo(nome))
                return l->mapTo(tela, QPoint(0, 0)).y();
        return -1;
    };
    // Must come before the loop: two captions that are both missing would give -1 = -1 and pass as
    // aligned.
    ASSERT_GE(alturaRotulo("CODIGOORIGLCTOCTB"), 0);
    for (const char* nome : {"CONTACTBDEB", "CONTACTBCRED", "CODIGOHISTCTB"})
        EXPECT_EQ(alturaRotulo(nome), alturaRotulo("CODIGOORIGLCTOCTB")) << nome;
    EXPECT_FALSE(VornTesteUi::SalvarTela(tela, QStringLiteral("dia-lancamento.png")).isEmpty());
    Clicar(BotaoDaBarra(tela, QStringLiteral("Gravar")));
    // The highest key among the matching rows is the entry just saved. The complement text keeps
    // other entries between the same accounts out.
    const QString chave = Sql("select max(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBDEB = 3 "
                              "and CONTACTBCRED = 21 and COMPLHIST = 'VENDA DO DIA'");
    ASSERT_FALSE(chave.isEmpty()) << m_dialogos->Mensagens().join(u'\n').toStdString();
    // The typed "1.234,56" must reach the table as 1234.56, which checks the reading of the
    // thousands dot and the decimal comma.
    EXPECT_EQ(Sql("select VALORLCTOCTB from LCTOCTB where CHAVELCTOCTB = ?", {chave}).toDouble(), 1234.56);
    // the screen goes on inserting: the next row is dropped
    if (tela->TextoEstado() == QStringLiteral("Inserindo"))
        QTest::keyClick(tela, Qt::Key_Escape);
    Esperar();
    // Hidden and not closed, because the same screen is shown again to alter and to delete the
    // entry.
    tela->hide();
    LinhaBalancete depois = Balancete(QStringLiteral("3"));
    // 1.234,56 is 123456 cents. A debit to account 3 raises its debit total and its balance by the
    // same amount.
    EXPECT_EQ(depois.debito - antes.debito, 123456);
    EXPECT_EQ(depois.saldo - antes.saldo, 123456);

    // altered: the row clicked in the grid, "Alterar", a new value, "Gravar"
    tela->show();
    tela->activateWindow();
    Esperar();
    QTableView* grade = tela->Grade();
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    // The grid shows the key with thousands dots and the query returns it without them; the loop
    // removes the dots, so "1.234" matches "1234".
    const int cChave = m->ColunaDoCampo(QStringLiteral("CHAVELCTOCTB"));
    int linha = -1;
    for (int l = 0; l < m->rowCount(); ++l)
        if (m->Texto(l, cChave).remove(u'.') == chave)
            linha = l;
    ASSERT_GE(linha, 0) << chave.toStdString();
    // The row is scrolled into view first, since its rectangle would otherwise lie outside the
    // visible part and the click would miss it.
    grade->scrollTo(m->index(linha, cChave));
    Clicar(grade->viewport(), grade->visualRect(m->index(linha, cChave)).center());
    Clicar(BotaoDaBarra(tela, QStringLiteral("Alterar")));
    ASSERT_EQ(tela->TextoEstado(), QStringLiteral("Alterando"));
    Digitar(campo("VALORLCTOCTB"), QStringLiteral("2.000,00"));
    Clicar(BotaoDaBarra(tela, QStringLiteral("Gravar")));
    EXPECT_EQ(Sql("select VALORLCTOCTB from LCTOCTB where CHAVELCTOCTB = ?", {chave}).toDouble(), 2000.0);
    tela->hide();
    depois = Balancete(QStringLiteral("3"));
    // The new value replaces the old one: the difference from the start is 200000 cents, not
    // 123456 + 200000 = 323456.
    EXPECT_EQ(depois.debito - antes.debito, 200000);

    // deleted: "Excluir" and its question answered
    tela->show();
    tela->activateWindow();
    Esperar();
    // the other entries of its transaction stay; the row's own deletion confirmed
    m_dialogos->Responder(QStringLiteral("Não"));
    // The two answers are queued in the order in which the questions come: "Não" for the rest of
    // the transaction, then "Sim" for this row.
    m_dialogos->Responder(QStringLiteral("Sim"));
    Clicar(BotaoDaBarra(tela, QStringLiteral("Excluir")));
    // The questions asked so far go into the failure text, to show which answer went to which
    // question.
    QStringList perguntas;
    for (const auto& r : m_dialogos->Transcricao())
        perguntas << r.texto;
    EXPECT_EQ(Sql("select count(*) from LCTOCTB where CHAVELCTOCTB = ?", {chave}).toInt(), 0)
        << tela->TextoEstado().toStdString() << "\n" << perguntas.join(u'\n').toStdString() << "\n"
        << m_janelas.join(u'\n').toStdString();
    tela->hide();
    depois = Balancete(QStringLiteral("3"));
    // With the entry gone, both totals must be back at the values taken before it was typed.
    EXPECT_EQ(depois.debito, antes.debito);
    EXPECT_EQ(depois.saldo, antes.saldo);
    tela->close();
}

// Ctrl+X in a text field cuts; closing the main window with an entry being typed asks first.
TEST_F(DiaContadorDemo, RecortarNoCampoEFecharComEdicaoPendente)
{
    EscolherPeriodo(Data(1, 1), Data(31, 12));
    ClicarMenu(m_menu.get(), {QStringLiteral("Movimentos"), QStringLiteral("Lançamentos Contábeis")});
    auto* tela = Janela<TnFrmCadastro>(QStringLiteral("Lançamentos Contábeis"));
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    tela->activateWindow();
    Esperar();
    Clicar(BotaoDaBarra(tela, QStringLiteral("Incluir")));
    auto* compl_ = qobject_cast<QLineEdit*>(tela->Editor(QStringLiteral("COMPLHIST")));
    ASSERT_NE(compl_, nullptr);
    Clicar(compl_);
    QTest::keyClicks(compl_, QStringLiteral("TEXTO A RECORTAR"));
    // Selects the whole text, so that the cut must leave the field empty.
    QTest::keyClick(compl_, Qt::Key_A, Qt::ControlModifier);
    // Forgets windows noted earlier; the check after the cut then speaks for Ctrl+X alone.
    m_janelas.clear();
    QTest::keyClick(compl_, Qt::Key_X, Qt::ControlModifier);
    Esperar();
    EXPECT_EQ(compl_->text(), QString());
    // An empty field alone could also mean that the text was deleted; the clipboard shows that it
    // was cut.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("TEXTO A RECORTAR"));
    EXPECT_TRUE(m_janelas.isEmpty()) << "Ctrl+X abriu: " << m_janelas.join(u'\n').toStdString();

    // Leaves unsaved text in the field, the pending edit that closing the main window must ask
    // about.
    QTest::keyClicks(compl_, QStringLiteral("PENDENTE"));
    // The number of questions so far. A higher number after the close proves that a new one was
    // asked, before its text is read.
    const size_t perguntas = m_dialogos->Transcricao().size();
    // Queued before the close, because the question is raised while the window is closing.
    m_dialogos->Responder(QStringLiteral("Cancelar"));
    m_menu->close();
    Esperar();
    ASSERT_GT(m_dialogos->Transcricao().size(), perguntas) << "fechou sem perguntar";
    EXPECT_TRUE(m_dialogos->Transcricao().back().texto.contains(QStringLiteral("pendentes")))
        << m_dialogos->Transcricao().back().texto.toStdString();
    EXPECT_TRUE(m_menu->isVisible());
    EXPECT_TRUE(tela->isVisible());
    // Cancelling must keep the edit as well as the windows: the screen is still inserting.
    EXPECT_EQ(tela->TextoEstado(), QStringLiteral("Inserindo"));
    // Gives up the insert before the screen is closed, so that no pending edit is left for the
    // tear-down.
    QTest::keyClick(tela, Qt::Key_Escape);
    tela->close();
}

// ------------------------------------------------------------------ the analytic editor

// Back (Shift+Tab) into the "Histórico" cell of the row being typed, Alt+Down opens the
// entry-description dialog, the complement typed there and OK, then Tab on to the next cell.
// The dialog is taken off the windows the program showed on its own.
void DigitarComplemento(QWidget* janela, const QString& texto, QStringList& janelas)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    Esperar();
    bool digitado = false;
    // Armed before the key that opens the dialog: the dialog is modal, so code after that key
    // press would not run until it had closed.
    QTimer::singleShot(0, [&digitado, texto] {
        QWidget* dlg = QApplication::activeModalWidget();
        auto* editor = dlg ? dlg->findChild<QLineEdit*>(QStringLiteral("edCOMPLHIST")) : nullptr;
        if (!editor)
            return;
        Clicar(editor);
        // Selects what the editor already holds, so the typing replaces it instead of adding to
        // it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        auto* botoes = dlg->findChild<QDialogButtonBox*>();
        if (!botoes || !botoes->button(QDialogButtonBox::Ok))
            return;
        Clicar(botoes->button(QDialogButtonBox::Ok));
        // Set after OK was clicked, so a missing dialog, editor or button leaves it false and the
        // check below fails.
        digitado = true;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    Esperar();
    ASSERT_TRUE(digitado) << "no entry-description dialog";
    // Takes out a single entry with this title. Other windows stay in the list and still fail the
    // caller's check.
    janelas.removeOne(QStringLiteral("Histórico"));
    // offscreen, the window that opened the dialog is not active again by itself
    janela->activateWindow();
    Esperar();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << "the focus did not come back to the grid";
    // Goes forward again to the cell that the Shift+Tab at the start had left.
    QTest::keyClick(foco, Qt::Key_Tab);
    Esperar();
}

TEST_F(DiaContadorDemo, TransacaoDigitadaCelulaACelulaNoAnalitico)
{
    EscolherPeriodo(Data(1, 1), Data(31, 12));
    // the program's scroll-box dialogs (the entry description's)
    const auto exibidor = TnFrmDlgScrollBoxQt::Instalar();
    // ASSERT macros return from the test body, so the displayer is put back by a scope guard that
    // runs on each way out.
    const auto devolver = qScopeGuard([&exibidor] { TnFrmDlgScrollBox::SetExibidor(exibidor); });
    ClicarMenu(m_menu.get(), {QStringLiteral("Movimentos"), QStringLiteral("Lançamentos Contábeis - Analítico")});
    auto* frm = Janela<TnFrmPowerParam>(QStringLiteral("Lançamentos Contábeis - Analítico"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    frm->resize(1500, 800);
    frm->activateWindow();
    Esperar();
    // Starts a new transaction; the grid must then hold a single row to type in, as checked below.
    Clicar(BotaoDaBarra(frm, QStringLiteral("Novo")));
    Digitar(frm->Controle(QStringLiteral("pDataLctoCtb")), Data(16, 3));
    // The entry grid is the visible table that accepts editing; tables that are read-only are
    // passed over.
    QTableView* grade = nullptr;
    for (auto* v : frm->findChildren<QTableView*>())
        if (v->isVisible() && v->editTriggers() != QAbstractItemView::NoEditTriggers)
            grade = v;
    ASSERT_NE(grade, nullptr);
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    ASSERT_EQ(m->rowCount(), 1);
    struct Linha { const char* deb; const char* cred; const char* compl_; const char* valor; };
    // One debit against two credits, which must balance to make a transaction: 120,00 + 180,00 =
    // 300,00. An empty account is the side that the row leaves blank.
    const Linha linhas[] = {
        {"3", "", "VENDA À VISTA NF 2002", "300,00"},
        {"", "21", "PARCELA EM DINHEIRO NF 2002", "120,00"},
        {"", "21", "PARCELA NO CARTÃO NF 2002", "180,00"},
    };
    // the first cell clicked, then Tab from cell to cell; Return keeps typing as Tab does
    int linha = 0;
    for (const Linha& l : linhas) {
        // Cell texts by field name. The history code is the same in the three rows; the complement
        // is typed in its own dialog.
        const std::map<QString, QString> textos{{QStringLiteral("CONTACTBDEB"), QString::fromUtf8(l.deb)},
                                                {QStringLiteral("CONTACTBCRED"), QString::fromUtf8(l.cred)},
                                                {QStringLiteral("CODIGOHISTCTB"), QStringLiteral("1")},
                                                {QStringLiteral("VALORLCTOCTB"), QString::fromUtf8(l.valor)}};
        // The cells passed so far as "FIELD=text", with the newest last; the callback uses it to
        // know which cell was just left.
        QStringList visitados;
        bool complemento = false;
        // The flag is set inside the condition, before the dialog is opened. DigitarComplemento
        // goes back through the "Histórico" cell, and without the flag leaving that cell again
        // would open the dialog a second time.
        DigitarLinha(grade, linha, textos, QStringLiteral("CODIGOHISTCTB"), visitados, [&] {
            // the complement, in the dialog of the "Histórico" cell just left (once a row)
            if (!complemento && visitados.last().startsWith(QStringLiteral("CODIGOHISTCTB=")) && (complemento = true))
                DigitarComplemento(frm, QString::fromUtf8(l.compl_), m_janelas);
            ASSERT_TRUE(m_janelas.isEmpty()) << visitados.join(u' ').toStdString() << ": " << m_janelas.join(u'\n').toStdString();
        });
        // An ASSERT inside the callback or a helper leaves just that function, so a fatal failure
        // has to be checked here to stop the test.
        if (HasFatalFailure())
            return;
        ++linha;
    }
    // The transaction is found through the complement of the last row, so it is there only if
    // typing went through to the end.
    const QString transacao = Sql("select max(TRANSCTB) from LCTOCTB where CODIGOEMPRESA = 1 and COMPLHIST = ?",
                                  {QStringLiteral("PARCELA NO CARTÃO NF 2002")});
    ASSERT_FALSE(transacao.isEmpty()) << m_dialogos->Mensagens().join(u'\n').toStdString();
    // The three rows must have been saved under one transaction number, not as separate entries.
    EXPECT_EQ(Sql("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and TRANSCTB = ?", {transacao}).toInt(), 3);
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("dia-analitico.png")).isEmpty());

    // Return on a cell without its editor moves to the next cell; nothing is exported
    const int cDebito = m->ColunaDoCampo(QStringLiteral("CONTACTBDEB"));
    Clicar(grade->viewport(), grade->visualRect(m->index(0, cDebito)).center());
    // Compared after Return: the same number of questions means that the key opened no dialog.
    const size_t perguntas = m_dialogos->Transcricao().size();
    QTest::keyClick(grade, Qt::Key_Return);
    Esperar();
    EXPECT_NE(grade->currentIndex().column(), cDebito);
    EXPECT_EQ(m_dialogos->Transcricao().size(), perguntas);
    EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    // If the focus went to a cell editor, Escape closes it before the next step clicks the tool
    // bar.
    if (QApplication::focusWidget() != grade)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // a row being typed: closing the main window asks first, "Não" keeps both windows
    Clicar(BotaoDaBarra(frm, QStringLiteral("Novo")));
    ASSERT_EQ(m->rowCount(), 1);
    Clicar(grade->viewport(), grade->visualRect(m->index(0, cDebito)).center());
    QTest::keyClicks(grade, QStringLiteral("3"));
    // Leaves the cell with the row started but not saved, which makes it a pending edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Esperar();
    // Here the refusal must keep both windows open; the "Sim" queued further down lets the form
    // itself close.
    m_dialogos->Responder(QStringLiteral("Não"));
    m_menu->close();
    Esperar();
    EXPECT_TRUE(m_menu->isVisible());
    EXPECT_TRUE(frm->isVisible());
    ASSERT_FALSE(m_dialogos->Transcricao().empty());
    EXPECT_TRUE(m_dialogos->Transcricao().back().texto.contains(QStringLiteral("pendentes")))
        << m_dialogos->Transcricao().back().texto.toStdString();
    m_dialogos->Responder(QStringLiteral("Sim"));
    frm->close();
    Esperar();

    // found by the entries query of the period
    ClicarMenu(m_menu.get(), {QStringLiteral("Movimentos"), QStringLiteral("Consultas"), QStringLiteral("Lançamentos Contábeis")});
    // Collects history texts from the tables of the query window. Its title is compared through
    // Chave on both sides, and the entry form is excluded.
    QStringList achados;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != frm && Chave(w->windowTitle()) == Chave(QStringLiteral("Lançamentos Contábeis")))
            for (auto* v : w->findChildren<QTableView*>())
                for (int l = 0; l < v->model()->rowCount(); ++l)
                    for (int c = 0; c < v->model()->columnCount(); ++c)
                        if (v->model()->index(l, c).data().toString().startsWith(QStringLiteral("VALOR REF.")))
                            achados << v->model()->index(l, c).data().toString().trimmed();
    // Keeps the entries with the complement typed above, so other entries of the period don't
    // count; one is expected for each of the three rows.
    achados = achados.filter(QStringLiteral("NF 2002"));
    EXPECT_EQ(achados.size(), 3) << achados.join(u'\n').toStdString() << m_janelas.join(u'\n').toStdString();
}

// ------------------------------------------------------------------ statements and the ledger

TEST_F(DiaContadorDemo, BalanceteBalancoERazaoExecutadosEImpressos)
{
    // Passing its address makes Balancete leave the result window open, for the picture and the
    // printing.
    QWidget* resultado = nullptr;
    const LinhaBalancete b = Balancete(QStringLiteral("3"), &resultado);
    ASSERT_TRUE(b.achada);
    ASSERT_NE(resultado, nullptr);
    resultado->resize(1500, 800);
    Esperar();
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("dia-balancete.png")).isEmpty());
    QString texto = ImprimirPdf(BotaoDaBarra(resultado, QStringLiteral("Imprimir")), QStringLiteral("balancete.pdf"));
    // Looks for an amount in pt-BR format, such as "300,00" or "1.234.567,89", so a page with
    // headings but no figures fails. The amounts themselves are not compared.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\d{1,3}(\\.\\d{3})*,\\d{2}")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPRESA DEMONSTRAÇÃO"))) << texto.toStdString();
    resultado->close();

    TnFrmPowerParam* balanco = Executar({QStringLiteral("Consultas"), QStringLiteral("Balanço Patrimonial")},
                                        QStringLiteral("Balanço Patrimonial"),
                                        {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")}, {QStringLiteral("pDataBase"), Data(31, 12)}});
    ASSERT_NE(balanco, nullptr);
    // Unlike the ledger below, the balance sheet has its result in a separate window, which is the
    // one printed.
    QWidget* rb = balanco->FormResultado();
    ASSERT_NE(rb, nullptr) << m_janelas.join(u'\n').toStdString();
    rb->resize(1500, 800);
    Esperar();
    EXPECT_FALSE(VornTesteUi::SalvarTela(rb, QStringLiteral("dia-balanco.png")).isEmpty());
    texto = ImprimirPdf(BotaoDaBarra(rb, QStringLiteral("Imprimir")), QStringLiteral("balanco.pdf"));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\d{1,3}(\\.\\d{3})*,\\d{2}")))) << texto.toStdString();
    rb->close();
    balanco->close();

    // the ledger: "Relatório" before a run says why it prints nothing
    ClicarMenu(m_menu.get(), {QStringLiteral("Consultas"), QStringLiteral("Razão de Contas Contábeis")});
    auto* vazio = Janela<TnFrmPowerParam>(QStringLiteral("Consulta de Razão Contas Contábeis"));
    ASSERT_NE(vazio, nullptr) << m_janelas.join(u'\n').toStdString();
    // Clicked without running the query, so there are no rows to print; the message must point the
    // user to F9.
    Clicar(BotaoDaBarra(vazio, QStringLiteral("Relatório")));
    ASSERT_FALSE(m_dialogos->Transcricao().empty());
    EXPECT_TRUE(m_dialogos->Transcricao().back().texto.contains(QStringLiteral("execute a consulta (F9)")))
        << m_dialogos->Transcricao().back().texto.toStdString();
    // Closed before the ledger is opened again, because windows are found by title and this one
    // has the same title.
    vazio->close();
    Esperar();

    // its run offered, F9 runs it, "Relatório" prints it
    TnFrmPowerParam* razao = Executar({QStringLiteral("Consultas"), QStringLiteral("Razão de Contas Contábeis")},
                                      QStringLiteral("Consulta de Razão Contas Contábeis"),
                                      {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                       {QStringLiteral("pDataInicial"), Data(1, 1)}, {QStringLiteral("pDataFinal"), Data(31, 12)}});
    ASSERT_NE(razao, nullptr);
    // The ledger shows its rows in the form itself. A visible table with at least one row is the
    // sign that F9 ran the query.
    QTableView* linhas = nullptr;
    for (auto* v : razao->findChildren<QTableView*>())
        if (v->isVisible() && v->model()->rowCount() > 0)
            linhas = v;
    ASSERT_NE(linhas, nullptr) << "F9 não executou o razão " << m_janelas.join(u'\n').toStdString();
    razao->resize(1400, 900);
    Esperar();
    EXPECT_FALSE(VornTesteUi::SalvarTela(razao, QStringLiteral("dia-razao.png")).isEmpty());
    // The ledger asks a question before printing; "Gráfico" is queued ahead of the file path to
    // answer it.
    texto = ImprimirPdf(BotaoDaBarra(razao, QStringLiteral("Relatório")), QStringLiteral("razao.pdf"), {QStringLiteral("Gráfico")});
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\d{1,3}(\\.\\d{3})*,\\d{2}")))) << texto.toStdString();
    // The printed heading must carry the title, the company and the period typed above, which
    // shows that the parameters reached the report.
    for (const QString& esperado : {QStringLiteral("Razão de Contas Contábeis"), QStringLiteral("EMPRESA DEMONSTRAÇÃO"),
                                    QStringLiteral("Período: %1 a %2").arg(Data(1, 1), Data(31, 12))})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.left(2000).toStdString();
    razao->close();
}

// ------------------------------------------------------------------ the closing

TEST_F(DiaContadorDemo, ZeramentoExecutadoECancelado)
{
    // Number of entries before the closing. The cancellation must bring the table back to exactly
    // this number.
    const int antes = Sql("select count(*) from LCTOCTB where CODIGOEMPRESA = 1").toInt();
    ClicarMenu(m_menu.get(), {QStringLiteral("Utilitários"), QStringLiteral("Zeramento"), QStringLiteral("Zeramento dos Saldos Contábeis")});
    auto* frm = Janela<TnFrmPowerParam>(QStringLiteral("Zeramento dos Saldos Contábeis"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    Digitar(frm->Controle(QStringLiteral("pDataBase")), Data(31, 12));
    Digitar(frm->Controle(QStringLiteral("pCodigoEmpresa")), QStringLiteral("1"));
    // Confirms the run; queued before F9 because the question comes up during it.
    m_dialogos->Responder(QStringLiteral("Sim"));
    QTest::keyClick(frm, Qt::Key_F9);
    Esperar();
    const int fechado = Sql("select count(*) from LCTOCTB where CODIGOEMPRESA = 1").toInt();
    QStringList perguntas;
    for (const auto& r : m_dialogos->Transcricao())
        perguntas << r.texto;
    // The closing works by adding entries, so the count must rise. How many it adds depends on the
    // demo accounts and is not fixed here.
    EXPECT_GT(fechado, antes) << perguntas.join(u'\n').toStdString() << "\n" << m_janelas.join(u'\n').toStdString();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("dia-zeramento.png")).isEmpty());
    frm->close();

    ClicarMenu(m_menu.get(), {QStringLiteral("Utilitários"), QStringLiteral("Zeramento"),
                              QStringLiteral("Cancelar Zeramento dos Saldos Contábeis")});
    // The variable is reused for the cancelling form; the closing form was closed above.
    frm = Janela<TnFrmPowerParam>(QStringLiteral("Cancelar Zeramento dos Saldos Contábeis"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    // The same date and company as in the closing, so that the cancellation finds the entries it
    // created.
    Digitar(frm->Controle(QStringLiteral("pDataBase")), Data(31, 12));
    Digitar(frm->Controle(QStringLiteral("pCodigoEmpresa")), QStringLiteral("1"));
    // Three confirmations are queued for the cancellation, against one for the closing.
    for (int i = 0; i < 3; ++i)
        m_dialogos->Responder(QStringLiteral("Sim"));
    QTest::keyClick(frm, Qt::Key_F9);
    Esperar();
    // Equality checks both directions: closing entries left behind would give a higher count, and
    // ordinary entries removed with them a lower one.
    EXPECT_EQ(Sql("select count(*) from LCTOCTB where CODIGOEMPRESA = 1").toInt(), antes)
        << m_dialogos->Mensagens().join(u'\n').toStdString();
    frm->close();
}

} // namespace
