// Languages, the web translator and the document-service notices on the desktop forms over the
// demo database (offscreen), each opened from its menu entry: the term grid marks a typed row in
// green, saves and reloads; the term register's translate key opens the translator modally and
// the answer typed there becomes the row's translation; the notices viewer lists a loopback fake
// service's notices with the status colours; the demo standard plan's language grid opens on its tab
// "Idiomas" with one column per language and marks a typed row in green. Pictures:
// docs/idiomas-termos.png, docs/avisos-documentos.png, docs/idiomas-plano.png.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParamTab_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/ServidorHTTPFalso.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QApplication>
#include <QBrush>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Exercises translation grids, the term register and the notices viewer through real windows, then
// checks cell roles, change flags and stored values. One database connection is opened for the
// whole suite, so rows saved by one test remain for the next, while the menu, dialog service and
// class opener are replaced for each test and put back afterwards. Papel reads what the grid model
// would paint, and Esperar keeps events flowing while a condition is pending. Tests that type into
// a grid check the colour and flag before saving or cancelling, then check both again along with
// the database.
class IdiomasAvisosDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_con = VornTesteDemo::AbrirProgramaDemo(QStringLiteral("idiomas-demo")); }
    static void TearDownTestSuite() { VornTesteDemo::FecharProgramaDemo(s_con); }
    void SetUp() override
    {
        // The previous dialog service is kept so that TearDown can put it back; the Qt one is in
        // place before the menu is shown.
        m_anteriores = SetDialogos(std::make_shared<TnDialogosQt>());
        SelecaoAtual().Limpar();
        Nutilselecao::SelecionarEmpresa(*s_con, 1, 1);
        m_menu = VornTesteDemo::MostrarMenu();
        // The opener receives a raw pointer to the menu, so the menu has to exist first and must
        // outlive the opener's use.
        m_abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    }
    void TearDown() override
    {
        // a question left by a failed step is answered no
        TnDialogosQt::SetAoExibir([](QDialog* d) { QTimer::singleShot(0, d, [d] { d->reject(); }); });
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_menu.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
                w->close();
        // The earlier opener returns before the menu is destroyed, so the one holding the raw menu
        // pointer is no longer installed by then. The reject hook stays until the remaining events
        // have run.
        Nutilform::SetAbridorClasses(m_abridor);
        m_menu.reset();
        QApplication::processEvents();
        TnDialogosQt::SetAoExibir({});
        SetDialogos(m_anteriores);
    }
    // Reads one cell's role straight from the model, finding the column by field name so that
    // column order doesn't matter. The static cast requires the grid to be showing a
    // TnModeloDataSet.
    static QVariant Papel(TnFrmResultadoGrid* g, int linha, const QString& campo, int papel)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        return m->data(m->index(linha, m->ColunaDoCampo(campo)), papel);
    }
    // Polls the condition while handling events in slices of up to 20 ms, until it holds or ms has
    // passed. It is evaluated once more at the end, so a change made in the last slice still
    // counts; the condition must therefore bear repeated calls.
    static bool Esperar(const std::function<bool()>& pronto, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!pronto() && t.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return pronto();
    }
    static TnDMConexao* s_con;
    std::shared_ptr<IDialogos> m_anteriores;
    std::unique_ptr<TVornSMenu> m_menu;
    std::shared_ptr<Nutilform::ITnAbridorClasses> m_abridor;
};

TnDMConexao* IdiomasAvisosDemo::s_con = nullptr;

