// The analytic entry editor on the demo database with the program's own plug-ins (offscreen):
// opened from its menu entry, its header parameters, its tool bar and its grid's columns, and a
// three-row transaction typed cell by cell into the grid after "Novo": the totals bar follows
// the first row, the next rows' values start as the difference, and the third row balances and
// saves it.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Types one balanced transaction into the grid as a user would, 100,00 debited to account 3 and
// 60,00 plus 40,00 credited to account 21, and follows the difference through the labels, the
// editor's parameters and the database. The steps build on each other: the new record and its date
// come before the rows, the transaction number is read after the third row, and the final deletion
// starts from rows already saved. Labels are read from the window and parameters from the process
// behind it, so the screen and its data are checked separately.
const QString kEditor = QStringLiteral("TVornDPLctoCtbAnalitico");

class LancamentoAnaliticoDemo : public TesteProgramaDemo
{
protected:
    LancamentoAnaliticoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("lancamento-analitico-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
};

TEST_F(LancamentoAnaliticoDemo, TransacaoDigitadaNoEditor)
{
    QAction* menu = m_menu->AcaoQt(kEditor);
    ASSERT_NE(menu, nullptr) << "Lançamentos Contábeis - Analítico";
    EXPECT_EQ(menu->text(), QStringLiteral("Lançamentos Contábeis - Analítico"));
    EXPECT_EQ(menu->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+A")));
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), kEditor);
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Lançamentos Contábeis - Analítico"));
    for (const char* alias : {"pTransCtb", "pCodigoEstab", "pDataLctoCtb", "pCODIGOORIGLCTOCTB", "pCODIGOLOTECTB"})
        EXPECT_NE(frm->Controle(QLatin1String(alias)), nullptr) << alias;
    QStringList botoes;
    for (QAction* a : frm->BarraFerramentas()->actions())
        if (!a->isSeparator())
            botoes << a->text();
    // Just the first ten captions are compared, so further buttons may follow them. Separators
    // were skipped above, and a bar with fewer than ten buttons gives a shorter list, which fails.
    EXPECT_EQ(botoes.mid(0, 10), (QStringList{"Novo", "Exluir", "Consulta Transação", "Salvar", "Cancelar", "Atualizar",
                                              "Primeiro", "Anterior", "Próximo", "Último"}));

