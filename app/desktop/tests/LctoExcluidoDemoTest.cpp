// The deleted entries on the demo database with the program's plug-ins (offscreen): an entry
// typed and deleted on the entry screen is listed by "Lançamentos Contábeis Excluídos", ticked
// in its grid and brought back by "Restaurar Selecionados" from the tool button's menu (the
// picture of docs/).
#include "ProgramaDemoTeste.h"
#include "TelaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/product/Nutilproduto_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QDate>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Follows a single entry of 345,67 from typing through deletion to restoration and watches it move
// between LCTOCTB and LCTOCTBEXCLUIDO. Its key, read from the database after saving, identifies it
// on the entry screen and in both tables, while its text finds it in the query's grid. The order
// is fixed, since the query can list the entry once it has been deleted. The year is taken once at
// start-up, so the typed date and the searched period agree even if the run crosses into a new
// year.
const int kAno = QDate::currentDate().year();
// The arguments are day and then month, the reverse of what QDate takes after the year: Data(14,
// 4) gives 14/04 of the current year.
QString Data(int dia, int mes) { return QDate(kAno, mes, dia).toString(QStringLiteral("dd/MM/yyyy")); }

QString Sql(const char* sql, const QVariantList& valores = {})
{
    // A null result becomes an empty string, which the test relies on to notice that no entry was
    // saved.
    return Nutilproduto::PegarValor(QString::fromUtf8(sql), valores).toString();
}

class LctoExcluidoDemo : public TesteProgramaDemo
{
protected:
    LctoExcluidoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("lcto-excluido-demo")); }
    // Windows collected in m_janelas are printed when an assertion fails but are not required to
    // be absent here.
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }

    // The row of the view whose column `campo` shows `texto` (-1 when none).
    static int Linha(QTableView* v, const QString& campo, const QString& texto)
    {
        // The cast is unchecked, so the view passed in must have a TnModeloDataSet as its model.
        auto* m = static_cast<TnModeloDataSet*>(v->model());
        const int c = m->ColunaDoCampo(campo);
        // The cell needs only to contain the text, and the first such row is returned, so callers
        // pass a text that singles out their row.
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->Texto(l, c).contains(texto))
                return l;
        return -1;
    }
};

