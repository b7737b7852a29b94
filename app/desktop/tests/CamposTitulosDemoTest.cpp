// Field colours, field order and grid titles on the demo database, through the widgets
// (offscreen): the entry screen's accounts coloured by their reconciliation marks and its
// currency fields at the end of the page; the batch list sorted by a click and a Ctrl+click on
// its titles, the sorted titles yellow; a grid whose synthetic accounts are title bands.
#include "CliquesMenuTeste.h"
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TelaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParamGrid_U.h"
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
#include <QBrush>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using VornTesteDemo::ClicarBotao;
using VornTesteDemo::Esperar;
using VornTesteDemo::JanelaCadastro;

// A click on a column's title, with the keys held.
void ClicarTitulo(QTableView* grade, const QString& campo, Qt::KeyboardModifiers teclas = {})
{
    // The cast is unchecked, so the grid passed in must carry a TnModeloDataSet directly as its
    // model, not a proxy over one.
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    QHeaderView* h = grade->horizontalHeader();
    const int c = m->ColunaDoCampo(campo);
    // A failed ASSERT returns from this helper alone: the failure is recorded, no click is sent
    // and the calling test goes on.
    ASSERT_GE(c, 0) << campo.toStdString();
    // The header's viewport takes the mouse events, and sectionViewportPosition already allows for
    // horizontal scrolling. Aiming at the middle keeps the click off the section's edges, where a
    // press would start a column resize: a section at 200 that is 80 wide is clicked at x = 240.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, teclas, QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    Esperar();
}

// The colour a column's title is drawn with, near its left edge.
QColor CorDoTitulo(QTableView* grade, const QString& campo)
{
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    QHeaderView* h = grade->horizontalHeader();
    // Grabbing the viewport gives the pixels as painted, style included, which the model's
    // background role alone can't prove.
    const QImage imagem = h->viewport()->grab().toImage();
    const QPoint p(h->sectionViewportPosition(m->ColunaDoCampo(campo)) + 4, h->height() - 4);
    // The point is in logical pixels and the image in device pixels. At a ratio of 2 the point
    // (104, 20) is read at (208, 40).
    return imagem.pixelColor(p * imagem.devicePixelRatio());
}

// Thresholds leave room for the shading a style may add. Pure yellow (255, 255, 0) passes, while a
// light grey such as (240, 240, 240) fails on its blue.
bool Amarelo(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() < 120; }

// SetUpTestSuite runs once, ahead of the tests of this fixture, so they share the reconciliation
// marks, the currency and the batch option set there. A test that changed those rows would change
// them for the tests after it.
class CamposTitulosDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite()
    {
        // Goes first, since the statements below need s_con connected to the demo database.
        Abrir(QStringLiteral("campos-titulos-demo"));
        // every other entry reconciled on both sides; the demo branch keeps a functional
        // currency; the company uses batches
        s_con->ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET LCTOCONCILDEB = CASE WHEN CHAVELCTOCTB % 2 = 0 THEN '1' ELSE '0' END, "
                                            "LCTOCONCILCRED = CASE WHEN CHAVELCTOCTB % 2 = 0 THEN '2' ELSE '0' END"));
        // Inserted before the option row below, which names this currency by its code, 77.
        s_con->ExecuteDirect(QStringLiteral("INSERT INTO MOEDA (CODIGOMOEDA, NOMEMOEDA, SIGLAMOEDA) VALUES (77, 'DOLAR', 'US$')"));
        // The date is bound as a QDate parameter rather than written into the SQL, so no date
        // format has to match the database's.
        s_con->ExecuteDirect(QStringLiteral("INSERT INTO OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) "
                                            "VALUES (1, 1, :d, 77)"),
                             QVariantMap{{QStringLiteral("d"), QDate(2000, 1, 1)}});
        s_con->ExecuteDirect(QStringLiteral("UPDATE CFGEMPRESACTB SET UTILLOTE = '1' WHERE CODIGOEMPRESA = 1"));
    }
};

