// The chart of accounts' screens on the demo database with the program's own plug-ins
// (offscreen): the chart listing opened from its menu action (unfolded, synthetic accounts in
// red, Ctrl with the keypad minus down to the groups, a double click unfolding a group), the
// standard-plan lookup in its own consultation form, the account's detail pages with the
// subaccount natures' lookup, and the statement and group-plan lookups.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/NFrmConGridPlanos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Plays the user on the chart-of-accounts screens with clicks and key events, then checks both
// sides of each grid: the model gives what is painted, the client data set behind it gives the
// rows and the current record. Where a screen opens a modal dialog, the test first installs a
// display callback that notes what the dialog shows and queues a zero timer to work it and close
// it, since the opening call returns only after that. Expected values come from the demo data,
// either counted by SQL over the shared connection or written out as account numbers. The steps
// inside a test build on each other, so their order matters.
class PlanoContasDemo : public TesteProgramaDemo
{
protected:
    // gtest calls this once before the first test of the class, so the tests share whatever is
    // opened here; a change one test leaves in the database is seen by those that run after it.
    static void SetUpTestSuite() { Abrir(QStringLiteral("plano-contas-demo")); }
    // Finds the column by data set field name, so a test does not depend on the order of the
    // grid's columns. The cast is unchecked: the grid's model has to be a TnModeloDataSet.
    static QVariant Papel(TnFrmResultadoGrid* g, int linha, const QString& campo, int papel)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        return m->data(m->index(linha, m->ColunaDoCampo(campo)), papel);
    }
    // "account:control" of the listing's rows, in order.
    static QStringList Linhas(TnDMPowerParam* dp)
    {
        // Walks the data set itself rather than the grid. "Controle" is "+" on a folded row, "-"
        // on an unfolded one and empty on an analytic account, which gives "1:+", "1:-" and "3:".
        // The account is read as a float and cut to an integer so that it prints without decimals.
        // An empty data set gives an empty list.
        QStringList l;
        TnClientDataSet* ds = dp->nClientDataSet.get();
        // The walk moves the current record, and the tests go on to send keys that act on it, so
        // the position is kept here and put back after the loop.
        const int atual = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next())
            l << QString::number(qint64(ds->FieldByName(QStringLiteral("ContaCtb"))->AsFloat())) + QLatin1Char(':')
                    + ds->FieldByName(QStringLiteral("Controle"))->AsString();
        ds->SetRecNo(atual);
        return l;
    }
    // Delivers the key straight to the widget, and the handlers have run by the time it returns.
    // The modifier is passed as given because the keypad flag is what tells the keypad's minus and
    // plus from those of the main keyboard. The events may live on the stack since sendEvent,
    // unlike postEvent, does not take ownership.
    static void Teclar(QWidget* w, int tecla, Qt::KeyboardModifiers mod)
    {
        QKeyEvent press(QEvent::KeyPress, tecla, mod);
        QKeyEvent release(QEvent::KeyRelease, tecla, mod);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
};


