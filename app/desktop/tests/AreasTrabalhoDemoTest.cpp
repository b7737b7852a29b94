// The work areas on the demo database with the program's plug-ins and a test plug-in keying
// rural actions to the rural-producer area (offscreen): the area opened from the main menu
// shows as a page with its menu; an entry opens its class, an unregistered one says so. The
// bank area's "Conferência" opens the test plug-in's stand-in workspace on the reconciliation
// screen: cards, the category column, the panels' widths, the entries of the chosen line and
// the double click that opens one.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QLabel>
#include <QMessageBox>
#include <QSplitter>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class AreasTrabalhoDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite()
    {
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_AREAS_TEST_PLUGIN));
        Abrir(QStringLiteral("areas-trabalho-demo"));
    }
};

TEST_F(AreasTrabalhoDemo, ProdutorRuralAbreComoPaginaComOMenu)
{
    m_menu->resize(1100, 780);
    ClicarMenu(m_menu.get(), {QStringLiteral("Áreas de Trabalho"), QStringLiteral("Produtor Rural")});
    QTabWidget* paginas = m_menu->Paginas();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paginas->count() == 2; }));
    QWidget* pagina = paginas->currentWidget();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->objectName(), QStringLiteral("pgTVornDPAreaTrabalhoProdutorRural"));
    EXPECT_EQ(paginas->tabText(1), QStringLiteral("Produtor Rural"));
    EXPECT_TRUE(paginas->tabBar()->isVisible());
    auto* titulo = pagina->findChild<QLabel*>(QStringLiteral("lblTitulo"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QStringLiteral("Produtor Rural"));
    auto* ajuda = pagina->findChild<QLabel*>(QStringLiteral("lblAjuda"));
    ASSERT_NE(ajuda, nullptr);
    EXPECT_TRUE(ajuda->toolTip().endsWith(QStringLiteral("/docs/contabilidade/lcdpr")));
    EXPECT_FALSE(pagina->findChild<QLabel*>(QStringLiteral("imgArea"))->pixmap().isNull());
    for (const char* entrada : {"Imóveis", "Apuração do Resultado", "Livro Caixa Rural",
                                "LCDPR - Livro Caixa Digital Produtor Rural", "Livro Caixa da Atividade Rural"})
        EXPECT_NE(BotaoDaBarra(pagina, QString::fromUtf8(entrada)), nullptr) << entrada;
    EXPECT_FALSE(VornTesteUi::SalvarTela(m_menu.get(), QStringLiteral("work-area.png")).isEmpty());

    // a second choice of the area raises the same page
    ClicarMenu(m_menu.get(), {QStringLiteral("Áreas de Trabalho"), QStringLiteral("Produtor Rural")});
    EXPECT_EQ(paginas->count(), 2);

    Clicar(BotaoDaBarra(pagina, QStringLiteral("Imóveis")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Janela<TnFrmPowerParam>(QStringLiteral("Imóveis")) != nullptr; }))
        << m_janelas.join(u'\n').toStdString();
    Janela<TnFrmPowerParam>(QStringLiteral("Imóveis"))->close();
}

TEST_F(AreasTrabalhoDemo, EntradaDeClasseNaoRegistradaAvisa)
{
    ClicarMenu(m_menu.get(), {QStringLiteral("Áreas de Trabalho"), QStringLiteral("Produtor Rural")});
    QWidget* pagina = m_menu->Paginas()->currentWidget();
    ASSERT_NE(pagina, nullptr);
    QStringList avisos;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        if (auto* box = dynamic_cast<QMessageBox*>(d))
            avisos << box->text();
        QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    Clicar(BotaoDaBarra(pagina, QStringLiteral("LCDPR - Livro Caixa Digital Produtor Rural")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !avisos.isEmpty(); }));
    EXPECT_EQ(avisos.value(0), QStringLiteral("Classe \"TnArqDPGerarArqLivroRuralDigital\" não registrada."));
}

TEST_F(AreasTrabalhoDemo, ConferenciaMostraExtratoELancamentosLadoALado)
{
    ClicarMenu(m_menu.get(), {QStringLiteral("Áreas de Trabalho"), QStringLiteral("Conciliação Bancária")});
    QWidget* pagina = m_menu->Paginas()->currentWidget();
    ASSERT_NE(pagina, nullptr);
    Clicar(BotaoDaBarra(pagina, QStringLiteral("Conferência")));
    TnFrmPowerParam* frm = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (frm = Janela<TnFrmPowerParam>(QStringLiteral("Conferência"))) != nullptr; }))
        << m_janelas.join(u'\n').toStdString();
    frm->resize(1200, 720);
    ClicarExecutar(frm);
    auto* saldoFinal = frm->findChild<QLabel*>(QStringLiteral("ValorExtratoBancarioSaldoFinal"));
    ASSERT_NE(saldoFinal, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saldoFinal->text() == QStringLiteral("2.176,75"); })) << saldoFinal->text().toStdString();
    EXPECT_EQ(frm->findChild<QLabel*>(QStringLiteral("ValorLctosContabeisDebito"))->text(), QStringLiteral("1.504,20"));

    // the statement at the left at half the window's width
    auto* divisor = frm->findChild<QSplitter*>(QStringLiteral("nSplitterGrids"));
    ASSERT_NE(divisor, nullptr);
    EXPECT_EQ(divisor->sizes().value(0), (frm->width() + 1) / 2);
    auto* extrato = frm->findChild<QTableView*>(QStringLiteral("cxGridExtratoBancario"));
    auto* lctos = frm->findChild<QTableView*>(QStringLiteral("cxGridLctosContabeis"));
    ASSERT_TRUE(extrato && lctos);
    auto mostrada = [extrato](const char* titulo) {
        const int c = ColunaPeloTitulo(extrato, QString::fromUtf8(titulo));
        return c >= 0 && !extrato->isColumnHidden(c);
    };
    EXPECT_TRUE(mostrada("Categoria"));
    EXPECT_TRUE(mostrada("Descrição Categoria"));

    // the line of 10/01: its two entries; a double click opens the second
    Clicar(extrato->viewport(), extrato->visualRect(extrato->model()->index(1, ColunaPeloTitulo(extrato, QStringLiteral("Data")))).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lctos->model()->rowCount() == 2; })) << lctos->model()->rowCount();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("bank-reconciliation.png")).isEmpty());
    DuploClique(lctos, 1);
    const auto* abertos = frm->Processo()->npqPowerParam.Objeto<QStringList>(QStringLiteral("LctosAbertos"));
    ASSERT_NE(abertos, nullptr);
    EXPECT_EQ(abertos->join(u','), QStringLiteral("103"));

    // up to 15/01 no line has a category: the column and its description go
    InformarParametro(frm, QStringLiteral("pDataFinal"), QStringLiteral("15/01/2026"));
    ClicarExecutar(frm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saldoFinal->text() == QStringLiteral("2.487,50"); })) << saldoFinal->text().toStdString();
    EXPECT_FALSE(mostrada("Categoria"));
    EXPECT_FALSE(mostrada("Descrição Categoria"));
    EXPECT_TRUE(mostrada("Descrição Bancária"));
    frm->close();
}

} // namespace