TEST_F(CamposTitulosDemo, ContasPelaConciliacaoEMoedaNoFimDaPagina)
{
    TnFrmCadastro* tela = VornTesteDemo::AbrirLancamentos(m_menu->menuBar());
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    auto* debito = qobject_cast<QLineEdit*>(tela->Editor(QStringLiteral("CONTACTBDEB")));
    auto* credito = qobject_cast<QLineEdit*>(tela->Editor(QStringLiteral("CONTACTBCRED")));
    ASSERT_TRUE(debito && credito);
    auto* cad = dynamic_cast<TnDMClientDataSet*>(tela->DM());
    ASSERT_NE(cad, nullptr);
    // The field object is fetched once and reads the current record, so its value follows the grid
    // as the arrow key moves down.
    TField* chave = cad->nClientDataSet->FieldByName(QStringLiteral("CHAVELCTOCTB"));

    // two rows by the arrow key: a reconciled one green and blue, the other in the text colour
    QTableView* grade = tela->Grade();
    // The click gives the grid its keyboard focus and makes row 0 current, the starting point for
    // the Down key in the loop.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 1)).center());
    Esperar();
    // Taken from the application's palette instead of a fixed black, so the check holds under a
    // style with another text colour.
    const QColor texto = QApplication::palette().color(QPalette::Text);
    for (int passo = 0; passo < 2; ++passo) {
        // The fixture marked even keys as reconciled: key 10 expects green on the debit and blue
        // on the credit, key 11 expects the plain text colour on both.
        const bool conciliado = chave->AsLargeInt() % 2 == 0;
        SCOPED_TRACE(chave->AsLargeInt());
        EXPECT_EQ(debito->palette().color(QPalette::Text), conciliado ? QColor(0, 128, 0) : texto);
        EXPECT_EQ(credito->palette().color(QPalette::Text), conciliado ? QColor(0, 0, 255) : texto);
        // Down is pressed after the first pass only. The row is asserted because, had the cursor
        // stayed put, the second pass would just repeat the first.
        if (passo == 0) {
            QTest::keyClick(grade, Qt::Key_Down);
            Esperar();
            ASSERT_EQ(grade->currentIndex().row(), 1);
        }
    }

    // the page of the fields: the row's date typed again shows the currency fields of its
    // branch, quote, foreign value and value in reais last, in that order
    auto* paginas = tela->findChild<QTabWidget*>();
    ASSERT_NE(paginas, nullptr);
    // Tab texts may hold a mnemonic mark, so "&Dados" has to match "Dados". tabText returns a
    // copy, and removing the mark leaves the tab itself as it was.
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->tabText(i).remove(u'&') == QLatin1String("Dados"))
            QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(i).center());
    Esperar();
    // The same date goes back in as eight digits without separators, 31 January 2024 as 31012024.
    // The value stays equal; the typing is what matters.
    const QDate data = cad->nClientDataSet->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate();
    VornTesteDemo::Digitar(tela->Editor(QStringLiteral("DATALCTOCTB")), data.toString(QStringLiteral("ddMMyyyy")));
    QWidget* cotacao = tela->findChild<QWidget*>(QStringLiteral("celCOTACAOMOEDA"));
    ASSERT_NE(cotacao, nullptr);
    // isVisible is true only when the ancestors are visible too, so this also proves that the page
    // holding the cell is the current one.
    ASSERT_TRUE(cotacao->isVisible());
    auto* layout = qobject_cast<QGridLayout*>(cotacao->parentWidget()->layout());
    ASSERT_NE(layout, nullptr);
    // Tuples compare by row, then column, then name, so sorting them gives the reading order of
    // the page whatever the order in which the layout holds its items: (7, 0), (7, 2), (8, 0).
    std::vector<std::tuple<int, int, QString>> celulas;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        // Spacers and nested layouts have no widget, and a hidden cell keeps its place in the
        // layout without being seen, so neither may count as a last field.
        if (!w || !w->isVisible() || !w->objectName().startsWith(QLatin1String("cel")))
            continue;
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        layout->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        celulas.emplace_back(linha, coluna, w->objectName());
    }
    std::sort(celulas.begin(), celulas.end());
    // Keeps the unsigned size() - 3 below from wrapping round, and makes sure other fields stand
    // before the three currency ones.
    ASSERT_GE(celulas.size(), 5u);
    QStringList ultimas;
    // With 12 cells this reads indexes 9, 10 and 11.
    for (size_t i = celulas.size() - 3; i < celulas.size(); ++i)
        ultimas << std::get<2>(celulas[i]);
    EXPECT_EQ(ultimas, (QStringList{"celCOTACAOMOEDA", "celVALORLCTOMOEDA", "celVALORLCTOCTB"}));
    EXPECT_FALSE(VornTesteUi::SalvarTela(tela, QStringLiteral("lancamento-conciliado-moeda.png")).isEmpty());
    // Typing the date may have put the dataset into editing. The edit is cancelled before the
    // close so that the row isn't left half changed.
    if (cad->nClientDataSet->State() != dsBrowse)
        ClicarBotao(tela, QStringLiteral("Cancelar"));
    tela->close();
    Esperar();
}

