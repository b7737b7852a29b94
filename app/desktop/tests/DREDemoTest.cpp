// The income statement on the demo database with the program's plug-ins (offscreen): opened from
// its menu action and run for the demo company's year, its tab shows the statement lines with
// their accounts, the top-level lines highlighted.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Runs the income-statement process for company 1 and checks, row by row, that what the grid
// paints agrees with what the dataset behind it holds. SetUpTestSuite opens the demo database once
// for the suite. RodarProcesso returns the process form, its FormResultado leads to the result
// window, and that window's tabs lead to the grid, its model and its dataset. Conferir holds the
// closing checks: no scripted dialog failed and no window was noted in m_janelas.
class DREDemo : public TesteProgramaDemo
{
protected:
    DREDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("dre-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
};

TEST_F(DREDemo, LinhasDoTopoRealcadas)
{
    // The period follows the clock: a run in 2031 asks for 01/01/2031 to 31/12/2031, so the demo
    // data needs entries in the current year.
    const int ano = QDate::currentDate().year();
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPConsultaDRE"),
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                          {QStringLiteral("pDataInicial"), QStringLiteral("01/01/%1").arg(ano)},
                                          {QStringLiteral("pDataFinal"), QStringLiteral("31/12/%1").arg(ano)}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Demonstração do Resultado do Exercício"));
    // Polls for up to 10 seconds, because the steps below need the result form to exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(frm->FormResultado() != nullptr); }, 10000));
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
    ASSERT_NE(resultado, nullptr);
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    resultado->resize(1100, 560);
    resultado->show();
    abas->Sincronizar();
    QApplication::processEvents();
    ASSERT_EQ(abas->Abas()->count(), 1);
    EXPECT_TRUE(abas->Abas()->tabText(0).startsWith(QStringLiteral("Empresa 1")));
    TnFrmResultadoGrid* g = abas->Grade(0);
    ASSERT_NE(g, nullptr);
    auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
    // The grid's own dataset, not a copy: SetRecNo in the loop moves its cursor.
    TnClientDataSet& ds = *g->Gerente()->DataSet();
    ASSERT_GT(m->rowCount(), 5);
    // the statement's lines and the accounts under them; the one-level lines painted
    QStringList linhas;
    int realces = 0;
    const int descricao = m->ColunaDoCampo(QStringLiteral("DESCRCONTADRE"));
    for (int r = 0; r < m->rowCount(); ++r) {
        // Model rows count from 0 and records from 1, so row 0 is compared with record 1.
        ds.SetRecNo(r + 1);
        const bool topo = ds.FieldByName(QStringLiteral("STYLE"))->AsInteger() == 1;
        // An invalid variant for the background role means that the row has no colour of its own.
        const bool pintada = m->data(m->index(r, descricao), Qt::BackgroundRole).isValid();
        // Fails both ways: on a top line left plain and on a lower line that is painted.
        EXPECT_EQ(pintada, topo) << r;
        realces += pintada ? 1 : 0;
        if (ds.FieldByName(QStringLiteral("TIPOCLASSIFDREAS"))->AsString() == QLatin1String("S"))
            linhas << ds.FieldByName(QStringLiteral("DESCRCONTADRE"))->AsString();
    }
    // The exact count keeps the loop from passing with no row highlighted at all.
    EXPECT_EQ(realces, 3);
    EXPECT_TRUE(linhas.contains(QStringLiteral("RESULTADO DO EXERCÍCIO"))) << linhas.join(u'|').toStdString();
    for (const char* campo : {"TIPOCLASSIFDREAS", "CONTADRE", "CLASSIFCONTADRE", "DESCRCONTADRE", "SALDOATUAL"})
        EXPECT_TRUE(g->CamposMostrados().contains(QLatin1String(campo))) << campo;
    // STYLE drives the highlight and must not appear as a column.
    EXPECT_FALSE(g->CamposMostrados().contains(QStringLiteral("STYLE")));
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("income-statement.png")).isEmpty());
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

} // namespace
