// The entry screen's status bar on the demo database, through the widgets (offscreen): opened
// from the menu, its panels show who changed the current entry and when, and where the entry
// came from; moving to another row with the keyboard shows that row's. And its grid over more
// entries than a page: the first page at once, the rest as the keyboard scrolls to the end.
#include "CliquesMenuTeste.h"
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "TelaDemoTeste.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/data/NDataSetProvider_U.h"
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

using namespace VornTesteUsuario;

void ClicarBotao(QWidget* janela, const QString& texto)
{
    QWidget* b = BotaoDaBarra(janela, texto);
    ASSERT_NE(b, nullptr) << "sem botão " << texto.toStdString();
    Clicar(b);
}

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
        // then more entries of the year than one page holds, after the demo's
        const int ano = QDate::currentDate().year();
        s_con->StartTransaction(1);
        for (int i = 0; i < 2300; ++i) {
            const QDate d(ano, 1 + i % 12, 1 + i % 28);
            s_con->ExecuteDirect(QStringLiteral("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, "
                                                "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) "
                                                "values (1, :k, 1, :d, 3, 21, :v, :h, 2)"),
                                 {{"k", 800000 + i}, {"d", d}, {"v", Decimal::Div(Decimal(1000 + i * 7), Decimal(100))},
                                  {"h", QDateTime(d, QTime(9, 0))}});
        }
        s_con->Commit(1);
    }

    // Movimentos ▸ Lançamentos Contábeis on the year typed in the movement period, then "Executar".
    TnFrmCadastro* AbrirLancamentos() { return VornTesteDemo::AbrirLancamentos(m_menu->menuBar()); }
};

TEST_F(BarraStatusDemo, PaineisDoLancamentoSeguemALinha)
{
    TnFrmCadastro* tela = AbrirLancamentos();
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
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

// The year's entries outnumber a page: the grid shows the first page, and Ctrl+End in the grid
// brings the next pages until the year's last entry, to the same count and total as the database.
TEST_F(BarraStatusDemo, GradeLeOsLancamentosPorPaginasAoRolar)
{
    const int ano = QDate::currentDate().year();
    auto c = s_con->ExecuteQuery(QStringLiteral("select count(*), sum(VALORLCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1 "
                                                "and DATALCTOCTB between :i and :f"),
                                 {{"i", QDate(ano, 1, 1)}, {"f", QDate(ano, 12, 31)}});
    ASSERT_TRUE(c->Next());
    const int total = c->Value(0).toInt();
    const Decimal soma = Decimal::FromVariant(c->Value(1)).Round(2);
    ASSERT_GT(total, 2 * TnDataSetProvider::PaginaPadrao);
    TnFrmCadastro* tela = AbrirLancamentos();
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    QTableView* grade = tela->Grade();
    QAbstractItemModel* m = grade->model();
    EXPECT_EQ(m->rowCount(), TnDataSetProvider::PaginaPadrao);
    int valor = -1;
    for (int col = 0; col < m->columnCount(); ++col)
        if (m->headerData(col, Qt::Horizontal).toString() == QLatin1String("Valor R$"))
            valor = col;
    ASSERT_GE(valor, 0);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(m->index(0, valor)).center());
    Esperar();
    for (int i = 0; i < 10 && m->rowCount() < total; ++i) {
        QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
        Esperar();
    }
    ASSERT_EQ(m->rowCount(), total);
    Decimal vista;
    for (int r = 0; r < m->rowCount(); ++r)
        vista += Decimal::Parse(m->data(m->index(r, valor)).toString()).value_or(Decimal());
    EXPECT_EQ(vista.ToString(2), soma.ToString(2));
    tela->close();
    Esperar();
}

} // namespace
