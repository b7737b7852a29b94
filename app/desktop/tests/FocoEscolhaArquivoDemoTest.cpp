// Focus moved by code and a parameter's file chooser on the demo database, through the widgets
// (offscreen): the analytic editor's header sends the focus to the date on "Novo" and back to it
// after a date outside the period is left with Tab, to the transaction on "Cancelar"; the comma-file
// import's browse button opens Qt's file dialog with its title, filter and the typed name.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// The button drawn inside an editor for its search action.
QToolButton* BotaoDeBusca(QWidget* editor)
{
    for (QToolButton* b : editor ? editor->findChildren<QToolButton*>() : QList<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String("actBuscar") && b->isVisible())
            return b;
    return nullptr;
}

class FocoEscolhaArquivoDemo : public TesteProgramaDemo
{
protected:
    FocoEscolhaArquivoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("foco-arquivo-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_EQ(m_dialogos->RespostasPendentes(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
    TnFrmPowerParam* AbrirPeloMenu(const QString& classe)
    {
        ClicarEntradaDoMenu(m_menu.get(), m_menu->AcaoQt(classe));
        auto* frm = Janela<TnFrmPowerParam>();
        if (frm) {
            frm->resize(1200, 720);
            frm->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(frm));
            Esperar();
        }
        return frm;
    }
};

TEST_F(FocoEscolhaArquivoDemo, CabecalhoDoAnaliticoRecebeOFoco)
{
    TnFrmPowerParam* frm = AbrirPeloMenu(QStringLiteral("TVornDPLctoCtbAnalitico"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    QWidget* transacao = frm->Controle(QStringLiteral("pTransCtb"));
    QWidget* data = frm->Controle(QStringLiteral("pDataLctoCtb"));
    ASSERT_TRUE(transacao && data);
    // the user is in the transaction number when he starts a new one: the date takes the focus
    Clicar(transacao);
    ASSERT_EQ(QApplication::focusWidget(), transacao);
    Clicar(BotaoDaBarra(frm, QStringLiteral("Novo")));
    EXPECT_EQ(QApplication::focusWidget(), data);

    // the date typed and erased, left with Tab: the notice, then the focus back on the date
    DigitarSobre(data, QStringLiteral("1"));
    QTest::keyClick(data, Qt::Key_Backspace);
    m_dialogos->Responder(QStringLiteral("OK"));
    const size_t perguntas = m_dialogos->Transcricao().size();
    QTest::keyClick(data, Qt::Key_Tab);
    Esperar();
    ASSERT_EQ(m_dialogos->Transcricao().size(), perguntas + 1);
    EXPECT_EQ(QApplication::focusWidget(), data) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("foco-analitico-data.png")).isEmpty());

    // a valid date goes on with Tab as usual
    DigitarSobre(data, QDate(QDate::currentDate().year(), 3, 16).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::keyClick(data, Qt::Key_Tab);
    Esperar();
    EXPECT_NE(QApplication::focusWidget(), data);

    // cancelling the new transaction sends the focus to the transaction number
    Clicar(BotaoDaBarra(frm, QStringLiteral("Cancelar")));
    EXPECT_EQ(QApplication::focusWidget(), transacao);
    frm->close();
    Esperar();
}

TEST_F(FocoEscolhaArquivoDemo, BotaoDoArquivoDaIntegracaoAbreOSeletor)
{
    const QDir pasta(VornTestKit::PastaTemporaria());
    const QString marco = pasta.filePath(QStringLiteral("folha-marco.fpa"));
    const QString abril = pasta.filePath(QStringLiteral("folha-abril.ctb"));
    for (const QString& nome : {marco, abril}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto antes = SetDialogos(std::make_shared<TnDialogosQt>());
    struct Visto { QString titulo; QStringList filtros; QString filtro; QString nome; QString pasta; bool nativo = true; };
    Visto visto;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* dlg = qobject_cast<QFileDialog*>(d);
        if (!dlg) {
            m_janelas << d->windowTitle();
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        QTimer::singleShot(0, dlg, [&, dlg] {
            auto* nome = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            visto = {dlg->windowTitle(), dlg->nameFilters(), dlg->selectedNameFilter(), nome ? nome->text() : QString(),
                     dlg->directory().absolutePath(), dlg->testOption(QFileDialog::DontUseNativeDialog) == false};
            VornTesteUi::SalvarTela(dlg, QStringLiteral("escolha-arquivo-integracao.png"));
            if (!nome) {
                dlg->reject();
                return;
            }
            // the user clicks the name, types another one of the folder and presses Return
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
            dlg->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
            QTest::mouseClick(nome, Qt::LeftButton);
            QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nome, QStringLiteral("folha-abril.ctb"));
            QTest::keyClick(nome, Qt::Key_Return);
        });
    });
    TnFrmPowerParam* frm = AbrirPeloMenu(QStringLiteral("TVornDPIntegracaoFPA"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    QWidget* arquivo = frm->Controle(QStringLiteral("pArquivo"));
    DigitarSobre(arquivo, marco);
    Clicar(BotaoDeBusca(arquivo));
    Esperar();
    EXPECT_EQ(visto.titulo, QStringLiteral("Abrir Arquivo"));
    EXPECT_EQ(visto.filtros, (QStringList{QStringLiteral("Arquivo de integração (*.fpa *.ctb)"), QStringLiteral("Todos (*.*)")}));
    EXPECT_EQ(visto.filtro, QStringLiteral("Arquivo de integração (*.fpa *.ctb)"));
    EXPECT_FALSE(visto.nativo);
    // it starts at the name typed in the edit
    EXPECT_EQ(visto.nome, QStringLiteral("folha-marco.fpa"));
    EXPECT_EQ(QDir(visto.pasta), pasta);
    // the name chosen is the edit's text and the parameter's value
    auto* edit = qobject_cast<QLineEdit*>(arquivo);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QDir::cleanPath(edit->text()), QDir::cleanPath(abril));
    EXPECT_EQ(QDir::cleanPath(frm->Processo()->npqPowerParam.Param(QStringLiteral("pArquivo")).GetAsString()),
              QDir::cleanPath(abril));
    frm->close();
    Esperar();
    TnDialogosQt::SetAoExibir({});
    SetDialogos(antes);
}

} // namespace