TEST_F(PlanoContasDemo, ListagemDoMenuDobraPeloTecladoEDesdobraPeloDuploClique)
{
    const QString classe = QStringLiteral("TVornDPListaPlanoConta");
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), classe);
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    TnDMPowerParam* dp = frm->Processo();
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    frm->resize(900, 620);
    QApplication::processEvents();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Consulta do Plano de Contas"));
    // The listing has no separate result form: its rows are in the "nDBGrid" grid inside the
    // process form itself, so that is the grid used from here on.
    EXPECT_EQ(frm->FormResultado(), nullptr);

    // the selected company's whole chart, unfolded
    auto cursor = s_con->ExecuteQuery(QStringLiteral("select count(*) from PLANOESPEC where CODIGOEMPRESA = 1"));
    ASSERT_TRUE(cursor->Next());
    const int contas = cursor->Value(0).toInt();
    // There must be more accounts than the four groups expected after folding, or the fold to four
    // rows further down would prove nothing.
    ASSERT_GT(contas, 4);
    EXPECT_EQ(grade->Grade()->model()->rowCount(), contas);
    QStringList linhas = Linhas(dp);
    EXPECT_EQ(linhas.size(), contas);
    // A ":+" would mark a folded row. With none present and as many rows as the table has
    // accounts, the chart is fully unfolded.
    EXPECT_EQ(linhas.filter(QStringLiteral(":+")).size(), 0) << linhas.join(' ').toStdString();
    EXPECT_EQ(linhas.first(), QStringLiteral("1:-"));
    // synthetic accounts red, analytic ones in the default colour (account 1 and cash account 3)
    const QColor vermelho(255, 0, 0);
    const QString descr = QStringLiteral("DescrConta");
    EXPECT_EQ(Papel(grade, 0, descr, Qt::ForegroundRole).value<QBrush>().color(), vermelho);
    EXPECT_EQ(Papel(grade, 0, QStringLiteral("ContaCtb"), Qt::ForegroundRole).value<QBrush>().color(), vermelho);
    // Pins row 2 to account 3, with no fold mark, before the colour checks below use that row
    // number as an analytic account.
    ASSERT_EQ(linhas.value(2), QStringLiteral("3:"));
    // An analytic row supplies no foreground at all, which leaves the colour to the view. The text
    // read from the same cell on the next line shows that the missing brush is not just the result
    // of asking for a cell that does not exist.
    EXPECT_FALSE(Papel(grade, 2, descr, Qt::ForegroundRole).isValid());
    EXPECT_EQ(Papel(grade, 2, descr, Qt::DisplayRole).toString(), QStringLiteral("1.1.01  .  CAIXA"));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("plano-contas-consulta.png")).isEmpty());

    // Ctrl with the keypad minus: only the groups, folded
    QTableView* tabela = grade->Grade();
    Clicar(tabela->viewport(), tabela->visualRect(tabela->model()->index(0, 0)).center());
    Teclar(tabela, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QApplication::processEvents();
    linhas = Linhas(dp);
    EXPECT_EQ(linhas, QStringList({"1:+", "10:+", "20:+", "30:+"}));
    EXPECT_EQ(tabela->model()->rowCount(), 4);
    // a double click on a "+" row unfolds it one level, its synthetic subordinates folded
    VornTesteDemo::DuploClique(tabela, 0);
    QApplication::processEvents();
    EXPECT_EQ(Linhas(dp), QStringList({"1:-", "2:+", "10:+", "20:+", "30:+"}));
    EXPECT_EQ(tabela->model()->rowCount(), 5);
    // The double click must leave account 1 as the current record, because the keypad minus that
    // follows is sent to the table with no new click. Linhas restores the position, so this reads
    // what the double click left.
    EXPECT_EQ(qint64(dp->nClientDataSet->FieldByName(QStringLiteral("ContaCtb"))->AsFloat()), 1);
    // the keypad minus (no Ctrl) folds it again; Ctrl with the keypad plus shows the whole chart
    Teclar(tabela, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(Linhas(dp), QStringList({"1:+", "10:+", "20:+", "30:+"}));
    Teclar(tabela, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Linhas(dp).size(), contas);
    // Enter asks for a text and goes to the first row holding it; F3 goes on with it
    m_dialogos->ResponderTexto(QStringLiteral("2.2"));
    QTest::keyClick(tabela, Qt::Key_Return);
    // The field object reads whichever record is current, so the same pointer gives 13 after the
    // first search and 14 after F3 has moved on.
    TField* conta = dp->nClientDataSet->FieldByName(QStringLiteral("ContaCtb"));
    EXPECT_EQ(qint64(conta->AsFloat()), 13);
    QTest::keyClick(tabela, Qt::Key_F3);
    EXPECT_EQ(qint64(conta->AsFloat()), 14);
    // Records count from 1 and view rows from 0, so record 5 would be row 4. This checks that the
    // search moved the grid's cursor along with the data set.
    EXPECT_EQ(tabela->currentIndex().row(), dp->nClientDataSet->RecNo() - 1);
    frm->close();
    QApplication::processEvents();
}

// A caller picking an analytic account: the listing filtered by classification, shown modally;
// Ctrl+Enter on a synthetic row is refused, on an analytic one it confirms and closes.
TEST_F(PlanoContasDemo, ListagemParaEscolherUmaContaAnalitica)
{
    // The class opener is a global setting. The previous one is kept and handed back at the end of
    // the test, so that later tests do not run with this one.
    auto anterior = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPListaPlanoConta")));
    ASSERT_NE(dp, nullptr);
    // Only the first element spells out std::pair; the list's type is deduced from it and the bare
    // braces convert to that type. The parameters have to be in place before Executar, which
    // builds the listing from them.
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, {"pTipoFiltro", "2"}, {"pClassifConta", "2"},
                                        {"pTipoSelecao", "2"}})
        dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetAsString(QString::fromLatin1(valor));
    dp->Executar();
    // Before any choice the result parameter holds a single blank, so the "12" found at the end
    // can only have come from the confirmation.
    ASSERT_EQ(dp->npqPowerParam.Param(QStringLiteral("pContaCtbResult")).GetAsString(), QStringLiteral(" "));
    QStringList linhas, botoes;
    // Serves two kinds of window. The listing gets the scripted user below; anything else, such as
    // the refusal message, has its text noted and is dismissed on the next turn of the event loop,
    // which lets the interrupted key press carry on.
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* frm = dynamic_cast<TnFrmPowerParam*>(d);
        if (!frm) {
            auto* box = dynamic_cast<QMessageBox*>(d);
            m_janelas << (box ? box->text() : d->windowTitle());
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        // The work is queued because it needs the dialog's own event loop running. The pointers d
        // and frm are copied, as they are gone once the callback returns; the test's own variables
        // can be taken by reference because ShowFormModal does not return before the dialog
        // closes.
        QTimer::singleShot(0, d, [&, d, frm] {
            linhas = Linhas(frm->Processo());
            for (QAction* a : frm->findChildren<QAction*>())
                if (!a->text().isEmpty())
                    botoes << a->text() + QLatin1Char('[') + QKeySequence::listToString(a->shortcuts()) + QLatin1Char(']');
            QTableView* tabela = frm->Grades()->Grade(QStringLiteral("nDBGrid"))->Grade();
            // The expression must match the whole entry, so "10" finds "10:-" but not "110:-".
            // Linhas keeps the grid's order, so the position is also the row: account 10 is row 0
            // and account 12 is row 2. An absent account gives -1.
            auto linhaDe = [&](const QString& conta) { return int(linhas.indexOf(QRegularExpression(conta + QStringLiteral(":.*")))); };
            // the row clicked, then Ctrl+Return; after the refusal's message, the next row
            const auto escolher = [tabela, frm](int linha) {
                // the click into the window makes it the active one again
                frm->activateWindow();
                QTest::qWaitForWindowActive(frm);
                const QModelIndex celula = tabela->model()->index(linha, 0);
                tabela->scrollTo(celula);
                Clicar(tabela->viewport(), tabela->visualRect(celula).center());
                QTest::keyClick(tabela, Qt::Key_Return, Qt::ControlModifier);
            };
            escolher(linhaDe(QStringLiteral("10")));
            escolher(linhaDe(QStringLiteral("12")));
            QApplication::processEvents();
            // If the confirmation did not close the listing, it is rejected here, so that
            // ShowFormModal returns and the test fails on its result instead of waiting forever.
            if (d->isVisible())
                d->reject();
        });
    });
    EXPECT_TRUE(Nutilform::ShowFormModal(dp.get()));
    EXPECT_EQ(linhas, QStringList({"10:-", "11:-", "12:", "13:-", "14:", "15:"}));
    // the host's "Enter" answers the main keyboard's key too
    EXPECT_TRUE(botoes.contains(QStringLiteral("Confirmar[Ctrl+Enter; Ctrl+Return]"))) << botoes.join(", ").toStdString();
    // The exact list also shows that no other message appeared: one refusal for account 10 and
    // none for account 12.
    EXPECT_EQ(m_janelas, QStringList({"Selecione uma conta contábil do tipo Analítica!"}));
    EXPECT_EQ(dp->npqPowerParam.Param(QStringLiteral("pContaCtbResult")).GetAsString(), QStringLiteral("12"));
    Nutilform::SetAbridorClasses(anterior);
}