    TnDMPowerParam* editor = frm->Processo();
    // The typing below goes to the widget that has the focus, so the window is made active first.
    frm->activateWindow();
    Esperar();
    Clicar(BotaoDaBarra(frm, QStringLiteral("Novo")));
    const QString data = QStringLiteral("15/01/%1").arg(QDate::currentDate().year());
    Digitar(frm->Controle(QStringLiteral("pDataLctoCtb")), data);
    QTableView* grade = nullptr;
    // Tables that are hidden or have no edit triggers are passed over. If several qualify the last
    // one found is kept, and if none does the pointer stays null for the assertion.
    for (auto* v : frm->findChildren<QTableView*>())
        if (v->isVisible() && v->editTriggers() != QAbstractItemView::NoEditTriggers)
            grade = v;
    ASSERT_NE(grade, nullptr);
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    QStringList titulos;
    // The loop runs over screen positions and maps each to its model column, so the titles come
    // out in the order the user sees, without the hidden columns.
    for (int v = 0; v < grade->horizontalHeader()->count(); ++v)
        if (const int c = grade->horizontalHeader()->logicalIndex(v); !grade->isColumnHidden(c))
            titulos << m->headerData(c, Qt::Horizontal).toString();
    QStringList esperados{"Sequencia", "Debite", "Descrição", "Credite", "Descrição", "Histórico", "Descrição", "Valor", ""};
    // The document number column depends on a parameter of the editor. When it is in use it stands
    // right after "Sequencia", at position 1, so the test holds under either setting.
    if (editor->npqPowerParam.Param(QStringLiteral("pUsaDocumento")).GetAsBoolean())
        esperados.insert(1, QStringLiteral("Número Documento"));
    EXPECT_EQ(titulos, esperados);
    // A missing or hidden label returns a marker text that equals no amount, so the comparison
    // fails with a readable message instead of following a null pointer.
    auto total = [frm](const char* rotulo) {
        auto* l = frm->findChild<QLabel*>(QLatin1String(rotulo));
        return l && l->isVisible() ? l->text() : QStringLiteral("(sem rótulo)");
    };
    EXPECT_EQ(total("lblValorDiferenca"), QStringLiteral("0,00"));
    // the value each row's value cell opens with: the difference so far
    struct Linha { const char* deb; const char* cred; const char* valor; const char* aberto; };
    // The last field is what the value cell must offer before typing: 0 with nothing entered, 100
    // after the debit, then 100 - 60 = 40. These come without decimals because they are compared
    // with the cell editor's raw text.
    const Linha linhas[] = {
        {"3", "", "100,00", "0"},
        {"", "21", "60,00", "100"},
        {"", "21", "40,00", "40"},
    };
    // each row typed cell by cell with Tab
    int linha = 0;
    for (const Linha& l : linhas) {
        QStringList visitados;
        QString valorAberto;
        // The callback waits until the last visited cell is CODIGOHISTCTB and then reads the line
        // edit in focus, before the row's own value replaces its text. If no line edit has the
        // focus, valorAberto stays empty and the comparison fails.
        DigitarLinha(grade, linha, {{QStringLiteral("CONTACTBDEB"), QString::fromUtf8(l.deb)},
                                    {QStringLiteral("CONTACTBCRED"), QString::fromUtf8(l.cred)},
                                    {QStringLiteral("CODIGOHISTCTB"), QStringLiteral("1")},
                                    {QStringLiteral("VALORLCTOCTB"), QString::fromUtf8(l.valor)}},
                     QString(), visitados, [&] {
                         // the value cell opens holding what balances the transaction
                         if (visitados.last().startsWith(QStringLiteral("CODIGOHISTCTB=")))
                             if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                                 valorAberto = e->text();
                     });
        // A fatal assertion inside a helper leaves just that helper, so it has to be looked for
        // here to stop the test. The list of visited cells shows how far the typing got.
        ASSERT_FALSE(HasFatalFailure()) << visitados.join(u' ').toStdString() << " " << m_janelas.join(u'\n').toStdString();
        EXPECT_EQ(valorAberto, QString::fromUtf8(l.aberto)) << linha;
        // The increment happens inside the test: the condition sees the row just typed, and the
        // next pass types into the following one. It must stay after the check above, which prints
        // the current row number.
        if (linha++ == 0) {
            // the debit row alone: its totals in the bar
            EXPECT_EQ(total("lblValorDebito"), QStringLiteral("100,00"));
            EXPECT_EQ(total("lblValorCredito"), QStringLiteral("0,00"));
            EXPECT_EQ(total("lblValorDiferenca"), QStringLiteral("100,00"));
        }
    }
    const qint64 transacao = editor->npqPowerParam.Param(QStringLiteral("pTransCtb")).GetAsInt64();
    EXPECT_GT(transacao, 0);
    // The count is taken from the table itself, so it shows that the rows were stored without
    // "Salvar" being clicked.
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and TRANSCTB = ?"),
                                       {transacao})
                  .toInt(),
              3);
    EXPECT_EQ(editor->npqPowerParam.Param(QStringLiteral("pDiferenca")).GetAsString(), QStringLiteral("0,00"));
    frm->resize(1200, 720);
    frm->show();
    QApplication::processEvents();
    EXPECT_EQ(total("lblValorDebito"), QStringLiteral("100,00"));
    // The two credit rows add up here, 60,00 + 40,00 = 100,00, which matches the debit and brings
    // the difference back to zero.
    EXPECT_EQ(total("lblValorCredito"), QStringLiteral("100,00"));
    EXPECT_EQ(total("lblValorDiferenca"), QStringLiteral("0,00"));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("analytic-entry.png")).isEmpty());

    // the third row's delete button takes that row alone out; "Cancelar" drops the change
    const int botao = m->columnCount() - 1;
    // The last model column has to be a button column, otherwise the click below would land on an
    // ordinary cell and delete nothing.
    ASSERT_FALSE(m->BotaoDaColuna(botao).isEmpty());
    Clicar(grade->viewport(), grade->visualRect(m->index(2, botao)).center());
    EXPECT_EQ(m->rowCount(), 2);
    // Two rows could also remain after the wrong one was removed. The second row still showing
    // 60,00 proves that the 40,00 row went, and the difference becomes 100 - 60 = 40.
    EXPECT_EQ(m->Texto(1, m->ColunaDoCampo(QStringLiteral("VALORLCTOCTB"))), QStringLiteral("60,00"));
    EXPECT_EQ(total("lblValorDiferenca"), QStringLiteral("40,00"));
    Clicar(BotaoDaBarra(frm, QStringLiteral("Cancelar")));
    // All three rows are still stored after "Cancelar", so the deletion made in the grid left no
    // trace in the database.
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and TRANSCTB = ?"),
                                       {transacao})
                  .toInt(),
              3);
    frm->close();
    QApplication::processEvents();
}

} // namespace
