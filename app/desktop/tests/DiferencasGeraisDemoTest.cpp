// The general differences check on the demo database with the program's plug-ins (offscreen): a
// debit-only entry typed on the entry screen makes its day differ; "Diferenças Gerais" run from
// its menu lists the day and its origin, and "Editar" shows the day's entries in the entry list,
// then searches again when the list is closed.
#include "ProgramaDemoTeste.h"
#include "TelaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// The year is read once, so the date typed, the date expected in the grid and the day in the
// list's title all come from the same value; Data(15, 5) gives "15/05/" followed by that year.
const int kAno = QDate::currentDate().year();
QString Data(int dia, int mes) { return QDate(kAno, mes, dia).toString(QStringLiteral("dd/MM/yyyy")); }

// Answers are queued on m_dialogos just before the step that raises the question, so moving a
// Responder call past its step leaves that question without its answer.
class DiferencasGeraisDemo : public TesteProgramaDemo
{
protected:
    DiferencasGeraisDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("diferencas-gerais-demo")); }
    void Conferir() override
    {
        // The questions asked so far are joined into the failure message, so a failed count can be
        // traced to the dialog that caused it.
        QStringList perguntas;
        for (const auto& r : m_dialogos->Transcricao())
            perguntas << r.texto;
        EXPECT_EQ(m_dialogos->Falhas(), 0) << perguntas.join(u'\n').toStdString() << "\n"
                                           << m_dialogos->Mensagens().join(u'\n').toStdString();
    }
};

TEST_F(DiferencasGeraisDemo, DiaComDiferencaAbreSeusLancamentos)
{
    // a debit without its credit, typed on the entry screen
    TnFrmCadastro* tela = VornTesteDemo::AbrirLancamentos(m_menu->menuBar());
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    const auto campo = [tela](const char* nome) { return tela->Editor(QLatin1String(nome)); };
    Clicar(BotaoDaBarra(tela, QStringLiteral("Incluir")));
    // The establishment is typed when its editor accepts input; a disabled editor is passed over
    // and the entry keeps whatever the screen put there.
    if (campo("CODIGOESTAB")->isEnabled())
        Digitar(campo("CODIGOESTAB"), QStringLiteral("1"));
    // The first element names std::pair because the list's type is deduced from it, and the other
    // braces convert to that type. CONTACTBDEB is filled and no credit account is, which leaves
    // 80,00 of debit with nothing against it.
    for (const auto& [nome, texto] : {std::pair{"DATALCTOCTB", Data(15, 5)}, {"CONTACTBDEB", QStringLiteral("3")},
                                     {"VALORLCTOCTB", QStringLiteral("80,00")}, {"CODIGOHISTCTB", QStringLiteral("1")},
                                     {"COMPLHIST", QStringLiteral("SEM CONTRAPARTIDA")}})
        Digitar(campo(nome), texto);
    Clicar(BotaoDaBarra(tela, QStringLiteral("Gravar")));
    // The complement text marks this entry, so its key can be found without reading it from the
    // screen. If "Gravar" stored nothing, max() yields null, the text is empty and the test stops
    // here with the messages shown.
    const QString chave = Nutilproduto::PegarValor(QStringLiteral("select max(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1 "
                                                                  "and COMPLHIST = 'SEM CONTRAPARTIDA'"))
                              .toString();
    ASSERT_FALSE(chave.isEmpty()) << m_dialogos->Mensagens().join(u'\n').toStdString();
    // After saving, the screen can already be on another new row; Escape leaves that insertion
    // first, so that closing meets no row in progress.
    if (tela->TextoEstado() == QStringLiteral("Inserindo"))
        QTest::keyClick(tela, Qt::Key_Escape);
    Esperar();
    m_dialogos->Responder(QStringLiteral("Não"));   // no conference of the typed entry on closing
    tela->close();
    Esperar();

    // the check, its question answered
    m_dialogos->Responder(QStringLiteral("Sim"));
    // The company goes in as a parameter value by name, so nothing has to be typed on the
    // process's form.
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPDiferencaGeral"),
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    ASSERT_NE(frm->Grades(), nullptr);
    TnFrmResultadoGrid* g = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(g, nullptr);
    QTableView* grade = g->Grade();
    // The rows are polled for up to five seconds instead of being read at once; the origin column
    // serves as the signal that the result has reached the grid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Coluna(grade, QStringLiteral("ORIGEM")).contains(QStringLiteral("Lançamentos")); }, 5000))
        << m_dialogos->Mensagens().join(u'\n').toStdString();
    // Two rows are expected: the day itself, then the origin beneath it with no date. Both show
    // 80,00, because a debit of 80,00 less a credit of zero is the whole difference.
    EXPECT_EQ(Coluna(grade, QStringLiteral("ORIGEM")), QStringList({"Lançamentos", "Origem: CB"}));
    EXPECT_EQ(Coluna(grade, QStringLiteral("DATASALDO")), QStringList({Data(15, 5), QString()}));
    EXPECT_EQ(Coluna(grade, QStringLiteral("DIFERENCA")), QStringList({"80,00", "80,00"}));

    // "Editar" on the day: its entries in the entry list, shown modally
    const auto abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    QString titulo, total;
    QStringList chaves;
    // A modal list holds up the click that opens it, so its contents have to be read from inside.
    // The zero timer fires once the dialog's own event loop runs, and having the dialog as context
    // drops the timer if the dialog is destroyed first. The lambda writes to locals of this test,
    // so it is removed as soon as the click returns.
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        QTimer::singleShot(0, d, [&, d] {
            if (auto* lista = dynamic_cast<TnFrmPowerParam*>(d)) {
                titulo = lista->windowTitle();
                if (TnFrmResultadoGrid* lg = lista->Grades() ? lista->Grades()->Grade(QStringLiteral("nDBGrid")) : nullptr)
                    chaves = Coluna(lg->Grade(), QStringLiteral("CHAVELCTOCTB"));
                if (auto* deb = lista->findChild<QLineEdit*>(QStringLiteral("pTotalDeb")))
                    total = deb->text();
            }
            // Whatever dialog appears is closed, even one of another type, so the click can
            // return; in that case titulo stays empty and the title check below fails.
            d->close();
        });
    });
    // Row 0 is the day. Row 1, the origin, has an empty date and would not identify a day to edit.
    const QModelIndex dia = grade->model()->index(0, 0);
    Clicar(grade->viewport(), grade->visualRect(dia).center());
    m_dialogos->Responder(QStringLiteral("Sim"));   // the check runs again once the list is closed
    Clicar(BotaoDaBarra(frm, QStringLiteral("Editar")));
    TnDialogosQt::SetAoExibir({});
    Nutilform::SetAbridorClasses(abridor);
    EXPECT_EQ(titulo, QStringLiteral("Lançamentos Contábeis do dia ") + Data(15, 5));
    EXPECT_TRUE(chaves.contains(chave)) << chaves.join(u',').toStdString();
    EXPECT_FALSE(total.isEmpty()) << "the totals beside the grid";
    QStringList perguntas;
    for (const auto& r : m_dialogos->Transcricao())
        perguntas << r.texto;
    // One question comes from the first run and one from the run after the list closes; a count of
    // 1 would mean that closing the list did not repeat the search.
    EXPECT_EQ(perguntas.filter(QStringLiteral("Deseja procurar os dias")).size(), 2) << perguntas.join(u'\n').toStdString();
    EXPECT_TRUE(perguntas.contains(QStringLiteral("Deseja conferir os lançamentos digitados?")));
    frm->close();
    Esperar();
}

} // namespace
