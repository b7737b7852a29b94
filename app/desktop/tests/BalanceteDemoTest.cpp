// The trial balance on the demo database with the program's own plug-ins (offscreen): opened
// from its menu entry, its parameters typed and chosen, run with F9 by month over the first
// quarter with the branches related; its result frame with one closable tab for the demo
// company, the band rows over the columns.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/framework/NDialogos_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"

#include <QApplication>
#include <QDate>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class BalanceteDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite() { Abrir(QStringLiteral("balancete-demo")); }
};

TEST_F(BalanceteDemo, BalancetePorMesComAbaDaEmpresa)
{
    const QString classe = QStringLiteral("TVornDPConsultaBalanceteMovimento");
    ClicarEntradaDoMenu(m_menu.get(), m_menu->AcaoQt(classe));
    auto* frm = Janela<TnFrmPowerParam>();
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Balancete Débito Crédito Movimento"));
    const int ano = QDate::currentDate().year();
    const QList<std::pair<QString, QString>> valores{
        {QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
        {QStringLiteral("pDataInicial"), QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("pDataFinal"), QDate(ano, 3, 31).toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("pQuebrarMovPeriodo"), QStringLiteral("1")},
        {QStringLiteral("pRelacionarEstab"), QStringLiteral("2")}};
    for (const auto& [alias, valor] : valores)
        InformarParametro(frm, alias, valor);
    ExecutarComF9(frm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(frm->FormResultado() != nullptr); }, 10000));
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
    ASSERT_NE(resultado, nullptr) << "result frame not built";
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    abas->Sincronizar();
    EXPECT_TRUE(abas->Abas()->tabsClosable());
    ASSERT_EQ(abas->Abas()->count(), 1);
    EXPECT_TRUE(abas->Abas()->tabText(0).startsWith(QStringLiteral("Empresa 1"))) << abas->Abas()->tabText(0).toStdString();
    ASSERT_NE(abas->Grade(0), nullptr);
    EXPECT_GT(abas->Grade(0)->Grade()->model()->rowCount(), 0);
    resultado->resize(1280, 640);
    resultado->show();
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("trial-balance.png")).isEmpty());
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

} // namespace
