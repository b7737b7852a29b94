// The conference of typed entries on the demo database with the program's own plug-ins
// (offscreen): two entries typed on the entry screen opened from its menu, the screen closed and
// "Sim" answered to the conference question; the conference lists exactly those entries on its
// tabs "Resumo" and "Lançamentos" (the pictures of docs/).
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class ConferenciaDemo : public TesteProgramaDemo
{
protected:
    // The dialogs are scripted under the failing policy, and Conferir requires their failure count
    // to be 0, so a question the test expects needs its answer given through Responder beforehand.
    ConferenciaDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("conferencia-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }
};

// The entries are typed and saved first, and their keys read back from the database. The hook and
// the "Sim" are then put in place, and only after that is the screen closed, because the question
// and the conference both come up during that close.
TEST_F(ConferenciaDemo, DigitadosNaTelaDeLancamentosConferidosAoFechar)
{
    const int ano = QDate::currentDate().year();
    for (const char* g : {"gDATALCTOCTB_MAIORIGUAL", "gDATALCTOCTB_MENORIGUAL"})
        SetExternalVar(QLatin1String(g), QDate(ano, g[13] == 'A' ? 1 : 12, g[13] == 'A' ? 1 : 31).toString("dd/MM/yyyy"));
    // The selection spans the current year, so the entries typed below with the date of 31 January
    // fall inside it.
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(ano, 1, 1));
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(ano, 12, 31));
    // The previous opener is kept to be put back once the screen is closed.
    const auto abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    ClicarEntradaDoMenu(m_menu.get(), m_menu->AcaoQt(QStringLiteral("TVornDMLctoCtb")));
    auto* lctos = Janela<TnFrmCadastro>();
    ASSERT_NE(lctos, nullptr) << m_janelas.join(u'\n').toStdString();
    lctos->resize(1280, 800);
    QApplication::processEvents();
    const QString data = QDate(ano, 1, 31).toString(QStringLiteral("dd/MM/yyyy"));
    // Clicked once for both entries: after a save the form starts the next blank row by itself.
    Clicar(BotaoDaBarra(lctos, QStringLiteral("Incluir")));
    for (const auto& [complemento, valor] : {std::pair{"CONFERENCIA DE CAIXA", "250,00"}, std::pair{"CONFERENCIA DE BANCO", "75,40"}}) {
        // Both entries debit account 3 and credit account 4, which is why the summary must show
        // two accounts. The first pair fixes the element type of the list, so the texts after it
        // have to be QString.
        for (const auto& [campo, texto] : {std::pair{"DATALCTOCTB", data}, {"CONTACTBDEB", QStringLiteral("3")},
                                          {"CONTACTBCRED", QStringLiteral("4")}, {"CODIGOHISTCTB", QStringLiteral("1")},
                                          {"COMPLHIST", QString::fromLatin1(complemento)}, {"VALORLCTOCTB", QString::fromLatin1(valor)}}) {
            SCOPED_TRACE(campo);
            Digitar(lctos->Editor(QLatin1String(campo)), texto);
        }
        Clicar(BotaoDaBarra(lctos, QStringLiteral("Gravar")));
    }
    QStringList digitados;
    // The keys are found by the prefix the two complements share and sorted, which gives the order
    // the conference's list is compared with.
    auto c = s_con->ExecuteQuery(QStringLiteral("select CHAVELCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 and COMPLHIST like "
                                                "'CONFERENCIA DE %' order by CHAVELCTOCTB"));
    while (c->Next())
        digitados << c->Value(0).toString();
    // Must hold before digitados[0] and digitados[1] are used at the end.
    ASSERT_EQ(digitados.size(), 2) << m_janelas.join(u'\n').toStdString();

    QStringList listados, totais;
    QString lancamentos, diferenca;
    bool mostrada = false;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* frm = dynamic_cast<TnFrmPowerParam*>(d);
        // Reading and clicking wait until the dialog's event loop is running; the hook itself only
        // schedules them. The results go into the test's own variables, which outlive the dialog.
        QTimer::singleShot(0, d, [&, d, frm] {
            if (frm) {
                mostrada = true;
                d->resize(1280, 860);
                QApplication::processEvents();
                // The dataset has one row for each side of an entry, so a key is expected twice.
                // NaLinha runs the reading with the dataset on the given row.
                TnClientDataSet& lados = *frm->Processo()->nClientDataSet;
                for (int r = 0; r < lados.RecordCount(); ++r)
                    lados.NaLinha(r, [&] { listados << lados.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsString(); });
                lancamentos = frm->Processo()->npqPowerParam.Param(QStringLiteral("pTotalLcto")).GetAsString();
                diferenca = frm->Processo()->npqPowerParam.Param(QStringLiteral("pDiferenca")).GetAsString();
                // The count is added only if the grid is found, so a missing grid leaves the list
                // short and the comparison at the end fails.
                if (TnFrmResultadoGrid* g = frm->Grades()->Grade(QStringLiteral("nDBGridResumo")))
                    totais << QString::number(g->Grade()->model()->rowCount());
                auto* paginas = frm->findChild<QTabWidget*>(QStringLiteral("nPageControlGrades"));
                if (paginas) {
                    EXPECT_FALSE(VornTesteUi::SalvarTela(d, QStringLiteral("conferencia-resumo.png")).isEmpty());
                    // The second tab is brought forward before its grid is clicked and the picture
                    // taken.
                    Clicar(paginas->tabBar(), paginas->tabBar()->tabRect(1).center());
                    if (TnFrmResultadoGrid* g = frm->Grades()->Grade(QStringLiteral("nDBGrid"))) {
                        totais << QString::number(g->Grade()->model()->rowCount());
                        const QModelIndex celula = g->Grade()->model()->index(0, 0);
                        Clicar(g->Grade()->viewport(), g->Grade()->visualRect(celula).center());
                    }
                    EXPECT_FALSE(VornTesteUi::SalvarTela(d, QStringLiteral("conferencia-lancamentos.png")).isEmpty());
                }
            }
            // Runs for any dialog, the conference or another, since the screen's close can't
            // return while one is open.
            d->close();
        });
    });
    // Queued before the close, which asks the question and needs the answer at once.
    m_dialogos->Responder(QStringLiteral("Sim"));
    // the blank row the insertion form starts after the last one is dropped, then the screen closed
    Clicar(BotaoDaBarra(lctos, QStringLiteral("Cancelar")));
    // Returns only when the question has been answered and the conference closed, so the captured
    // values are complete from here on.
    lctos->close();
    QApplication::processEvents();
    // The hook holds references to this test's locals and must not stay installed after they are
    // gone.
    TnDialogosQt::SetAoExibir({});
    Nutilform::SetAbridorClasses(abridor);
    for (const char* g : {"gDATALCTOCTB_MAIORIGUAL", "gDATALCTOCTB_MENORIGUAL"})
        SetExternalVar(QLatin1String(g), QString());

    // Gathered so that a failure shows which dialogs came up instead of the conference.
    QStringList dialogos;
    for (const auto& r : m_dialogos->Transcricao())
        dialogos << r.texto;
    dialogos << m_dialogos->Mensagens();
    ASSERT_TRUE(mostrada) << m_janelas.join(u'\n').toStdString() << " | " << dialogos.join(u'\n').toStdString();
    // Keeps front() below from being called on an empty transcript.
    ASSERT_FALSE(m_dialogos->Transcricao().empty());
    EXPECT_EQ(m_dialogos->Transcricao().front().texto, QStringLiteral("Deseja conferir os lançamentos digitados?"));
    // each typed entry on its two sides, nothing else
    EXPECT_EQ(listados, QStringList({digitados[0], digitados[0], digitados[1], digitados[1]}));
    EXPECT_EQ(lancamentos, QStringLiteral("2"));
    // The entries add up to 250,00 + 75,40 = 325,40 on the debit side and the same on the credit
    // side, which leaves no difference.
    EXPECT_EQ(diferenca, QStringLiteral("0,00"));
    EXPECT_EQ(totais, QStringList({"2", "4"})) << "two accounts on the summary, four sides on the entries' tab";
}

} // namespace
