// The named font of the synthetic accounts on the demo database (offscreen): the trial balance
// opened from the menu by clicks and run, its synthetic rows drawn in bold Tahoma on light green,
// the others in the grid's own font.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "VornSMenu_U.h"

#include "CliquesMenuTeste.h"
#include "PassosUsuarioTeste.h"

#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"

#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QFont>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EstilosFonteDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite() { Abrir(QStringLiteral("estilos-fonte-demo")); }
};

// Takes the first visible parameter form among the top-level windows, or null while none is up, so
// the test can call it repeatedly until the form appears.
TnFrmPowerParam* FormVisivel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TnFrmPowerParam*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

TEST_F(EstilosFonteDemo, ContasSinteticasDoBalanceteEmTahomaNegrito)
{
    ASSERT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Consultas"), QStringLiteral("Balancete Débito Crédito Movimento")}),
              nullptr);
    TnFrmPowerParam* frm = nullptr;
    // The predicate assigns frm on each poll, so when the wait succeeds within 3 seconds the
    // pointer is already set for the steps below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool((frm = FormVisivel()) != nullptr); }, 3000));
    const int ano = QDate::currentDate().year();
    // Dates are typed as bare digits, day and month before the year: in 2025 the period is
    // 01012025 to 31032025, the first quarter of the current year.
    const QList<std::pair<QString, QString>> digitos{
        {QStringLiteral("pDataInicial"), QStringLiteral("0101%1").arg(ano)},
        {QStringLiteral("pDataFinal"), QStringLiteral("3103%1").arg(ano)},
        {QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")}};
    for (const auto& [alias, texto] : digitos) {
        auto* e = qobject_cast<QLineEdit*>(frm->Controle(alias));
        ASSERT_NE(e, nullptr) << alias.toStdString();
        VornTesteUsuario::Digitar(e, texto);
    }
    // The form must be the active window before F9 is sent to it; the wait ends the test here if
    // activation fails.
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    QTest::keyClick(frm, Qt::Key_F9);
    TnFrmModelo* resultado = nullptr;
    // The result form is polled for up to 5 seconds, since it may not exist yet when the key press
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool((resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado())) != nullptr); }, 5000));
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    abas->Sincronizar();
    ASSERT_NE(abas->Grade(0), nullptr);
    resultado->show();
    QApplication::processEvents();
    QTableView* v = abas->Grade(0)->Grade();
    QAbstractItemModel* m = v->model();
    ASSERT_GT(m->rowCount(), 0);
    int sinteticas = 0, analiticas = 0;
    for (int linha = 0; linha < m->rowCount(); ++linha) {
        const QModelIndex i = m->index(linha, 0);
        const QVariant fundo = m->data(i, Qt::BackgroundRole);
        const QVariant fonte = m->data(i, Qt::FontRole);
        SCOPED_TRACE(linha);
        // The background alone decides the kind of row: exactly RGB 192, 220, 192 counts as
        // synthetic, and any other colour, or none, as analytic.
        if (fundo.isValid() && fundo.value<QBrush>().color() == QColor(192, 220, 192)) {
            ++sinteticas;
            // An invalid variant would convert to a default QFont, so its presence is checked
            // first.
            ASSERT_TRUE(fonte.isValid());
            const QFont f = fonte.value<QFont>();
            EXPECT_EQ(f.family(), QStringLiteral("Tahoma"));
            EXPECT_TRUE(f.bold());
            EXPECT_EQ(f.pointSize(), 8);
        } else {
            ++analiticas;
            // A row may supply no font or another family; only Tahoma is refused.
            EXPECT_FALSE(fonte.isValid() && fonte.value<QFont>().family() == QStringLiteral("Tahoma"));
        }
    }
    // Both kinds must occur, otherwise one branch's checks would pass without ever running.
    EXPECT_GT(sinteticas, 0);
    EXPECT_GT(analiticas, 0);
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

} // namespace
