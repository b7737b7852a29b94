// The journal-entry consultation on the demo database with the program's own plug-ins
// (offscreen): its menu action, the desktop's consultation form over the demo year's entries
// with the composed history column, and its picture in docs/. And, over more entries than a page,
// the form a process's lookup opens: a filter box typed finds entries not yet read, a click on a
// column's title sorts them, as the database gives them.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmConGridQt_U.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class ConsultasLctoDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite()
    {
        Abrir(QStringLiteral("consultas-lcto-demo"));
        // more entries of the year than a page holds, after the demo's; four of them, all past the
        // first page, name "D'Ávila" in their complement, written in different ways
        auto h = s_con->ExecuteQuery(QStringLiteral("select min(CODIGOHISTCTB) from HISTORICOCTB"));
        ASSERT_TRUE(h->Next());
        const int historico = h->Value(0).toInt();
        const int ano = QDate::currentDate().year();
        s_con->StartTransaction(1);
        for (int i = 0; i < 2300; ++i) {
            QString complemento = QStringLiteral("LOTE %1").arg(i);
            if (i == 1200 || i == 1700 || i == 2200)
                complemento = QStringLiteral("PAGTO D'ÁVILA NF %1").arg(i);
            else if (i == 2250)
                complemento = QStringLiteral("recibo d'avila");
            const QDate d(ano, 1 + i % 12, 1 + i % 28);
            s_con->ExecuteDirect(QStringLiteral("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, "
                                                "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, CODIGOHISTCTB, COMPLHIST, DATAHORALCTOCTB, "
                                                "ORIGEMDADO) values (1, :k, 1, :d, 3, 21, :v, :h, :c, :m, 2)"),
                                 {{"k", 800000 + i}, {"d", d}, {"v", Decimal::Div(Decimal(300000 - i * 7), Decimal(100))},
                                  {"h", historico}, {"c", complemento}, {"m", QDateTime(d, QTime(9, 0))}});
        }
        s_con->Commit(1);
    }
};

// The values of a column of the rows a grid shows, top to bottom.
QStringList Coluna(QTableView* g, int coluna)
{
    QStringList r;
    for (int l = 0; l < g->model()->rowCount(); ++l)
        r << g->model()->index(l, coluna).data().toString().trimmed();
    return r;
}

TEST_F(ConsultasLctoDemo, LancamentosContabeisNoFormularioDeConsulta)
{
    ASSERT_NE(m_menu->AcaoQt(QStringLiteral("TVornDCLctoCtb")), nullptr);
    const int ano = QDate::currentDate().year();
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(ano, 1, 1));
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(ano, 12, 31));
    TnFrmConGridQt con(Nutilform::CriarFormConsulta(QStringLiteral("TVornDCLctoCtb")), m_menu.get());
    con.resize(1100, 520);
    con.show();
    // the first page is on screen before the whole selection is counted: the count waits for the
    // event loop
    auto* rotulo = con.findChild<QLabel*>(QStringLiteral("lblQuantidade"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("… registro(s)"));
    EXPECT_FALSE(VornTesteUi::SalvarTela(&con, QStringLiteral("consulta-lancamentos-contando.png")).isEmpty());
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rotulo->text().startsWith(u'…'); }, 3000));
    TnClientDataSet* c = con.Modelo()->Cursor();
    ASSERT_GT(c->RecordCount(), 0);
    EXPECT_EQ(con.Grade()->model()->rowCount(), c->RecordCount());
    c->First();
    const QString historico = c->FieldByName(QStringLiteral("HISTORICO"))->AsString();
    EXPECT_EQ(historico.size(), 300);
    EXPECT_TRUE(historico.startsWith(c->FieldByName(QStringLiteral("DESCRHISTCTB"))->AsString().trimmed()))
        << historico.trimmed().toStdString();
    EXPECT_LT(con.Modelo()->IndiceFiltro(QStringLiteral("HISTORICO")), 0);
    EXPECT_FALSE(VornTesteUi::SalvarTela(&con, QStringLiteral("consulta-lancamentos.png")).isEmpty());
    con.reject();
}

