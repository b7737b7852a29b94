// The balance sheet on the demo database with the program's plug-ins (offscreen): opened from its
// menu action and run in two columns for the demo company's year, its tab shows assets on the
// left and liabilities on the right, each half of a synthetic account highlighted.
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

// Runs the balance sheet process once for company 1 and compares the result grid with the dataset
// behind it. The suite opens the demo program, the test runs the process with three parameters,
// waits for the result frame, then synchronizes its tabs before reading them. Each row's account
// types come from the dataset and the painted background from the grid's model, so the highlight
// is checked against data rather than fixed row numbers.
class BalancoDemo : public TesteProgramaDemo
{
protected:
    BalancoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("balanco-demo")); }
    // Expects a run without dialog failures and with m_janelas empty; on failure the collected
    // entries are printed one per line.
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
};

TEST_F(BalancoDemo, DuasColunasComAsSinteticasRealcadas)
{
    const QString classe = QStringLiteral("TVornDPConsultaBalancoPatrimonial");
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), classe,
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                          {QStringLiteral("pDataBase"), QStringLiteral("31/12/%1").arg(QDate::currentDate().year())},
                                          {QStringLiteral("pModelo"), QStringLiteral("1")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Balanço Patrimonial"));
    // The result frame may not exist yet when the process call returns, so this polls for up to 10
    // seconds and stops the test before a null frame is used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(frm->FormResultado() != nullptr); }, 10000));
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
    ASSERT_NE(resultado, nullptr);
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    resultado->resize(1310, 440);
    resultado->show();
    abas->Sincronizar();
    QApplication::processEvents();
    ASSERT_EQ(abas->Abas()->count(), 1);
    EXPECT_TRUE(abas->Abas()->tabText(0).startsWith(QStringLiteral("Empresa 1")));
    TnFrmResultadoGrid* g = abas->Grade(0);
    ASSERT_NE(g, nullptr);
    // The cast gives access to ColunaDoCampo and is unchecked, so the grid must hold a
    // TnModeloDataSet.
    auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
    ASSERT_GT(m->rowCount(), 0);
    TnClientDataSet& ds = *g->Gerente()->DataSet();
    // both halves on screen, and each painted by its own account's type
    int ambos = 0, realces = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        // Record numbers start at 1 and model rows at 0: row 0 reads record 1. This moves the
        // dataset's current record, which the two type reads below depend on.
        ds.SetRecNo(r + 1);
        const QString ativo = ds.FieldByName(QStringLiteral("AtivoTipoConta"))->AsString();
        const QString passivo = ds.FieldByName(QStringLiteral("PassivoTipoConta"))->AsString();
        // A row counts only when both halves carry an account type; "S" beside an empty type adds
        // 0 here, yet its asset cell must still be painted.
        ambos += !ativo.isEmpty() && !passivo.isEmpty() ? 1 : 0;
        for (const auto& [campo, tipo] : {std::pair{QStringLiteral("AtivoDescrConta"), ativo},
                                          std::pair{QStringLiteral("PassivoDescrConta"), passivo}}) {
            // Any valid background counts as painted, whatever its colour.
            const bool pintada = m->data(m->index(r, m->ColunaDoCampo(campo)), Qt::BackgroundRole).isValid();
            EXPECT_EQ(pintada, tipo == QStringLiteral("S")) << r << " " << campo.toStdString();
            realces += pintada ? 1 : 0;
        }
    }
    EXPECT_GT(ambos, 0);
    // Counts cells, not rows: one row with "S" on both sides adds 2.
    EXPECT_GT(realces, 1);
    EXPECT_TRUE(g->CamposMostrados().contains(QStringLiteral("AtivoDescrConta")));
    EXPECT_TRUE(g->CamposMostrados().contains(QStringLiteral("PassivoDescrConta")));
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("balance-sheet.png")).isEmpty());
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

} // namespace