TEST_F(IdiomasAvisosDemo, GradeDeTermosMarcaEmVerdeGravaERecarrega)
{
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPConfigurarIdiomaSintaxeOrtografica"));
    ASSERT_NE(frm, nullptr);
    auto* dp = dynamic_cast<TnDMPowerParamTab*>(frm->Processo());
    ASSERT_NE(dp, nullptr);
    frm->resize(1100, 520);
    ExecutarComF9(frm);
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    auto* modelo = static_cast<TnModeloDataSet*>(grade->Grade()->model());
    ASSERT_EQ(modelo->rowCount(), 5);   // the demo's terms
    // "Passivo" gets its French translation typed in its cell
    int linha = -1;
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->Texto(i, modelo->ColunaDoCampo(QStringLiteral("TERMOORIGINAL"))) == QStringLiteral("Passivo"))
            linha = i;
    ASSERT_GE(linha, 0);
    DigitarNaCelula(grade->Grade(), modelo->index(linha, modelo->ColunaDoCampo(QStringLiteral("IDIOMA3"))), QStringLiteral("Passif"));
    const QColor verde(192, 220, 192);
    EXPECT_EQ(Papel(grade, linha, QStringLiteral("TERMOORIGINAL"), Qt::BackgroundRole).value<QBrush>().color(), verde);
    // The marking must be limited to the typed row, so a different one is checked: row 1 if the
    // term is in row 0, otherwise row 0.
    EXPECT_FALSE(Papel(grade, linha == 0 ? 1 : 0, QStringLiteral("TERMOORIGINAL"), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(dp->TeveAlteracao());
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("idiomas-termos.png")).isEmpty());
    Clicar(BotaoDaBarra(frm, QStringLiteral("Salvar")));
    // Reads the table itself, so the check doesn't rest on the text still held in the grid: column
    // IDIOMA3 must have become a row with language code 3.
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select TERMOTRADUZIDO from IDIOMAORTOGRAFIA where CODIGOIDIOMA = 3 "
                                                      "and TERMOORIGINAL = 'Passivo'")).toString(),
              QStringLiteral("Passif"));
    EXPECT_FALSE(dp->TeveAlteracao());
    // Saving must clear the mark along with the change flag, so every row is checked, the edited
    // one included.
    for (int i = 0; i < modelo->rowCount(); ++i)
        EXPECT_FALSE(Papel(grade, i, QStringLiteral("TERMOORIGINAL"), Qt::BackgroundRole).isValid()) << i;
}

TEST_F(IdiomasAvisosDemo, IdiomasDoPlanoPadraoNaAbaIdiomas)
{
    // The lowest existing plan code is looked up instead of being fixed in the test, then passed
    // as the process's key parameter.
    const QString plano = Nutilproduto::PegarValor(QStringLiteral("select min(CODIGOPADRAO) from PLANOPADRAO")).toString();
    TnFrmPowerParam* frm =
        RodarProcesso(m_menu.get(), QStringLiteral("TVornDPConfigurarIdiomaPlanoPadrao"), {{QStringLiteral("pCodigoChave"), plano}});
    ASSERT_NE(frm, nullptr);
    auto* dp = dynamic_cast<TnDMPowerParamTab*>(frm->Processo());
    ASSERT_NE(dp, nullptr);
    frm->resize(1100, 560);
    auto* abas = frm->findChild<QTabWidget*>(QStringLiteral("nPageControlGrades"));
    ASSERT_NE(abas, nullptr);
    ASSERT_EQ(abas->count(), 1);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("Idiomas"));
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    auto* modelo = static_cast<TnModeloDataSet*>(grade->Grade()->model());
    ASSERT_GT(modelo->rowCount(), 0);
    // the account, then one column per registered language
    QStringList titulos;
    // Hidden columns are still in the model, so they are skipped; only the captions the user sees
    // are compared, in order.
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (!grade->Grade()->isColumnHidden(c))
            titulos << modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Conta"), QStringLiteral("Inglês"), QStringLiteral("Espanhol"),
                                    QStringLiteral("Francês")}));
    DigitarNaCelula(grade->Grade(), modelo->index(0, modelo->ColunaDoCampo(QStringLiteral("IDIOMA1"))), QStringLiteral("Assets"));
    // In this grid the mark is the text colour of the account description, not the cell background
    // used in the term grid.
    EXPECT_EQ(Papel(grade, 0, QStringLiteral("DESCRCONTA"), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
    EXPECT_TRUE(dp->TeveAlteracao());
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("idiomas-plano.png")).isEmpty());
    // left unsaved
    Clicar(BotaoDaBarra(frm, QStringLiteral("Cancelar")));
    EXPECT_FALSE(dp->TeveAlteracao());
    // After cancelling, either no colour at all or a colour other than the marking green is
    // accepted.
    EXPECT_FALSE(Papel(grade, 0, QStringLiteral("DESCRCONTA"), Qt::ForegroundRole).isValid()
                 && Papel(grade, 0, QStringLiteral("DESCRCONTA"), Qt::ForegroundRole).value<QBrush>().color() == QColor(0, 128, 0));
    // Counts the whole table, so it shows that cancelling wrote nothing only as long as no other
    // test in the suite saves a plan translation.
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from PLANOPADRAOIDIOMA")).toInt(), 0);
}