// The process that corrects the entries' type asks for a document through the entries
// consultation: F2 in its box opens the form on the first page; "d'avila" typed in the complement's
// filter box lists the four entries past that page, and a click on the amount's title puts them in
// ascending order.
TEST_F(ConsultasLctoDemo, FiltroDigitadoEOrdemPeloTituloSobreTodasAsPaginas)
{
    using namespace VornTesteUsuario;
    ClicarMenu(m_menu.get(), {QStringLiteral("Utilitários"), QStringLiteral("Lançamentos"),
                              QStringLiteral("Corrigir Tipo dos Lançamentos Contábeis")});
    Esperar();
    auto* frm = Janela<TnFrmPowerParam>();
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    int linhasAntes = -1, vezes = 0, lidas = -1;
    QString quantidade, aberta;
    QStringList complementos, valores, ordenados;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* con = dynamic_cast<TnFrmConGridQt*>(d);
        if (!con) {
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        QTimer::singleShot(0, con, [&, con] {
            ++vezes;
            con->resize(1100, 520);
            Esperar();
            QTableView* g = con->Grade();
            linhasAntes = g->model()->rowCount();
            // the count of the whole selection follows its first page's rows
            auto* rotulo = con->findChild<QLabel*>(QStringLiteral("lblQuantidade"));
            QTest::qWaitFor([&] { return !rotulo->text().startsWith(u'…'); }, 3000);
            aberta = rotulo->text();
            QLineEdit* filtro = con->FiltroDoCampo(QStringLiteral("COMPLHIST"));
            if (!filtro) {
                QTest::keyClick(g, Qt::Key_Escape);
                return;
            }
            Clicar(filtro);
            QTest::keyClicks(filtro, QStringLiteral("d'avila"));
            // the user stops typing: the box goes to the database once the typing pauses
            QTest::qWaitFor([&] { return g->model()->rowCount() != linhasAntes; }, 3000);
            Esperar();
            int cCompl = -1, cValor = -1;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                const QString t = g->model()->headerData(c, Qt::Horizontal).toString();
                if (t.startsWith(QLatin1String("Valor")))
                    cValor = c;
                else if (t.startsWith(QLatin1String("Compl")))
                    cCompl = c;
            }
            if (cCompl < 0 || cValor < 0) {
                QTest::keyClick(g, Qt::Key_Escape);
                return;
            }
            complementos = Coluna(g, cCompl);
            lidas = con->Modelo()->DataSet()->RecordCount();
            valores = Coluna(g, cValor);
            QHeaderView* titulos = g->horizontalHeader();
            Clicar(titulos->viewport(), QPoint(titulos->sectionViewportPosition(cValor) + titulos->sectionSize(cValor) / 2,
                                               titulos->height() / 2));
            Esperar();
            ordenados = Coluna(g, cValor);
            quantidade = con->findChild<QLabel*>(QStringLiteral("lblQuantidade"))->text();
            VornTesteUi::SalvarTela(con, QStringLiteral("consulta-lancamentos-filtro.png"));
            QTest::keyClick(g, Qt::Key_Escape);
        });
    });
    Pesquisar(frm->Controle(QStringLiteral("pNumDocumento")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vezes > 0 && !ordenados.isEmpty(); }, 10000)) << vezes;
    EXPECT_EQ(linhasAntes, TnDataSetProvider::PaginaPadrao);
    EXPECT_TRUE(aberta.endsWith(QLatin1String(" registro(s)"))) << aberta.toStdString();
    EXPECT_GT(aberta.section(u' ', 0, 0).toInt(), TnDataSetProvider::PaginaPadrao) << aberta.toStdString();
    EXPECT_EQ(complementos, QStringList({"PAGTO D'ÁVILA NF 1200", "PAGTO D'ÁVILA NF 1700", "PAGTO D'ÁVILA NF 2200",
                                         "recibo d'avila"}));
    EXPECT_EQ(quantidade, QStringLiteral("4 registro(s)"));
    // the database found them: the consultation read those four, not every page to look
    EXPECT_EQ(lidas, 4);
    // the amounts fall as the keys rise: the click reverses them
    EXPECT_EQ(valores, QStringList({"2.916,00", "2.881,00", "2.846,00", "2.842,50"}));
    EXPECT_EQ(ordenados, QStringList({"2.842,50", "2.846,00", "2.881,00", "2.916,00"}));
    frm->close();
    Esperar();
}

} // namespace