TEST_F(PlanoContasDemo, ConsultaDoPlanoPadraoAbreEmSeuFormulario)
{
    // the demo's standard chart: 1 ATIVO, 1.1 ATIVO CIRCULANTE, 1.1.02 BANCOS CONTA MOVIMENTO (account 3), ...
    auto total = s_con->ExecuteQuery(QStringLiteral("select count(*) from PLANOPADRAO where CODIGOPADRAO = 1"));
    ASSERT_TRUE(total->Next());
    const int contas = total->Value(0).toInt();
    total.reset();
    auto* cfg = dynamic_cast<TnFrmCadastro*>(m_menu->AbrirClasse(QStringLiteral("TVornDMCfgPlanoPadrao")));
    ASSERT_NE(cfg, nullptr) << m_janelas.join(u'\n').toStdString();
    QString forma, titulo, campoClassif, campoTipo, caixa, tipoCaixa, tipoAtivo;
    QStringList cabecalhos;
    // These start at values the checks at the end reject: -1 rows, synthetic not bold, analytic
    // bold. If the lookup never opens, the test fails rather than passing on defaults.
    int linhas = -1;
    bool sinteticaNegrito = false, analiticaNegrito = true;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* con = dynamic_cast<TnFrmConGridQt*>(d);
        if (!con) {
            m_janelas << d->windowTitle();
            if (auto* box = dynamic_cast<QMessageBox*>(d))
                m_janelas << box->text();
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        forma = con->Modelo()->ClassName();
        titulo = con->windowTitle();
        if (auto* planos = dynamic_cast<TnFrmConGridPlanos*>(con->Modelo())) {
            campoClassif = planos->CampoClassif();
            campoTipo = planos->CampoTipo();
        }
        QAbstractItemModel* m = con->Grade()->model();
        linhas = m->rowCount();
        for (int i = 0; i < m->columnCount(); ++i)
            cabecalhos << m->headerData(i, Qt::Horizontal).toString();
        // What needs no layout was read above at once; the rest waits for the dialog's event loop.
        // This step must end with the reject, or the PesquisarCampo call that opened the lookup
        // would not return.
        QTimer::singleShot(0, con, [&, con] {
            con->resize(760, 420);
            QApplication::processEvents();
            QAbstractItemModel* mm = con->Grade()->model();
            // Row 0 is the synthetic "1 ATIVO" and row 2 the analytic account 3, so the two fonts
            // can be compared without looking the rows up.
            sinteticaNegrito = mm->index(0, 0).data(Qt::FontRole).value<QFont>().bold();
            analiticaNegrito = mm->index(2, 0).data(Qt::FontRole).value<QFont>().bold();
            for (con->Cursor()->First(); !con->Cursor()->Eof(); con->Cursor()->Next())
                if (con->Cursor()->FieldByName(QStringLiteral("CONTACTB"))->AsInteger() == 3) {
                    // DisplayText is the value as formatted for the user, with the classification
                    // placed before the description, and not the stored one. The variable holds
                    // account 3, which in the standard chart is the bank account, not cash.
                    caixa = con->Cursor()->FieldByName(QStringLiteral("DESCRCONTA"))->DisplayText();
                    tipoCaixa = con->Cursor()->FieldByName(QStringLiteral("TIPOCONTA"))->DisplayText();
                } else if (con->Cursor()->FieldByName(QStringLiteral("CONTACTB"))->AsInteger() == 1) {
                    tipoAtivo = con->Cursor()->FieldByName(QStringLiteral("TIPOCONTA"))->DisplayText();
                }
            EXPECT_FALSE(VornTesteUi::SalvarTela(con, QStringLiteral("consulta-plano-padrao.png")).isEmpty());
            con->reject();
        });
    });
    cfg->PesquisarCampo(QStringLiteral("CLASSIFCLIENTE"));
    EXPECT_EQ(forma, QStringLiteral("TVornFCPlanoPadrao"));
    EXPECT_EQ(titulo, QStringLiteral("Plano de Contas Padrão"));
    EXPECT_EQ(campoClassif, QStringLiteral("CLASSIFCONTA"));
    EXPECT_EQ(campoTipo, QStringLiteral("TIPOCONTA"));
    EXPECT_EQ(linhas, contas);
    EXPECT_TRUE(sinteticaNegrito);
    EXPECT_FALSE(analiticaNegrito);
    EXPECT_EQ(caixa, QStringLiteral("1.1.02     BANCOS CONTA MOVIMENTO"));
    // "S/A" shows "S" for a synthetic account and a blank for an analytic one; the
    // classification is in the description, its own column hidden
    EXPECT_EQ(tipoAtivo, QStringLiteral("S"));
    EXPECT_EQ(tipoCaixa.trimmed(), QString());
    EXPECT_TRUE(cabecalhos.contains(QStringLiteral("S/A"))) << cabecalhos.join(", ").toStdString();
    EXPECT_FALSE(cabecalhos.contains(QStringLiteral("Classificação"))) << cabecalhos.join(", ").toStdString();
    cfg->close();
    QApplication::processEvents();
}