TEST_F(IdiomasAvisosDemo, CadastroDeTermosTraduzPeloTradutorModal)
{
    ClicarEntradaDoMenu(m_menu.get(), m_menu->AcaoQt(QStringLiteral("TVornDMIdiomaOrtografia")));
    auto* tela = Janela<TnFrmCadastro>();
    ASSERT_NE(tela, nullptr);
    tela->activateWindow();
    // The shortcut sent further down is meant for the active window, so the test waits for
    // activation before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
    Clicar(BotaoDaBarra(tela, QStringLiteral("Incluir")));
    Digitar(tela->Editor(QStringLiteral("CODIGOIDIOMA")), QStringLiteral("1"));
    Digitar(tela->Editor(QStringLiteral("TERMOORIGINAL")), QStringLiteral("Despesas Administrativas"));
    QString pedido;
    bool tradutorVisto = false;
    // the translator window: run from its tool bar; its input box: the user's translation typed; then closed
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        if (auto* in = dynamic_cast<QInputDialog*>(d)) {
            QTimer::singleShot(0, d, [in, &pedido] {
                pedido = in->labelText();
                auto* texto = in->findChild<QLineEdit*>();
                // A failed assertion here leaves only this lambda, not the test; the checks after
                // the key press still run.
                ASSERT_NE(texto, nullptr);
                QTest::keyClicks(texto, QStringLiteral("Administrative expenses"));
                QTest::keyClick(texto, Qt::Key_Return);
            });
        } else if (auto* frm = dynamic_cast<TnFrmPowerParam*>(d)) {
            tradutorVisto = true;
            QTimer::singleShot(0, d, [frm] {
                ClicarExecutar(frm);
                auto* dm = static_cast<TnDMPowerParam*>(frm->DM());
                // Waits up to 5 seconds for the translated term to arrive in the parameter. The
                // window is closed whatever the outcome, since otherwise the modal call would
                // never return to the test.
                Esperar([dm] { return !dm->npqPowerParam.Param(QStringLiteral("pTermoTraduzido")).GetAsString().isEmpty(); });
                frm->close();
            });
        }
    });
    // the action's key (its button may stand in the tool bar's overflow)
    QTest::keyClick(tela, Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(tradutorVisto);
    // The request shows that the row's values reached the translator: language code 1 became
    // "Inglês (en)" and the original term follows after a blank line.
    EXPECT_EQ(pedido, QStringLiteral("Traduza de Português (pt) para Inglês (en):\n\nDespesas Administrativas"));
    auto* traduzido = qobject_cast<QLineEdit*>(tela->Editor(QStringLiteral("TERMOTRADUZIDO")));
    ASSERT_NE(traduzido, nullptr);
    EXPECT_EQ(traduzido->text(), QStringLiteral("Administrative expenses"));
    Clicar(BotaoDaBarra(tela, QStringLiteral("Gravar")));
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select TERMOTRADUZIDO from IDIOMAORTOGRAFIA where CODIGOIDIOMA = 1 "
                                                      "and TERMOORIGINAL = 'Despesas Administrativas'")).toString(),
              QStringLiteral("Administrative expenses"));
    // the next new row the insertion form offers is left
    if (QWidget* cancelar = BotaoDaBarra(tela, QStringLiteral("Cancelar")); cancelar && cancelar->isEnabled())
        Clicar(cancelar);
}