TEST_F(LctoExcluidoDemo, LancamentoExcluidoNaTelaVoltaPelaConsulta)
{
    // typed and deleted on the entry screen
    TnFrmCadastro* tela = VornTesteDemo::AbrirLancamentos(m_menu->menuBar());
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    const auto campo = [tela](const char* nome) { return tela->Editor(QLatin1String(nome)); };
    Clicar(BotaoDaBarra(tela, QStringLiteral("Incluir")));
    ASSERT_EQ(tela->TextoEstado(), QStringLiteral("Inserindo"));
    // The establishment is typed only when its editor accepts input; a disabled one keeps the
    // value it already has.
    if (campo("CODIGOESTAB")->isEnabled())
        Digitar(campo("CODIGOESTAB"), QStringLiteral("1"));
    // Spelling out std::pair in the first element gives the list its element type, to which the
    // other braces then convert. The fields are typed in the order listed.
    for (const auto& [nome, texto] : {std::pair{"DATALCTOCTB", Data(14, 4)}, {"CONTACTBDEB", QStringLiteral("3")},
                                     {"CONTACTBCRED", QStringLiteral("21")}, {"VALORLCTOCTB", QStringLiteral("345,67")},
                                     {"CODIGOHISTCTB", QStringLiteral("1")}, {"COMPLHIST", QStringLiteral("DEVOLUCAO ENGANO")}})
        Digitar(campo(nome), texto);
    Clicar(BotaoDaBarra(tela, QStringLiteral("Gravar")));
    // Taking the highest key picks the newest entry with this text. If saving was refused the
    // result is empty, and the next assertion prints the dialog messages that may tell why.
    const QString chave = Sql("select max(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1 and COMPLHIST = 'DEVOLUCAO ENGANO'");
    ASSERT_FALSE(chave.isEmpty()) << m_dialogos->Mensagens().join(u'\n').toStdString();
    // When the screen is still inserting after the save, Escape leaves that record so that the
    // grid can be used to select the stored one.
    if (tela->TextoEstado() == QStringLiteral("Inserindo"))
        QTest::keyClick(tela, Qt::Key_Escape);
    Esperar();
    QTableView* lctos = tela->Grade();
    const int linha = Linha(lctos, QStringLiteral("CHAVELCTOCTB"), chave);
    ASSERT_GE(linha, 0) << chave.toStdString();
    const QModelIndex celula = lctos->model()->index(linha, 0);
    // The rectangle of a cell outside the visible area does not lie within the viewport, so the
    // row is scrolled into view before its centre is clicked.
    lctos->scrollTo(celula);
    Clicar(lctos->viewport(), lctos->visualRect(celula).center());
    // the other entries of its transaction stay; the row's own deletion confirmed
    m_dialogos->Responder(QStringLiteral("Não"));
    // Both answers are prepared before the click, in the order in which the questions come up.
    m_dialogos->Responder(QStringLiteral("Sim"));
    Clicar(BotaoDaBarra(tela, QStringLiteral("Excluir")));
    ASSERT_EQ(Sql("select count(*) from LCTOCTB where CHAVELCTOCTB = ?", {chave}).toInt(), 0);
    ASSERT_EQ(Sql("select count(*) from LCTOCTBEXCLUIDO where CHAVELCTOCTB = ?", {chave}).toInt(), 1);
    tela->close();
    Esperar();

    // listed by the query of deleted entries
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPConsultaLctoExcluido"),
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                          {QStringLiteral("pDataInicial"), Data(1, 1)},
                                          {QStringLiteral("pDataFinal"), Data(31, 12)}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle().toStdString(), "Consulta dos Lançamentos Contábeis Excluídos");
    frm->resize(1400, 800);
    Esperar();
    ASSERT_NE(frm->Grades(), nullptr);
    TnFrmResultadoGrid* g = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(g, nullptr);
    QTableView* grade = g->Grade();
    // The row is polled for up to five seconds, so the grid may fill after the process call has
    // returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Linha(grade, QStringLiteral("HISTORICO"), QStringLiteral("DEVOLUCAO ENGANO")) >= 0; }, 5000))
        << m_dialogos->Mensagens().join(u'\n').toStdString();
    const int excluido = Linha(grade, QStringLiteral("HISTORICO"), QStringLiteral("DEVOLUCAO ENGANO"));
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    // The grid shows the key with thousands separators, so the dots are taken out before
    // comparing: 1.234 becomes 1234.
    EXPECT_EQ(m->Texto(excluido, m->ColunaDoCampo(QStringLiteral("CHAVELCTOCTB"))).remove(u'.'), chave);

    // ticked in the grid
    DigitarNaCelula(grade, m->index(excluido, m->ColunaDoCampo(QStringLiteral("SELECIONADO"))), QStringLiteral("Sim"));
    EXPECT_EQ(m->Texto(excluido, m->ColunaDoCampo(QStringLiteral("SELECIONADO"))), QStringLiteral("Sim"));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("deleted-entries.png")).isEmpty());

    // "Restaurar Selecionados" from the menu of the tool button, which runs its own event loop
    auto* botao = qobject_cast<QToolButton*>(BotaoDaBarra(frm, QStringLiteral("Restaurar/Excluir Lançamentos")));
    ASSERT_NE(botao, nullptr);
    ASSERT_NE(botao->menu(), nullptr);
    bool escolhido = false;
    // This has to be queued before the click, which does not return while the menu's loop runs. A
    // zero timer can fire before the menu has appeared, so it waits up to two seconds for it.
    // Capturing locals by reference works because they outlive that loop.
    QTimer::singleShot(0, frm, [&] {
        QMenu* menu = botao->menu();
        if (!QTest::qWaitFor([&] { return menu->isVisible(); }, 2000))
            return;
        QAction* restaurar = VornTesteUi::ItemDoMenu(menu->actions(), QStringLiteral("Restaurar Selecionados"));
        if (restaurar) {
            const QPoint centro = menu->actionGeometry(restaurar).center();
            QTest::mouseMove(menu, centro);
            QTest::mouseClick(menu, Qt::LeftButton, {}, centro);
            // The flag records that the item was found and clicked, which separates a menu problem
            // from a failed restoration in the checks below.
            escolhido = true;
        }
        // A menu left open would keep its event loop running and the click that opened it would
        // never return.
        if (menu->isVisible())
            menu->close();
    });
    // The click lands four pixels from the right edge at half height, where a split tool button
    // has its menu arrow; its main area would trigger the button's own action instead.
    QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(botao->width() - 4, botao->height() / 2));
    Esperar();
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(Sql("select count(*) from LCTOCTBEXCLUIDO where CHAVELCTOCTB = ?", {chave}).toInt(), 0);
    // The restored entry is looked up by text and value rather than by its old key, so the check
    // does not depend on the key being kept.
    EXPECT_EQ(Sql("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and COMPLHIST = 'DEVOLUCAO ENGANO' "
                  "and VALORLCTOCTB = 345.67"),
              QStringLiteral("1"));
    // Linha returns -1 when no row matches, so a negative result means the entry is gone from the
    // list without the query being run again by the test.
    EXPECT_LT(Linha(grade, QStringLiteral("HISTORICO"), QStringLiteral("DEVOLUCAO ENGANO")), 0) << "the restored row leaves the grid";
    frm->close();
    Esperar();
}

} // namespace
