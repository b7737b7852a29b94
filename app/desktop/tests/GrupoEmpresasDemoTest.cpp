// The company group register on the demo database with the program's own plug-ins
// (offscreen): opened from its menu entry, the demo group in its grid and its companies on
// the detail page; the consolidated balances' process from its menu.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Drives two screens through the demo menu and checks what the user would see. The fixture's suite
// setup names the demo session, and both tests use the menu and the recorded window list the base
// class supplies. The register test opens a window and inspects its grid and its single detail
// form. The process test fills in parameters, runs three times and follows one result window as
// its tabs change, so its steps depend on each other and must stay in order.
class GrupoEmpresasDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite() { Abrir(QStringLiteral("grupo-empresas-demo")); }
};


TEST_F(GrupoEmpresasDemo, CadastroDoGrupoComAsEmpresasNoDetalhe)
{
    const QString classe = QStringLiteral("TVornDMRelacaoEmpConsolidadas");
    ClicarEntradaDoMenu(m_menu.get(), m_menu->AcaoQt(classe));
    // A null window ends the test here, because the lines below dereference it; the failure
    // message lists the windows recorded so far, to show what opened instead.
    auto* cad = Janela<TnFrmCadastro>();
    ASSERT_NE(cad, nullptr) << m_janelas.join(u'\n').toStdString();
    cad->resize(900, 560);
    cad->show();
    QApplication::processEvents();
    EXPECT_EQ(cad->windowTitle(), QStringLiteral("Grupo Empresarial"));
    EXPECT_EQ(cad->Grade()->model()->rowCount(), 1);
    // The size is asserted, not just expected, since front() on an empty detail list would be
    // undefined.
    ASSERT_EQ(cad->Detalhes().size(), 1u);
    TnFrmCadastro* empresas = cad->Detalhes().front();
    EXPECT_EQ(empresas->Cadastro()->ClassName(), QStringLiteral("TVornDMRelacaoEmpConsolidadasDet"));
    EXPECT_EQ(empresas->Grade()->model()->rowCount(), 1);
    // The tab is found by its caption rather than by a fixed index, and the click goes to the
    // centre of its rectangle on the tab bar, as a mouse user would do it.
    for (int p = 0; p < cad->Paginas()->count(); ++p)
        if (cad->Paginas()->tabText(p).contains(QStringLiteral("Relação das Empresas")))
            Clicar(cad->Paginas()->tabBar(), cad->Paginas()->tabBar()->tabRect(p).center());
    EXPECT_FALSE(VornTesteUi::SalvarTela(cad, QStringLiteral("grupo-empresarial.png")).isEmpty());
    cad->close();
    QApplication::processEvents();
}

TEST_F(GrupoEmpresasDemo, SaldosDoPlanoConsolidadoPeloMenu)
{
    const QString classe = QStringLiteral("TVornDPGerarSaldoPlanoConsolidado");
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), classe);
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    frm->resize(900, 560);
    frm->show();
    QApplication::processEvents();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Gerar Saldos Contábeis Plano Consolidado"));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("saldo-plano-consolidado-parametros.png")).isEmpty());

    // the demo group for the year, detailed: the group's tab, then the demo company's
    const int ano = QDate::currentDate().year();
    // Pairs of parameter name and typed text, entered in this order. The period follows the
    // current year, so a run in 2025 types 01/01/2025 and 31/12/2025.
    const QList<std::pair<QString, QString>> valores{
        {QStringLiteral("pGrupoEmpresarial"), QStringLiteral("1")},
        {QStringLiteral("pDataInicial"), QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("pDataFinal"), QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("pTipoAgruparData"), QStringLiteral("2")},
        {QStringLiteral("pDetalharPorEmpresa"), QStringLiteral("1")}};
    for (const auto& [alias, valor] : valores)
        InformarParametro(frm, alias, valor);
    ExecutarComF9(frm);
    // The run is followed by polling for up to 10 seconds until the form has a result window;
    // stopping on a timeout keeps the cast below off a missing one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(frm->FormResultado() != nullptr); }, 10000));
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
    ASSERT_NE(resultado, nullptr);
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    EXPECT_TRUE(abas->Abas()->tabsClosable());
    QStringList captions;
    for (int i = 0; i < abas->Abas()->count(); ++i)
        captions << abas->Abas()->tabText(i);
    // The comparison covers number, order and text together: with the detail parameter at 1, index
    // 0 must be the group and index 1 the company.
    EXPECT_EQ(captions, (QStringList{"Empresa 0", "Empresa 1"}));
    resultado->resize(1100, 620);
    resultado->show();
    QApplication::processEvents();
    for (int i = 0; i < abas->Abas()->count(); ++i) {
        // Each tab must have its own grid with at least one row; the streamed index tells which
        // tab failed.
        ASSERT_NE(abas->Grade(i), nullptr);
        EXPECT_GT(abas->Grade(i)->Grade()->model()->rowCount(), 0) << i;
    }
    // a second run without detail keeps the window and shows the group alone
    InformarParametro(frm, QStringLiteral("pDetalharPorEmpresa"), QStringLiteral("0"));
    ClicarExecutar(frm);
    // The result window already exists from the first run, so waiting for it would succeed at
    // once. The tab count is polled instead, with Sincronizar called before each reading: the
    // count must drop from 2 to 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool((abas->Sincronizar(), abas->Abas()->count() == 1)); }, 10000));
    // The same pointer proves the window was reused, which also keeps the abas pointer taken after
    // the first run usable here.
    EXPECT_EQ(frm->FormResultado(), resultado);
    EXPECT_EQ(abas->Abas()->tabText(0), QStringLiteral("Empresa 0"));
    // Turning the detail back on must bring the count from 1 to 2 in the same window, so the
    // picture below shows both tabs.
    InformarParametro(frm, QStringLiteral("pDetalharPorEmpresa"), QStringLiteral("1"));
    ClicarExecutar(frm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool((abas->Sincronizar(), abas->Abas()->count() == 2)); }, 10000));
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("saldo-plano-consolidado.png")).isEmpty());
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

} // namespace