// The click on "Consultar Lote" doesn't return while the modal list is open, so the checks can't
// follow it in sequence. They run in the timer's callback, inside the list's own event loop, and
// closing the list there lets the click return.
TEST_F(CamposTitulosDemo, ListaDoLoteOrdenaPeloTituloComCtrl)
{
    ASSERT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Cadastros"), QStringLiteral("Lote de Lançamento")}),
              nullptr);
    Esperar();
    TnFrmCadastro* lotes = JanelaCadastro();
    ASSERT_NE(lotes, nullptr) << m_janelas.join(u'\n').toStdString();
    // ClicarBotao clicks only a visible button, and a tool bar too narrow for its actions hides
    // the last ones. The window is made wide enough beforehand.
    lotes->resize(1400, 700);
    lotes->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lotes));
    QTableView* linhas = lotes->Grade();
    ASSERT_GT(linhas->model()->rowCount(), 0);
    QTest::mouseClick(linhas->viewport(), Qt::LeftButton, {}, linhas->visualRect(linhas->model()->index(0, 1)).center());
    Esperar();

    // the list shows modally over the register, as the program opens it: left open, and looked
    // for while it runs
    const auto abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    // Puts the previous opener back however the test ends, a failed ASSERT included, as the one
    // set above was built on this test's m_menu.
    const auto restaurar = qScopeGuard([abridor] { Nutilform::SetAbridorClasses(abridor); });
    TnDialogosQt::SetAoExibir([](QDialog*) {});
    bool vista = false;
    QTimer procura;
    procura.setInterval(50);
    QObject::connect(&procura, &QTimer::timeout, [&vista, &procura] {
        {
            // Before the list is up there is no active modal widget. The cast of a null pointer
            // gives null, the callback returns and the next tick tries again 50 ms later.
            auto* lista = dynamic_cast<TnFrmPowerParam*>(QApplication::activeModalWidget());
            auto* grade = lista ? lista->findChild<QTableView*>(QStringLiteral("nDBGrid")) : nullptr;
            if (!grade)
                return;
            // Stopped before Esperar lets events through; a further tick would otherwise enter
            // this callback again from within itself.
            procura.stop();
            vista = true;
            lista->resize(1000, 560);
            Esperar();
            auto* m = static_cast<TnModeloDataSet*>(grade->model());
            // Reads the colour the model reports for a title. CorDoTitulo further down reads the
            // painted one, as a header could ignore the role.
            const auto fundo = [m](const char* campo) {
                return m->headerData(m->ColunaDoCampo(QLatin1String(campo)), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color();
            };
            // Titles outside the sort order are expected to keep the palette's button colour.
            const QColor amarelo(255, 255, 0), face = QApplication::palette().color(QPalette::Button);
            // a click sorts by the value alone; Ctrl+click adds the debit account after it
            ClicarTitulo(grade, QStringLiteral("VALORLCTOCTB"));
            EXPECT_EQ(fundo("VALORLCTOCTB"), amarelo);
            EXPECT_EQ(fundo("CONTACTBDEB"), face);
            ClicarTitulo(grade, QStringLiteral("CONTACTBDEB"), Qt::ControlModifier);
            for (const char* c : {"VALORLCTOCTB", "CONTACTBDEB"})
                EXPECT_EQ(fundo(c), amarelo) << c;
            for (const char* c : {"CHAVELCTOCTB", "DATALCTOCTB", "CONTACTBCRED"})
                EXPECT_EQ(fundo(c), face) << c;
            // One sorted and one unsorted title are checked on the painted header, so a header
            // painted yellow all over would fail too.
            EXPECT_TRUE(Amarelo(CorDoTitulo(grade, QStringLiteral("CONTACTBDEB"))));
            EXPECT_FALSE(Amarelo(CorDoTitulo(grade, QStringLiteral("CHAVELCTOCTB"))));
            // the rows follow: values never fall down the list
            const int valor = m->ColunaDoCampo(QStringLiteral("VALORLCTOCTB"));
            const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
            // Cells hold Brazilian text, so "1.234,50" has to be parsed with that locale to give
            // 1234.5. Comparing the texts themselves would put "10,00" before "9,00".
            const auto lido = [&](int r) { return brasil.toDouble(m->data(m->index(r, valor)).toString()); };
            // With fewer than two rows the loop below would compare nothing and pass.
            ASSERT_GT(m->rowCount(), 1);
            // Equal neighbours are accepted, since the debit account only decides between rows of
            // the same value.
            for (int r = 1; r < m->rowCount(); ++r)
                EXPECT_LE(lido(r - 1), lido(r)) << r << " " << m->data(m->index(r, valor)).toString().toStdString();
            EXPECT_FALSE(VornTesteUi::SalvarTela(lista, QStringLiteral("lote-titulos-ordenados.png")).isEmpty());
            // Ctrl+click on the value takes it out: the debit account alone is yellow
            ClicarTitulo(grade, QStringLiteral("VALORLCTOCTB"), Qt::ControlModifier);
            EXPECT_EQ(fundo("VALORLCTOCTB"), face);
            EXPECT_EQ(fundo("CONTACTBDEB"), amarelo);
            lista->close();
        }
    });
    procura.start();
    ClicarBotao(lotes, QStringLiteral("Consultar Lote"));
    // Covers the case where the list never opened: no late tick may run the callback once the
    // click has returned.
    procura.stop();
    Esperar();
    EXPECT_TRUE(vista) << m_janelas.join(u'\n').toStdString();
    lotes->close();
    Esperar();
}