TEST_F(PlanoContasDemo, PaginasDaContaENaturezasDasSubcontas)
{
    ClicarEntradaDoMenu(m_menu.get(), m_menu->AcaoQt(QStringLiteral("TVornDMPlanoEspec")));
    auto* plano = Janela<TnFrmCadastro>();
    ASSERT_NE(plano, nullptr) << m_janelas.join(u'\n').toStdString();
    QStringList abas;
    for (int i = 0; i < plano->Paginas()->count(); ++i)
        abas << plano->Paginas()->tabText(i);
    for (const char* p : {"Orientações (&5)", "Idiomas (7)", "Subcontas Correlatas (&10)"})
        EXPECT_TRUE(abas.contains(QString::fromUtf8(p))) << p << ": " << abas.join(", ").toStdString();
    // the cash account's orientation text on its page
    // the cash account's row clicked in the grid
    auto* mContas = static_cast<TnModeloDataSet*>(plano->Grade()->model());
    // Stays -1 when no row carries account 3, which the assertion after the loop turns into a
    // failure before the index is used to build a cell.
    int caixa = -1;
    for (int r = 0; r < mContas->rowCount(); ++r)
        if (mContas->Texto(r, mContas->ColunaDoCampo(QStringLiteral("CONTACTB"))).trimmed() == QStringLiteral("3"))
            caixa = r;
    ASSERT_GE(caixa, 0);
    const QModelIndex celulaCaixa = mContas->index(caixa, mContas->ColunaDoCampo(QStringLiteral("CONTACTB")));
    plano->Grade()->scrollTo(celulaCaixa);
    Clicar(plano->Grade()->viewport(), plano->Grade()->visualRect(celulaCaixa).center());
    // The click must have moved the register's current record to account 3, because the detail
    // pages examined next show the records of the current account.
    ASSERT_EQ(plano->Cadastro()->nClientDataSet->FieldByName(QStringLiteral("CONTACTB"))->AsInteger(), 3);
    TnFrmCadastro* subcontas = nullptr;
    TnFrmCadastro* orientacoes = nullptr;
    // The detail registers are picked by class name, so the order of the pages does not matter; a
    // page that is missing leaves its pointer null for the assertions below.
    for (TnFrmCadastro* d : plano->Detalhes()) {
        const QString c = d->Cadastro()->ClassName();
        if (c == QLatin1String("TVornDMPlanoEspecSubConta"))
            subcontas = d;
        if (c == QLatin1String("TVornDMPlanoEspecDescr"))
            orientacoes = d;
    }
    ASSERT_NE(orientacoes, nullptr);
    EXPECT_EQ(orientacoes->Cadastro()->nClientDataSet->RecordCount(), 1);
    EXPECT_FALSE(orientacoes->Cadastro()->nClientDataSet->FieldByName(QStringLiteral("DESCRCOMPLCONTA"))->AsString().isEmpty());
    // the subaccount's nature looked up in the published table
    ASSERT_NE(subcontas, nullptr);
    QString titulo, goodwill;
    int naturezas = -1;
    // The lookup's rows are read inside the callback itself, as nothing has to be clicked there,
    // and whatever dialog appears is then closed. It must be installed before Pesquisar, which
    // opens the lookup.
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* con = dynamic_cast<TnFrmConGridQt*>(d);
        m_janelas << d->windowTitle();
        if (auto* box = dynamic_cast<QMessageBox*>(d))
            m_janelas << box->text();
        if (con) {
            titulo = con->windowTitle();
            naturezas = con->Grade()->model()->rowCount();
            for (con->Cursor()->First(); !con->Cursor()->Eof(); con->Cursor()->Next())
                if (con->Cursor()->FieldByName(QStringLiteral("NATUREZA"))->AsString() == QLatin1String("10"))
                    goodwill = con->Cursor()->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        }
        QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    // The page is found by its caption, including the "&" that marks the access key, and brought
    // forward with a click on its tab, so that its toolbar and editor are on screen for the clicks
    // that follow.
    for (int i = 0; i < plano->Paginas()->count(); ++i)
        if (plano->Paginas()->tabText(i) == QStringLiteral("Subcontas Correlatas (&10)"))
            Clicar(plano->Paginas()->tabBar(), plano->Paginas()->tabBar()->tabRect(i).center());
    Clicar(BotaoDaBarra(subcontas, QStringLiteral("Incluir")));
    Pesquisar(subcontas->Editor(QStringLiteral("NATUREZA")));
    EXPECT_EQ(titulo, QStringLiteral("Natureza Subcontas Correlatas"));
    EXPECT_EQ(naturezas, 25);
    EXPECT_EQ(goodwill, QStringLiteral("Subconta Goodwill"));
    // "Incluir" started a new record only to reach the editor. It is cancelled so that the
    // register is back in browse state before the form closes and nothing is stored.
    if (subcontas->Cadastro()->nClientDataSet->State() != dsBrowse)
        Clicar(BotaoDaBarra(subcontas, QStringLiteral("Cancelar")));
    EXPECT_EQ(subcontas->Cadastro()->nClientDataSet->State(), dsBrowse);
    plano->close();
    QApplication::processEvents();
}

