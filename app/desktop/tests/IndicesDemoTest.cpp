// The financial indices statement on the demo database with the program's plug-ins (offscreen):
// opened from its menu entry and run by quarter, its tabs "Resumo", "Gráfico" (a series per
// quarter, the diagram switched in the toolbox) and "Simplificado" (a card per index), and the
// PDF export from the "Exportar" menu. The chart is the picture of docs/.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NCartoesQt_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NGraficoQt_U.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Seeds three indices for company 1 once per suite, runs the statement over the current year by
// quarter and follows one result window from table to chart to cards to an exported PDF. Seeding
// and test meet through the database, so the number of cards expected later rests on the rows
// inserted here. The tabs are clicked before their contents are read, because the checks take
// whatever widget is current. The PDF is examined by the external programs qpdf and pdftotext,
// whose output and exit code are joined into one string for matching.
QString Rodar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    // The wait also returns false when the program could not be started, so a missing tool and one
    // still running after 30 seconds give the same text, which matches neither check of the PDF.
    if (!p.waitForFinished(30000))
        return QStringLiteral("(sem resposta)");
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()) + QStringLiteral("|rc=%1").arg(p.exitCode());
}

class IndicesDemo : public TesteProgramaDemo
{
protected:
    IndicesDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite()
    {
        Abrir(QStringLiteral("indices-demo"));
        // three indices over the two accounts the demo company moves most: their debits over their credits
        auto conta = [](const char* lado) {
            // A column name cannot be bound as a parameter, so it is placed in the text, where one
            // arg call replaces all four %1 marks. Ordering by count and then by account settles
            // ties on the lowest account, which keeps the choice repeatable.
            auto c = s_con->ExecuteQuery(QStringLiteral("select %1 from LCTOCTB where CODIGOEMPRESA = 1 and %1 is not null "
                                                        "group by %1 order by count(*) desc, %1")
                                             .arg(QLatin1String(lado)));
            // With no entries for the company the account falls back to 0.
            return c->Next() ? c->Value(0).toLongLong() : 0;
        };
        const qint64 deb = conta("CONTACTBDEB"), cred = conta("CONTACTBCRED");
        // The sequence rows go before the index rows whose code they carry. Clearing both tables
        // frees codes 1 to 3 and leaves the company with just the indices inserted below.
        s_con->ExecuteDirect(QStringLiteral("delete from PLESPINDICESEQ where CODIGOEMPRESA = 1"));
        s_con->ExecuteDirect(QStringLiteral("delete from PLESPINDICE where CODIGOEMPRESA = 1"));
        s_con->ExecuteDirect(QStringLiteral(
            "insert into PLESPINDICE (CODIGOEMPRESA, CODIGOINDICE, DESCRINDICE, TIPORESULTADO, NUMERODECIMAL, OBSERVACAO, "
            "ORIGEMDADO) values (1, 1, 'Giro das entradas', 1, 2, 'Débitos sobre créditos', 1), "
            "(1, 2, 'Cobertura das saídas', 2, 2, null, 1), (1, 3, 'Retorno das entradas', 2, 2, null, 1)"));
        // Each index gets two sequence rows. Indices 1 and 2 take account :d first and :c second,
        // while index 3 takes them the other way round. Each name is bound once and serves the
        // three places where it appears.
        s_con->ExecuteDirect(QStringLiteral(
                                 "insert into PLESPINDICESEQ (CODIGOEMPRESA, CODIGOINDICE, SEQ, TIPOINDICE, CONTACTB, TIPOSALDO, "
                                 "OPERACAO) values (1, 1, 1, 2, :d, 3, 1), (1, 1, 2, 1, :c, 4, 1), (1, 2, 1, 2, :d, 3, 1), "
                                 "(1, 2, 2, 1, :c, 4, 1), (1, 3, 1, 2, :c, 4, 1), (1, 3, 2, 1, :d, 3, 1)"),
                             {{QStringLiteral("d"), deb}, {QStringLiteral("c"), cred}});
    }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
};