TEST_F(IdiomasAvisosDemo, VisualizadorDeAvisosComAsCoresDoStatus)
{
    VornTestKit::ServidorHTTPFalso falso;
    {
        // The service address is written to the program's settings and synced before the viewer is
        // created, so that the run goes to the local fake server.
        auto ini = Nutilarquivo::CriarINIPrograma();
        ini->setValue(QStringLiteral("Vek/URLBase"), falso.Base());
        ini->sync();
    }
    qputenv("VORN_VEK_TOKEN", "tok-tela-123");
    // The canned answer has group 100 with three notices, then group 1 with one. Those 3 + 1 make
    // the four rows expected below, and listing group 1 last lets the test see that the grid sorts
    // by group.
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/api/v2/dados/avisos"),
               VornTestKit::RespostaFalsa(200, R"([{"grupoDados":100,"data":[{"data":{"results":[)"
                                               R"({"id":1501,"versao":"1","dataDocumento":"2026-03-02","dataPostagem":"2026-03-03","tipoDocumento":0,"modeloDocFiscal":55,"status":1},)"
                                               R"({"id":1502,"versao":"1","dataDocumento":"2026-03-04","dataPostagem":"2026-03-05","tipoDocumento":1,"modeloDocFiscal":55,"status":3},)"
                                               R"({"id":1503,"versao":"2","dataDocumento":"2026-03-06","dataPostagem":"2026-03-06","tipoDocumento":1,"modeloDocFiscal":57,"status":4}]}}]},)"
                                               R"({"grupoDados":1,"data":[{"data":{"results":[)"
                                               R"({"id":1510,"versao":"1","dataDocumento":"2026-03-01","dataPostagem":"2026-03-01","tipoDocumento":0,"modeloDocFiscal":0,"status":2}]}}]}])"));
    // no menu item and hidden parameters: the host opens the viewer by its class, sets them and
    // runs it, as the program's caller does
    std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TnVekDPVisualizaAvisos")));
    ASSERT_TRUE(dp);
    for (auto [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, std::pair{"pCodigoEstab", "1"},
                                std::pair{"pDataInicial", "01/03/2026"}, std::pair{"pDataFinal", "31/03/2026"}})
        dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(QString::fromLatin1(valor));
    // The form works on the process object through a raw pointer. Being declared after dp, it is
    // destroyed first, so the pointer stays valid for the form's whole life.
    TnFrmPowerParam tela(dp.get());
    TnFrmPowerParam* frm = &tela;
    dp->Executar();
    frm->resize(1100, 720);
    frm->show();
    QApplication::processEvents();
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->Grade()->model()->rowCount(), 4);
    // The notices are shown in the form's own grid, so no separate result window may appear.
    EXPECT_EQ(frm->FormResultado(), nullptr);
    // rows by group and id: 1510 (in progress), 1501 new, 1502 pending, 1503 imported
    const QString status = QStringLiteral("status");
    // Statuses by row are 2, 1, 3 and 4: the first has no background, then come green, gold and
    // blue.
    EXPECT_FALSE(Papel(grade, 0, status, Qt::BackgroundRole).isValid());
    EXPECT_EQ(Papel(grade, 1, status, Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 128, 0));
    EXPECT_EQ(Papel(grade, 2, status, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 215, 0));
    EXPECT_EQ(Papel(grade, 3, status, Qt::BackgroundRole).value<QBrush>().color(), QColor(51, 153, 255));
    // The cell shows a word in place of the stored number: notice 1502 has status 3 and reads
    // "Pendente".
    EXPECT_EQ(Papel(grade, 2, status, Qt::DisplayRole).toString(), QStringLiteral("Pendente"));
    // The colour belongs to the status cell alone; the id cell of the green row stays unpainted.
    EXPECT_FALSE(Papel(grade, 1, QStringLiteral("id"), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("avisos-documentos.png")).isEmpty());
    // The environment is shared by the whole process, so the variable is removed before other
    // tests run.
    qunsetenv("VORN_VEK_TOKEN");
}

} // namespace