// The demo chart with its synthetic accounts as title bands: classification and description
// across all columns, on light green and bold.
class TTesteDPPlanoBandas : public TnDMPowerParamGrid
{
public:
    TTesteDPPlanoBandas()
    {
        TnClientDataSet& ds = *nClientDataSet;
        // The four fields stand in the order of the columns selected in Executar, which copies
        // them by index. A change to one order needs the same change to the other.
        ds.AddField(QStringLiteral("CONTACTB"), ftLargeint);
        ds.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 30);
        ds.AddField(QStringLiteral("DESCRCONTA"), ftString, 50);
        ds.AddField(QStringLiteral("TIPOCONTA"), ftSmallint);
        ds.CreateDataSet();
        // Hidden from the grid but kept in the dataset, because the band and style handlers read
        // it to tell synthetic accounts apart.
        ds.FieldByName(QStringLiteral("TIPOCONTA"))->Visible = false;
        ds.FieldByName(QStringLiteral("CONTACTB"))->DisplayLabel = QStringLiteral("Conta");
        ds.FieldByName(QStringLiteral("CLASSIFCONTA"))->DisplayLabel = QStringLiteral("Classificação");
        ds.FieldByName(QStringLiteral("DESCRCONTA"))->DisplayLabel = QStringLiteral("Descrição");
        CaptionProcesso = QStringLiteral("Plano com grupos");
    }
    // Empties the dataset before filling it, so running the process again replaces the rows
    // instead of doubling them.
    void Executar() override
    {
        TnClientDataSet& ds = *nClientDataSet;
        ds.DisableControls();   // the grid sees the rows once, all read
        // The guard turns the controls back on even if the query throws; otherwise the grid would
        // stay cut off from the dataset.
        const auto religar = qScopeGuard([&ds] { ds.EnableControls(); });
        ds.EmptyDataSet();
        // Ordering by classification puts a synthetic account ahead of the accounts under it, as
        // "1", "1.1", "1.1.01", so that each band heads its group.
        auto cur = ConexaoHost().ExecuteQuery(QStringLiteral(
            "SELECT CONTACTB, CLASSIFCONTA, DESCRCONTA, TIPOCONTA FROM PLANOESPEC WHERE CODIGOEMPRESA = 1 ORDER BY CLASSIFCONTA"));
        while (cur->Next()) {
            ds.Append();
            for (int i = 0; i < 4; ++i)
                ds.Fields(i)->SetValue(cur->Value(i));
            ds.Post();
        }
        ds.First();
    }
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override
    {
        // Looks at the record the grid's dataset stands on, so the handlers depend on being called
        // with the dataset at the row in question. They capture this lambda by copy, as they
        // outlive the method.
        const auto sintetica = [](Nutilform::TnGrade& g) {
            return g.DataSetGrade()->FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger() == 1;
        };
        // The text is filled in for synthetic accounts only. Left untouched, it means an ordinary
        // row with its cells apart.
        grade->OnBandaTitulo = [sintetica](Nutilform::TnGrade& g, QString& texto) {
            TnClientDataSet* ds = g.DataSetGrade();
            if (sintetica(g))
                texto = ds->FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString() + QStringLiteral(" - ")
                    + ds->FieldByName(QStringLiteral("DESCRCONTA"))->AsString();
        };
        // The field argument is ignored, so the style covers the whole row and not a single
        // column.
        grade->OnEstiloCelula = [sintetica](Nutilform::TnGrade& g, TField*, TnEstilo& e) {
            if (sintetica(g))
                e.Aplicar(Nutilestilo::Estilo(true, -1, Nutilestilo::clVerdeClaro));
        };
    }
};