TEST_F(IndicesDemo, TrimestresEmTabelaGraficoECartoes)
{
    const int ano = QDate::currentDate().year();
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPDemonstrativoIndices"),
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                          {QStringLiteral("pAgruparPeriodo"), QStringLiteral("Trimestral")},
                                          {QStringLiteral("pDataInicial"), QStringLiteral("01/01/%1").arg(ano)},
                                          {QStringLiteral("pDataFinal"), QStringLiteral("31/12/%1").arg(ano)}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Demonstração dos Índices"));
    EXPECT_NE(BotaoDaBarra(frm, QStringLiteral("Imprimir Demonstrativo")), nullptr);
    // The result window is polled for up to ten seconds, so the test does not depend on it being
    // there as soon as the process call returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(frm->FormResultado() != nullptr); }, 10000));
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
    ASSERT_NE(resultado, nullptr);
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    resultado->resize(1100, 620);
    resultado->show();
    abas->Sincronizar();
    QApplication::processEvents();
    QTabWidget* paginas = abas->Abas();
    ASSERT_EQ(paginas->count(), 3);
    EXPECT_EQ(paginas->tabText(0), QStringLiteral("Resumo"));
    TnFrmResultadoGrid* resumo = abas->Grade(0);
    ASSERT_NE(resumo, nullptr);
    EXPECT_EQ(resumo->CamposMostrados().size(), 5);

    // the chart: one series per quarter, the diagram switched by the user
    Clicar(paginas->tabBar(), paginas->tabBar()->tabRect(1).center());
    // The cast of the current page proves that the click reached the chart tab; any other page
    // gives null and stops the test here.
    auto* grafico = dynamic_cast<TnGraficoQt*>(paginas->currentWidget());
    ASSERT_NE(grafico, nullptr);
    // A bar chart keeps one series object holding a bar set per quarter, so the sets are counted
    // rather than the series. Anything but a single bar series yields -1, which cannot be mistaken
    // for a real count.
    auto barras = [&] {
        const auto series = grafico->Vista()->chart()->series();
        auto* b = series.size() == 1 ? qobject_cast<QAbstractBarSeries*>(series.front()) : nullptr;
        return b ? int(b->count()) : -1;
    };
    EXPECT_EQ(barras(), 4);
    Escolher(grafico->SeletorDiagrama(), QStringLiteral("Linhas"));
    // As lines, each quarter is a series of its own, so the same four quarters now show in the
    // size of the series list instead of inside one bar series.
    EXPECT_EQ(grafico->Vista()->chart()->series().size(), 4);
    Escolher(grafico->SeletorDiagrama(), QStringLiteral("Colunas"));
    // Switching back must rebuild the single bar series with its four sets; the picture is then
    // taken in this state.
    EXPECT_EQ(barras(), 4);
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("indices.png")).isEmpty());

    // the cards: one per index
    Clicar(paginas->tabBar(), paginas->tabBar()->tabRect(2).center());
    auto* cartoes = dynamic_cast<TnCartoesQt*>(paginas->currentWidget());
    ASSERT_NE(cartoes, nullptr);
    EXPECT_EQ(cartoes->Cartoes(), 3);

    // PDF from the export menu; the native XLS item is offered disabled
    QToolButton* exportar = abas->BotaoExportar();
    QMenu* menu = exportar->menu();
    QAction* pdf = AcaoDeTexto(menu->actions(), QStringLiteral("PDF"));
    QAction* xls = AcaoDeTexto(menu->actions(), QStringLiteral("Excel (XLS)"));
    ASSERT_NE(pdf, nullptr);
    ASSERT_NE(xls, nullptr);
    EXPECT_FALSE(xls->isEnabled());
    const QString arquivo = VornTestKit::PastaTemporaria() + QStringLiteral("/indices.pdf");
    // A file left by an earlier run would satisfy the wait below at once, so it is removed first.
    QFile::remove(arquivo);
    m_dialogos->ResponderTexto(arquivo);
    // The timer is armed before the button is clicked because an open menu can run its own event
    // loop and hold up that click. If the menu is not visible after 200 ms nothing is chosen, and
    // the wait for the file fails instead.
    QTimer::singleShot(200, menu, [menu, pdf] {
        if (menu->isVisible())
            Clicar(menu, menu->actionGeometry(pdf).center());
    });
    Clicar(exportar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(arquivo); }, 10000));
    // qpdf exits with 0 when it finds the structure sound. The bar in the suffix anchors the
    // match, so a code such as 10 does not pass as 0.
    EXPECT_TRUE(Rodar(QStringLiteral("qpdf"), {QStringLiteral("--check"), arquivo}).endsWith(QStringLiteral("|rc=0")));
    // The dash makes pdftotext write to standard output, where the title can be searched as real
    // text rather than as a drawing.
    EXPECT_TRUE(Rodar(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")}).contains(QStringLiteral("Demonstração dos Índices")));
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

} // namespace
