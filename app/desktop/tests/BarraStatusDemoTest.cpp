// The entry screen's status bar on the demo database, through the widgets (offscreen): opened
// from the menu, its panels show who changed the current entry and when, and where the entry
// came from; moving to another row with the keyboard shows that row's.
#include "CliquesMenuTeste.h"
#include "CliquesTelaTeste.h"
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using VornTesteDemo::ClicarBotao;
using VornTesteDemo::Digitar;
using VornTesteDemo::Esperar;
using VornTesteDemo::JanelaCadastro;

QString Painel(QWidget* tela, int i)
{
    auto* l = tela->findChild<QLabel*>(QStringLiteral("nStatusPanel%1").arg(i));
    return l && l->isVisible() ? l->text() : QStringLiteral("<sem painel %1>").arg(i);
}

class BarraStatusDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite()
    {
        Abrir(QStringLiteral("barra-status-demo"));
        // entries of the demo typed and imported by turns, at two moments
        s_con->ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET ORIGEMDADO = CASE WHEN CHAVELCTOCTB % 2 = 0 THEN 3 ELSE 2 END, "
                                            "DATAHORALCTOCTB = CASE WHEN CHAVELCTOCTB % 2 = 0 THEN :par ELSE :impar END"),
                             QVariantMap{{QStringLiteral("par"), QDateTime(QDate(2026, 3, 2), QTime(9, 15))},
                                         {QStringLiteral("impar"), QDateTime(QDate(2026, 3, 3), QTime(16, 40, 5))}});
    }
};

TEST_F(BarraStatusDemo, PaineisDoLancamentoSeguemALinha)
{
    // the movement period the entries ask for: the year typed, then "Executar"
    const int ano = QDate::currentDate().year();
    TnDialogosQt::SetAoExibir([ano](QDialog* d) {
        QTimer::singleShot(0, d, [d, ano] {
            if (auto* frm = dynamic_cast<TnFrmPowerParam*>(d)) {
                Digitar(frm->Controle(QStringLiteral("pDATALCTOCTB_MAIORIGUAL")), QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
                Digitar(frm->Controle(QStringLiteral("pDATALCTOCTB_MENORIGUAL")), QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
                ClicarBotao(frm, QStringLiteral("Executar"));
            }
            if (d->isVisible())
                d->reject();
        });
    });
    ASSERT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Movimentos"), QStringLiteral("Lançamentos Contábeis")}),
              nullptr);
    Esperar();
    TnFrmCadastro* tela = JanelaCadastro();
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    tela->resize(1400, 900);
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
    Esperar();
    auto* barra = tela->findChild<QStatusBar*>(QStringLiteral("nStatusBar"));
    ASSERT_NE(barra, nullptr);
    ASSERT_TRUE(barra->isVisible());
    EXPECT_EQ(tela->findChild<QLabel*>(QStringLiteral("nStatusPanel0"))->width(), 300);
    EXPECT_EQ(tela->findChild<QLabel*>(QStringLiteral("nStatusPanel1"))->width(), 75);

    const QStringList origens{QStringLiteral("Digitado"), QStringLiteral("Importado")};
    const QString momentoPar = QStringLiteral(" em 02/03/2026 09:15:00"), momentoImpar = QStringLiteral(" em 03/03/2026 16:40:05");
    const QString origem = Painel(tela, 1), cadastro = Painel(tela, 0);
    ASSERT_TRUE(origens.contains(origem)) << origem.toStdString();
    const bool importado = origem == QLatin1String("Importado");
    EXPECT_TRUE(cadastro.startsWith(QLatin1String("Cadastrado por "))) << cadastro.toStdString();
    EXPECT_TRUE(cadastro.endsWith(importado ? momentoPar : momentoImpar)) << cadastro.toStdString();

    // the next row with the arrow key: the other origin and moment
    QTableView* grade = tela->Grade();
    ASSERT_TRUE(grade->isVisible());
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 1)).center());
    Esperar();
    ASSERT_EQ(Painel(tela, 1), origem);
    QTest::keyClick(grade, Qt::Key_Down);
    Esperar();
    ASSERT_EQ(grade->currentIndex().row(), 1);
    EXPECT_EQ(Painel(tela, 1), importado ? QStringLiteral("Digitado") : QStringLiteral("Importado"));
    EXPECT_TRUE(Painel(tela, 0).endsWith(importado ? momentoImpar : momentoPar)) << Painel(tela, 0).toStdString();
    EXPECT_FALSE(VornTesteUi::SalvarTela(tela, QStringLiteral("lancamentos-barra-status.png")).isEmpty());
    // and back up
    QTest::keyClick(grade, Qt::Key_Up);
    Esperar();
    EXPECT_EQ(Painel(tela, 1), origem);
    EXPECT_EQ(Painel(tela, 0), cadastro);
    tela->close();
    Esperar();
}

} // namespace
