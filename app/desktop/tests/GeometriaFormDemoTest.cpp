// Window geometry on the demo database with the program's own plug-ins (offscreen): the chart
// listing opened from its menu gives its description column what the window's width leaves
// as the user resizes it, and the web translator, asked for from the terms register opened by menu clicks, opens modally at the main window's size less
// a margin, centred on it.
#include "CliquesMenuTeste.h"
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QInputDialog>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class GeometriaFormDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite() { Abrir(QStringLiteral("geometria-form-demo")); }
};

TEST_F(GeometriaFormDemo, ListagemDoPlanoDaADescricaoOQueALarguraDeixa)
{
    ASSERT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Consultas"), QStringLiteral("Plano de Contas")}),
              nullptr);
    // the listing the click opened
    TnFrmPowerParam* frm = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (frm = VornTesteUsuario::Janela<TnFrmPowerParam>()) != nullptr; }, 3000));
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    auto* modelo = static_cast<TnModeloDataSet*>(grade->Grade()->model());
    const int descr = modelo->ColunaDoCampo(QStringLiteral("DescrConta"));
    ASSERT_GE(descr, 0);
    ASSERT_GT(modelo->rowCount(), 4);
    // the other columns and a margin of 75 come off the window's width
    const int outras = 10 + 40 + 100 + 120 + 75;
    for (const int largura : {900, 1300, 1000}) {
        frm->resize(largura, 600);
        QApplication::processEvents();
        EXPECT_EQ(frm->width(), largura);
        EXPECT_EQ(grade->Grade()->columnWidth(descr), largura - outras) << largura;
    }
    frm->resize(1100, 640);
    QApplication::processEvents();
    EXPECT_EQ(grade->Grade()->columnWidth(descr), 1100 - outras);
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("plano-contas-largura.png")).isEmpty());
    frm->close();
    QApplication::processEvents();
}

TEST_F(GeometriaFormDemo, TradutorModalCentradoNaJanelaPrincipal)
{
    auto abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    m_menu->resize(1400, 900);
    QApplication::processEvents();
    ASSERT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Cadastros"), QStringLiteral("Idiomas"),
                                                          QStringLiteral("Sintaxes Ortográficas")}),
              nullptr);
    TnFrmCadastro* tela = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tela = VornTesteUsuario::Janela<TnFrmCadastro>()) != nullptr; }, 3000));
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
    VornTesteUsuario::Clicar(VornTesteUsuario::BotaoDaBarra(tela, QStringLiteral("Incluir")));
    VornTesteUsuario::Digitar(tela->Editor(QStringLiteral("CODIGOIDIOMA")), QStringLiteral("1"));
    VornTesteUsuario::Digitar(tela->Editor(QStringLiteral("TERMOORIGINAL")), QStringLiteral("Receitas"));
    QSize tamanho;
    QPoint centro;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        if (auto* in = dynamic_cast<QInputDialog*>(d)) {
            QTimer::singleShot(0, d, [in] { in->reject(); });
        } else if (auto* frm = dynamic_cast<TnFrmPowerParam*>(d)) {
            QTimer::singleShot(0, d, [frm, &tamanho, &centro] {
                tamanho = frm->size();
                centro = frm->frameGeometry().center();
                frm->close();
            });
        }
    });
    // the action's key (its button may stand in the tool bar's overflow)
    QTest::keyClick(tela, Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::processEvents();
    // the main window less 250 x 300, centred on it
    EXPECT_EQ(tamanho, QSize(1400 - 250, 900 - 300));
    const QPoint principal = m_menu->frameGeometry().center();
    EXPECT_LE((centro - principal).manhattanLength(), 8) << centro.x() << "," << centro.y();
    if (QWidget* cancelar = VornTesteUsuario::BotaoDaBarra(tela, QStringLiteral("Cancelar")))
        QTest::mouseClick(cancelar, Qt::LeftButton);
    tela->close();
    QApplication::processEvents();
    Nutilform::SetAbridorClasses(abridor);
}

} // namespace