// The lookups the chart library carries for other libraries' registers, each in its form.
TEST_F(PlanoContasDemo, ConsultasDeDemonstracoesEPlanosDeGrupo)
{
    struct Caso { const char* classe; const char* titulo; const char* coluna; const char* caption; };
    const Caso casos[] = {
        {"TVornDCCfgDRE", "Configuração Demonstração Contábil", "DESCRDRE", "Descrição"},
        {"TVornDCDRE", "Plano Demonstrações Contábeis", "DESCRCONTADRE", "Classificação / Descrição"},
        {"TVornDCPlanoGrupoEmpresaCfg", "Plano de Contas por Grupo de Empresas - Holding", "MASCCLASSIFPLANO",
         "Máscara Classificação"},
        {"TVornDCPlanoGrupoEmpresaContas", "Contas do Plano de Contas por Grupo de Empresas", "TIPOCONTA", "S/A"},
        {"TVornDCCalcPlanoEspec", "Contas Calculadas Plano Específico", "CONTACTBCALC", "Conta Específica - Cálculo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        // Shown with show() rather than run modally, so no display callback is needed and the
        // checks follow directly. The dialog lives on the stack and is destroyed before the next
        // case begins.
        TnFrmConGridQt dlg(Nutilform::CriarFormConsulta(QString::fromLatin1(c.classe)), m_menu.get());
        dlg.show();
        QApplication::processEvents();
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.titulo));
        QAbstractItemModel* m = dlg.Grade()->model();
        QStringList cabecalhos;
        for (int i = 0; i < m->columnCount(); ++i)
            cabecalhos << m->headerData(i, Qt::Horizontal).toString();
        EXPECT_TRUE(cabecalhos.contains(QString::fromUtf8(c.caption))) << cabecalhos.join(", ").toStdString();
        // The warnings are filtered by the class name, so a case fails only on those that mention
        // its own class and not on ones left by another form.
        EXPECT_TRUE(Nutilform::AvisosFormConsulta().filter(QString::fromLatin1(c.classe)).isEmpty());
        dlg.reject();
    }
}

} // namespace