TEST_F(CamposTitulosDemo, BandasDeTituloAtravessamAsColunas)
{
    // Registered before CriarDMNovo, which creates the module by this name.
    Nutilform::nRegisterClass<TTesteDPPlanoBandas>(QStringLiteral("TTesteDPPlanoBandas"), Nutilform::TnTipoClasse::Processo);
    {
        // Declared before the form, which holds a plain pointer to it, so the form is destroyed
        // first. The enclosing block ends both before the class is unregistered.
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteDPPlanoBandas")));
        ASSERT_TRUE(dp);
        TnFrmPowerParam frm(dp.get());
        frm.resize(900, 600);
        frm.show();
        frm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
        // F9 on the form runs the process; the rows checked below come from that run.
        QTest::keyClick(&frm, Qt::Key_F9);
        Esperar();
        TnFrmResultadoGrid* resultado = frm.Grades()->Grade(QStringLiteral("nDBGrid"));
        ASSERT_NE(resultado, nullptr);
        QTableView* grade = resultado->Grade();
        auto* m = static_cast<TnModeloDataSet*>(grade->model());
        ASSERT_GT(m->rowCount(), 3);
        EXPECT_FALSE(VornTesteUi::SalvarTela(&frm, QStringLiteral("grade-bandas-titulo.png")).isEmpty());
        TnClientDataSet& ds = *dp->nClientDataSet;
        int bandas = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            // Records count from 1 and model rows from 0, so row 0 is compared with record 1.
            // Moving the dataset also sets the record from which the expected texts are read.
            ds.SetRecNo(r + 1);
            const bool sintetica = ds.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger() == 1;
            const QString titulo = ds.FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString() + QStringLiteral(" - ")
                + ds.FieldByName(QStringLiteral("DESCRCONTA"))->AsString();
            SCOPED_TRACE(titulo.toStdString());
            // A band spans all the model's columns, an ordinary row has a span of 1.
            EXPECT_EQ(grade->columnSpan(r, 0), sintetica ? m->columnCount() : 1);
            EXPECT_EQ(m->data(m->index(r, 0)).toString(), sintetica ? titulo : ds.Fields(0)->DisplayText());
            if (sintetica) {
                ++bandas;
                // The band's text belongs to the first cell alone; a cell it covers must be empty,
                // or its value could show through.
                EXPECT_EQ(m->data(m->index(r, 1)).toString(), QString());
                EXPECT_EQ(m->data(m->index(r, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 220, 192));
            }
        }
        // Without a synthetic account in the data the band checks above would never have run.
        EXPECT_GT(bandas, 0);
        frm.close();
    }
    Nutilform::nUnRegisterClass(QStringLiteral("TTesteDPPlanoBandas"));
}

} // namespace
