// Field editors beyond their type on the demo database, through the widgets (offscreen): a grid
// register whose account column is a linked edit (the code, its lookup button and the account's
// description as one control), a button inside the hash field's editor that stores the digest of
// the file chosen, the complement's editor showing its history's description, a small grid with
// its sums in a top panel, a label styled by the row, a lookup's rows in its consultation's style,
// a process parameter drawn as a linked edit, and the chart's group-plan page typing its plan so.
#include "CliquesMenuTeste.h"
#include "TelaDemoTeste.h"
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEditoresCampo_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDelegateEditLinkado_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/testkit/TestKit.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using VornTesteDemo::ClicarBotao;
using VornTesteDemo::Digitar;
using VornTesteDemo::Esperar;
using VornTesteDemo::JanelaCadastro;

// The same green is expected as QColor(0, 128, 0) where the label is checked, so the two must
// change together.
constexpr int kVerde = Nutilestilo::RGB(0, 128, 0);

// Natures of the fixture; an inactive one drawn red, as its consultation declares.
class TTesteDMNaturezaDemo : public TnDMClientDataSet
{
public:
    TTesteDMNaturezaDemo()
    {
        Descricao.tabela = QStringLiteral("TESTENATUREZA");
        Descricao.chave = QStringLiteral("CODIGONATUREZA");
        Descricao.ordem = QStringLiteral("CODIGONATUREZA");
        Descricao.caption = QStringLiteral("Naturezas de Teste");
        Descricao.campos = {TnCampoCadastro("CODIGONATUREZA", ftInteger, 0, "Natureza").Requerido(),
                            TnCampoCadastro("DESCRICAO", ftString, 40, "Descrição"),
                            TnCampoCadastro("INATIVA", ftSmallint, 0, "Inativa")};
    }
    // The styles are attached each time the dataset opens. INATIVA is named as the column that
    // decides, and its value 1 maps to red without bold, so of the fixture's rows 1, 2 and 3 just
    // the third, "Antiga", is coloured.
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override
    {
        Nutilestilo::SetCampoStyle(*ds, QStringLiteral("INATIVA"));
        Nutilestilo::AddEstiloValor(*ds, QStringLiteral("1"), Nutilestilo::Estilo(false, Nutilestilo::clVermelho));
    }
};

// Cadastro is the class name the consulted register is registered under, KeyFields the field
// matched there and ResultField the one shown as description; a name that differs from the
// registration cannot be resolved.
TLookupCadastro Lookup(const char* cadastro, const char* campo, const char* resultado)
{
    TLookupCadastro l;
    l.Cadastro = QString::fromLatin1(cadastro);
    l.KeyFields = QString::fromLatin1(campo);
    l.ResultField = QString::fromLatin1(resultado);
    return l;
}

// Grid register of the fixture: account (linked edit), nature, history with its complement, digest.
class TTesteDMEditoresDemo : public TnDMClientDataSet
{
public:
    // Building an instance already queries TESTERESUMO, so the table must exist before the
    // register is first created; SetUpTestSuite creates it ahead of registering the class.
    TTesteDMEditoresDemo()
    {
        Descricao.tabela = QStringLiteral("TESTEEDITORES");
        Descricao.chave = QStringLiteral("CODIGOEMPRESA;SEQ");
        Descricao.ordem = QStringLiteral("CODIGOEMPRESA, SEQ");
        // The selection supplies the company, which nClientDataSetAfterInsert reads back under
        // this same name.
        Descricao.selecao = QStringLiteral("CodigoEmpresa");
        Descricao.caption = QStringLiteral("Editores de Teste");
        Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
        // The leading numbers are not part of what is clicked: "01 Cadastros\09 Testes" is reached
        // in the menu as Cadastros, then Testes.
        Descricao.menu.categoria = QStringLiteral("01 Cadastros\\09 Testes");
        Descricao.menu.caption = QStringLiteral("Editores de Teste");
        Descricao.campos = {
            TnCampoCadastro("CODIGOEMPRESA", ftInteger, 0, "Empresa").Requerido().Oculto(),
            TnCampoCadastro("SEQ", ftInteger, 0, "Sequência").Requerido().AutoNumerar(),
            TnCampoCadastro("CONTACTB", ftLargeint, 0, "Conta").Lookup(Lookup("TVornDMPlanoEspec", "CONTACTB", "DESCRCONTA")),
            TnCampoCadastro("CODIGONATUREZA", ftInteger, 0, "Natureza")
                .Lookup(Lookup("TTesteDMNaturezaDemo", "CODIGONATUREZA", "DESCRICAO")),
            TnCampoCadastro("CODIGOHISTCTB", ftInteger, 0, "Histórico")
                .Lookup(Lookup("TVornDMHistoricoCtb", "CODIGOHISTCTB", "DESCRHISTCTB")),
            TnCampoCadastro("COMPLEMENTO", ftString, 100, "Complemento"),
            TnCampoCadastro("CODIGOHASH", ftString, 40, "Código Hash"),
        };
        m_resumo.AddField(QStringLiteral("CONTA"), ftString, 20)->DisplayLabel = QStringLiteral("Conta");
        m_resumo.AddField(QStringLiteral("VALOR"), ftFMTBcd, 2)->DisplayLabel = QStringLiteral("Valor");
        // The style column has to be in the dataset for the rows to be coloured, but it is hidden
        // so that the grid shows just account and value.
        m_resumo.AddField(QStringLiteral("CAMPOSTYLE"), ftSmallint)->Visible = false;
        m_resumo.CreateDataSet();
        // the summary's rows, read from the fixture's table
        std::unique_ptr<TnClientDataSet, Nutildb::TnDestruirSQL> linhas(
            Nutildb::ExecutarSQL(QStringLiteral("SELECT CONTA, VALOR, CAMPOSTYLE FROM TESTERESUMO ORDER BY CONTA DESC")));
        m_resumo.CopyData(*linhas);
        // No style field is set here, unlike in the natures' register: the value 1 is looked up in
        // the column called CAMPOSTYLE.
        Nutilestilo::AddEstiloValor(m_resumo, QStringLiteral("1"), Nutilestilo::Estilo(true, Nutilestilo::clVermelho));
        // The name given here is how CriarGrade finds the data in DepoisConfigurar; the dataset
        // itself remains a member of this register.
        AddComponent<TnClientDataSet>(QStringLiteral("cdsResumo"), &m_resumo);
    }
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override
    {
        // The company's column is hidden, so the user could not type this half of the key; it is
        // taken from the selection, and the sequence is numbered on the next line. Both parts of
        // the primary key are thus filled before any editing.
        ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
        DMAutoIncrementarCheck(ds->FieldByName(QStringLiteral("SEQ")));
    }
    // Moving to another row changes which digest the label describes, so it is recomputed on each
    // scroll.
    void nClientDataSetAfterScroll(TnClientDataSet*) override { AtualizarRotulo(); }
    // Editor choices are recorded by field name before the form is configured, so that the grid
    // column and the edit page are built from them; the inherited step runs first.
    void AntesConfigurar(Nutilform::TnForm* form) override
    {
        TnDMClientDataSet::AntesConfigurar(form);
        Nutilform::TnEditoresCampo& editores = form->EditoresCampo();
        // This is what gives the CONTACTB column a TnDelegateEditLinkado in the grid, which the
        // first test checks.
        editores.SetTipoControle(QStringLiteral("CONTACTB"), Nutilform::TnTipoControleCampo::EditLinkado);
        // The button's action gets the object name "actBotao" plus the field, here
        // actBotaoCODIGOHASH, and the title becomes its tooltip; the test finds the button by that
        // name.
        editores.SetBotao(QStringLiteral("CODIGOHASH"), QStringLiteral("Gerar Código Hash"), [this] { GerarHash(); });
        // the complement shows the description of its row's history
        editores.SetOnTexto(QStringLiteral("COMPLEMENTO"), [form](TnClientDataSet& ds) {
            return form->EditoresCampo().TextoDoValor(QStringLiteral("CODIGOHISTCTB"),
                                                      ds.FieldByName(QStringLiteral("CODIGOHISTCTB"))->Value());
        });
    }
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        // The panel and label are added after the inherited configuration, on a form that is
        // already set up.
        TnDMClientDataSet::DepoisConfigurar(form);
        using namespace Nutilform;
        TnPainel* painel = form->CriarPainel(QStringLiteral("pnlResumo"));
        SetAlinhamento(painel, TnAlinhamento::Topo);
        // The control is reachable on the form as "frm" plus this name, frmgrdResumo. Its data is
        // the component that the constructor added as cdsResumo.
        form->CriarGrade(QStringLiteral("grdResumo"), QStringLiteral("cdsResumo"), painel)->SetCaption(QStringLiteral("Resumo"));
        m_rotulo = CriarRotulo(form, QStringLiteral("lblHash"), QString(), QString(), TnPosicaoRotulo::Lado, painel);
        // Any scroll before this point found m_rotulo null and changed nothing, so the label gets
        // its first text and colour here.
        AtualizarRotulo();
    }

private:
    void GerarHash()
    {
        TnEscolhaArquivo escolha;
        escolha.titulo = QStringLiteral("Escolha o Arquivo de Entrada");
        escolha.filtro = QStringLiteral("Todos os Arquivos (*.*)|*.*");
        const QString arquivo = EscolherArquivo(escolha);
        // An empty name means the choice was cancelled. Returning here, ahead of Edit(), leaves
        // both the row and its state untouched.
        if (arquivo.isEmpty())
            return;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Ocorreu um erro ao ler o arquivo!"));
        QCryptographicHash sha1(QCryptographicHash::Sha1);
        // The device overload reads the file through to its end in blocks, so the whole content is
        // never held in memory at once.
        sha1.addData(&f);
        // A browsed row must enter editing before the field is written; a row being inserted or
        // already edited keeps its state, as calling Edit() is unnecessary there.
        if (nClientDataSet->State() == dsBrowse)
            nClientDataSet->Edit();
        // SHA-1 gives 20 bytes, which become 40 hexadecimal digits, exactly the size declared for
        // CODIGOHASH in the register and in the table. A longer digest would need both sizes
        // raised. The capitals matter because the test compares the text as it stands.
        Campo(QStringLiteral("CODIGOHASH"))->SetAsString(QString::fromLatin1(sha1.result().toHex()).toUpper());
        // Writing a field does not move the row, so no scroll event would refresh the label.
        AtualizarRotulo();
    }
    void AtualizarRotulo()
    {
        // Scroll events can arrive before DepoisConfigurar has created the label, and the field
        // can be read just while the dataset is open; in either case there is nothing to show yet.
        if (!m_rotulo || !nClientDataSet->Active())
            return;
        const bool tem = !Campo(QStringLiteral("CODIGOHASH"))->AsString().isEmpty();
        m_rotulo->SetCaption(tem ? QStringLiteral("Código hash informado") : QStringLiteral("Sem código hash"));
        // Colour and weight change along with the text: bold green with a digest, plain red
        // without one. A new style has to be set in both cases, or the label would keep the look
        // of the row before.
        m_rotulo->SetEstilo(tem ? Nutilestilo::Estilo(true, kVerde) : Nutilestilo::Estilo(false, Nutilestilo::clVermelho));
    }
    TnClientDataSetMem m_resumo;
    // Null until DepoisConfigurar creates it; AtualizarRotulo relies on that to know whether there
    // is a label.
    Nutilform::TnRotulo* m_rotulo = nullptr;
};

// A process whose account parameter is a linked edit.
class TTesteDPContaLinkadaDemo : public TnDMPowerParam
{
public:
    TTesteDPContaLinkadaDemo()
    {
        Menu.categoria = QStringLiteral("01 Cadastros\\09 Testes");
        Menu.caption = QStringLiteral("Conta Linkada de Teste");
        // The parameter's name also names its controls on the form: the editor is found as
        // pContaCtb and the description's label as lkppContaCtb. EditLinkado names the field of
        // the consulted register that the label shows.
        npqPowerParam.Add(TnDefParam(QStringLiteral("pContaCtb"), QStringLiteral("Conta"), TnTipoParam::LinkConsulta)
                              .Link(QStringLiteral("TVornDMPlanoEspec"), QStringLiteral("CONTACTB"))
                              .EditLinkado(QStringLiteral("DESCRCONTA")));
    }
};

// The button the line edit draws for one of its actions.
QToolButton* BotaoDoEditor(QLineEdit* editor, const QString& acao)
{
    // Buttons are told apart by the object name of their default action, such as actBuscar for the
    // search. The action is tested first because a tool button may have none, and a null result
    // tells the caller that the editor lacks that button.
    for (QToolButton* b : editor->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->objectName() == acao)
            return b;
    return nullptr;
}

// The database, tables and registered classes are shared by the tests of this suite, so a row
// saved by one can be seen by the next; the tests cancel their new row unless saving is what they
// check.
class EditoresCampoDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite()
    {
        // Opening comes first because the statements below run on the connection it provides. The
        // tables follow, and the classes are registered last, once everything they read exists.
        Abrir(QStringLiteral("editores-campo-demo"));
        s_con->ExecuteDirect(QStringLiteral(
            "CREATE TABLE TESTEEDITORES (CODIGOEMPRESA INTEGER NOT NULL, SEQ INTEGER NOT NULL, CONTACTB BIGINT, "
            "CODIGONATUREZA INTEGER, CODIGOHISTCTB INTEGER, COMPLEMENTO VARCHAR(100), CODIGOHASH VARCHAR(40), "
            "PRIMARY KEY (CODIGOEMPRESA, SEQ))"));
        s_con->ExecuteDirect(QStringLiteral(
            "CREATE TABLE TESTENATUREZA (CODIGONATUREZA INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(40), INATIVA SMALLINT)"));
        s_con->ExecuteDirect(QStringLiteral("INSERT INTO TESTENATUREZA VALUES (1, 'Receita', 0), (2, 'Despesa', 0), (3, 'Antiga', 1)"));
        s_con->ExecuteDirect(QStringLiteral("CREATE TABLE TESTERESUMO (CONTA VARCHAR(20), VALOR NUMERIC(18,2), CAMPOSTYLE SMALLINT)"));
        // The values add up to the 350,00 expected in the grid's footer, 100.00 plus 250.00, and
        // the last column marks "Caixa" for the red bold style.
        s_con->ExecuteDirect(QStringLiteral("INSERT INTO TESTERESUMO VALUES ('Caixa', 100.00, 1), ('Bancos', 250.00, 0)"));
        Nutilform::nRegisterClass<TTesteDMNaturezaDemo>(QStringLiteral("TTesteDMNaturezaDemo"), Nutilform::TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteDMEditoresDemo>(QStringLiteral("TTesteDMEditoresDemo"), Nutilform::TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteDPContaLinkadaDemo>(QStringLiteral("TTesteDPContaLinkadaDemo"),
                                                            Nutilform::TnTipoClasse::Processo);
    }
    static void TearDownTestSuite()
    {
        // Live registers are destroyed while their classes are still registered and the database
        // is still available; the inherited teardown comes last for the same reason.
        Nutilform::DestruirTodosDM();
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteDMEditoresDemo"));
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteDPContaLinkadaDemo"));
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteDMNaturezaDemo"));
        TesteProgramaDemo::TearDownTestSuite();
    }
    // Cadastros ▸ Testes ▸ Editores de Teste, a new row started with "Incluir".
    TnFrmCadastro* AbrirComNovaLinha()
    {
        // EXPECT is used because ASSERT needs a function returning void. A failure here is
        // therefore reported without stopping, and the callers assert that the window returned is
        // not null.
        EXPECT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Cadastros"), QStringLiteral("Testes"),
                                                              QStringLiteral("Editores de Teste")}),
                  nullptr);
        Esperar();
        TnFrmCadastro* tela = JanelaCadastro();
        if (!tela)
            return nullptr;
        tela->resize(1100, 700);
        tela->activateWindow();
        // Simulated keys go by focus, which depends on the window being active, so the row is not
        // started until the activation has been waited for.
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela));
        ClicarBotao(tela, QStringLiteral("Incluir"));
        return tela;
    }
    // Row `n` (from 1) of a query: its two columns as text.
    static std::pair<QString, QString> Linha(const QString& sql, int n)
    {
        TnClientDataSet* ds = Nutildb::ExecutarSQL(sql);
        // Next() runs n - 1 times: none for row 1, two for row 3. The loop also stops at the end
        // of a shorter result, and the callers assert that the first description they use is not
        // empty.
        for (int i = 1; i < n && !ds->Eof(); ++i)
            ds->Next();
        // The texts are taken out before the query is destroyed, as its fields go with it.
        const std::pair<QString, QString> r{ds->Fields(0)->AsString(), ds->Fields(1)->AsString()};
        Nutildb::DestruirSQL(ds);
        return r;
    }
    // An analytic account of company 1 and its description.
    static std::pair<QString, QString> Conta(int n)
    {
        // The fixed order makes the number stable: Conta(1) and Conta(2) are different accounts,
        // which lets a test tell a changed value from the one typed before.
        return Linha(QStringLiteral("SELECT CONTACTB, DESCRCONTA FROM PLANOESPEC WHERE CODIGOEMPRESA = 1 "
                                    "AND TIPOCONTA = 2 ORDER BY CONTACTB"),
                     n);
    }
};

// The account goes through one cell in three ways: typed, chosen in the consultation, and typed
// with a code that matches nothing. The row is cancelled at the end, so nothing is stored.
TEST_F(EditoresCampoDemo, ContaDaGradeEmEditLinkado)
{
    const auto [codigo, descricao] = Conta(1);
    const auto [codigo2, descricao2] = Conta(2);
    ASSERT_FALSE(descricao.isEmpty());
    TnFrmCadastro* tela = AbrirComNovaLinha();
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    // the new row's cells on the grid page
    QTabBar* abas = tela->Paginas()->tabBar();
    // Tab 0 holds the grid and tab 1 the edit page; the linked edit has to be tried as a cell
    // editor, not as a field of the page.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
    Esperar();
    QTableView* grade = tela->Grade();
    ASSERT_TRUE(grade->isVisible());
    auto* modelo = static_cast<TnModeloDataSet*>(grade->model());
    // The column is looked up by field because hidden fields and the register's order decide its
    // position; a negative result means the field is not in the grid.
    const int coluna = modelo->ColunaDoCampo(QStringLiteral("CONTACTB"));
    ASSERT_GE(coluna, 0);
    ASSERT_NE(dynamic_cast<TnDelegateEditLinkado*>(grade->itemDelegateForColumn(coluna)), nullptr);
    // The new row is taken to be the last one of the model.
    const int linha = modelo->rowCount() - 1;

    // typed in the cell: the editor holds the code, its search button and the account's description
    const QModelIndex celula = modelo->index(linha, coluna);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    // The keys go to the widget inside the viewport that has the focus, if there is one, since the
    // click may already have opened the cell editor; otherwise they go to the grid, where typing
    // opens it.
    QTest::keyClicks(grade->viewport()->focusWidget() ? grade->viewport()->focusWidget() : grade, codigo);
    Esperar();
    // The container is named "lnk" plus the field and its description label "lkp" plus the field,
    // so both can be found without knowing their classes.
    auto* editor = grade->findChild<QWidget*>(QStringLiteral("lnkCONTACTB"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    auto* texto = editor->findChild<QLineEdit*>();
    auto* rotulo = editor->findChild<QLabel*>(QStringLiteral("lkpCONTACTB"));
    ASSERT_NE(texto, nullptr);
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(texto->text(), codigo);
    EXPECT_EQ(rotulo->text(), descricao);
    EXPECT_NE(BotaoDoEditor(texto, QStringLiteral("actBuscar")), nullptr);
    EXPECT_FALSE(VornTesteUi::SalvarTela(tela, QStringLiteral("edit-linkado.png")).isEmpty());
    // Tab ends the cell's editing, and the check on the dataset's field below shows that the text
    // was really written and not just drawn.
    QTest::keyClick(texto, Qt::Key_Tab);
    Esperar();
    EXPECT_EQ(tela->Cadastro()->Campo(QStringLiteral("CONTACTB"))->AsString(), codigo);
    // the cell shows the code and the description beside it
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade);
    // The delegate's width hint has to exceed the plain text width of code and description
    // together; a hint for the code alone would fail this.
    EXPECT_GT(grade->itemDelegateForColumn(coluna)->sizeHint(opcao, celula).width(),
              grade->fontMetrics().horizontalAdvance(codigo + descricao));

    // the lookup button of the cell editor: the account chosen in the consultation by double click
    QString titulo;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* con = dynamic_cast<TnFrmConGridQt*>(d);
        // An unexpected dialog is recorded and rejected, so that the click waiting on it returns
        // and the failure message can name it.
        if (!con) {
            m_janelas << d->windowTitle();
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        titulo = con->windowTitle();
        QTimer::singleShot(0, con, [con, c = codigo2] {
            TnClientDataSet* cur = con->Cursor();
            int i = 0;
            // The cursor is walked from its first row while i counts along, which turns the
            // account into a grid row: an account in the third record gives i = 2. The code is
            // captured by value, as the timer runs after this hook has returned.
            for (cur->First(); !cur->Eof() && cur->FieldByName(QStringLiteral("CONTACTB"))->AsString() != c; cur->Next())
                ++i;
            VornTesteDemo::DuploClique(con->Grade(), i);
        });
    });
    // Tab closed the earlier editor, so the cell is selected again and F2 opens a new one; the old
    // pointers must not be used and are looked up afresh.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    QTest::keyClick(grade, Qt::Key_F2);
    Esperar();
    editor = grade->findChild<QWidget*>(QStringLiteral("lnkCONTACTB"));
    ASSERT_NE(editor, nullptr);
    texto = editor->findChild<QLineEdit*>();
    QToolButton* busca = BotaoDoEditor(texto, QStringLiteral("actBuscar"));
    ASSERT_NE(busca, nullptr);
    // Opening the consultation can take the focus from the cell and end its editor. The guarded
    // pointer becomes null if the editor is destroyed, so both outcomes are accepted: a living
    // editor is checked and confirmed with Return, and in either case the field must hold the
    // second account.
    QPointer<QLineEdit> vivo(texto);
    QTest::mouseClick(busca, Qt::LeftButton);
    Esperar();
    EXPECT_FALSE(titulo.isEmpty()) << m_janelas.join(u'\n').toStdString();
    if (vivo) {
        // the editor still open: the chosen code and its description in it, Return writes it
        EXPECT_EQ(vivo->text(), codigo2);
        EXPECT_EQ(grade->findChild<QLabel*>(QStringLiteral("lkpCONTACTB"))->text(), descricao2);
        QTest::keyClick(vivo, Qt::Key_Return);
        Esperar();
    }
    EXPECT_EQ(tela->Cadastro()->Campo(QStringLiteral("CONTACTB"))->AsString(), codigo2);
    // a code of no account: no description
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    QTest::keyClick(grade, Qt::Key_F2);
    Esperar();
    texto = grade->findChild<QWidget*>(QStringLiteral("lnkCONTACTB"))->findChild<QLineEdit*>();
    // Everything is selected first so that the typed digits replace the old code instead of
    // extending it. The description is read with the editor still open, which shows that it
    // follows the typing and does not wait for the cell to be left; Escape then abandons the text.
    QTest::keyClick(texto, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(texto, QStringLiteral("987654321"));
    EXPECT_EQ(grade->findChild<QLabel*>(QStringLiteral("lkpCONTACTB"))->text(), QString());
    QTest::keyClick(texto, Qt::Key_Escape);
    Esperar();
    ClicarBotao(tela, QStringLiteral("Cancelar"));
    tela->close();
    Esperar();
}

TEST_F(EditoresCampoDemo, PlanoDoGrupoNaPaginaDaConta)
{
    ASSERT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Cadastros"), QStringLiteral("Plano de Contas Específico"),
                                                          QStringLiteral("Plano de Contas")}),
              nullptr);
    Esperar();
    TnFrmCadastro* plano = JanelaCadastro();
    ASSERT_NE(plano, nullptr) << m_janelas.join(u'\n').toStdString();
    plano->resize(1200, 800);
    QTabBar* abas = plano->Paginas()->tabBar();
    int aba = -1;
    // The ampersands that mark keyboard shortcuts in tab captions are removed before comparing.
    // The index remains -1 when no caption matches, which the assertion below catches.
    for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i).remove(u'&') == QLatin1String("Plano Grupo de Empresas (9)"))
            aba = i;
    ASSERT_GE(aba, 0);
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba).center());
    Esperar();
    TnFrmCadastro* relacao = nullptr;
    // The page's grid belongs to a detail form, not to the chart's own; it is picked by the class
    // name of its register.
    for (TnFrmCadastro* d : plano->Detalhes())
        if (d->Cadastro()->ClassName() == QLatin1String("TVornDMPlanoGrupoEmpRelacEspec"))
            relacao = d;
    ASSERT_NE(relacao, nullptr);
    EXPECT_TRUE(relacao->Grade()->isVisible());
    auto* modelo = static_cast<TnModeloDataSet*>(relacao->Grade()->model());
    const int coluna = modelo->ColunaDoCampo(QStringLiteral("CODIGOPLANOGRUPOEMP"));
    ASSERT_GE(coluna, 0);
    EXPECT_NE(dynamic_cast<TnDelegateEditLinkado*>(relacao->Grade()->itemDelegateForColumn(coluna)), nullptr);
    plano->close();
    Esperar();
}

TEST_F(EditoresCampoDemo, ParametroEmEditLinkado)
{
    const auto [codigo, descricao] = Conta(3);
    ASSERT_FALSE(descricao.isEmpty());
    QString mostrado, vazio;
    bool visto = false;
    auto conferir = [&](TnFrmPowerParam* frm) {
        // The mark is set before the assertions because a failed ASSERT leaves just this lambda.
        // The form then still counts as found, and the caller goes on to close it.
        visto = true;
        QWidget* editor = frm->Controle(QStringLiteral("pContaCtb"));
        auto* rotulo = frm->findChild<QLabel*>(QStringLiteral("lkppContaCtb"));
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(rotulo, nullptr);
        ASSERT_NE(BotaoDoEditor(qobject_cast<QLineEdit*>(editor), QStringLiteral("actBuscar")), nullptr);
        QTest::mouseClick(editor, Qt::LeftButton);
        QTest::keyClicks(editor, QStringLiteral("987654321"));
        // The label is read between the two codes: first for a number that matches no account,
        // then, with the text replaced and Tab pressed, for account 3. A label that kept its
        // previous text would show up here.
        vazio = rotulo->text();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, codigo);
        QTest::keyClick(editor, Qt::Key_Tab);
        Esperar();
        mostrado = rotulo->text();
        EXPECT_TRUE(rotulo->isVisible());
        EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("parametro-linkado.png")).isEmpty());
    };
    // The form may open as a dialog or as an ordinary window. This hook handles the first case and
    // the loop over top-level windows the second, with visto keeping the same check from running
    // twice.
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        QTimer::singleShot(0, d, [&, d] {
            if (auto* frm = dynamic_cast<TnFrmPowerParam*>(d))
                conferir(frm);
            else
                m_janelas << d->windowTitle();
            d->reject();
        });
    });
    ASSERT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Cadastros"), QStringLiteral("Testes"),
                                                          QStringLiteral("Conta Linkada de Teste")}),
              nullptr);
    Esperar();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frm = dynamic_cast<TnFrmPowerParam*>(w); frm && frm->isVisible() && !visto) {
            conferir(frm);
            frm->close();
        }
    ASSERT_TRUE(visto) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(vazio, QString());
    EXPECT_EQ(mostrado, descricao);
}

TEST_F(EditoresCampoDemo, BotaoDoCampoTextoDaLinhaPainelEConsulta)
{
    const QString arquivo = VornTestKit::PastaTemporaria() + QStringLiteral("/livro-auxiliar.txt");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(16384, 'x'));   // an exact number of read blocks
    f.close();
    // The expected digest is computed from the bytes in memory, independently of the file reading
    // that GerarHash does, and with the same upper-case form.
    const QString esperado = QString::fromLatin1(QCryptographicHash::hash(QByteArray(16384, 'x'), QCryptographicHash::Sha1).toHex()).toUpper();
    const auto [codigoHist, descrHist] =
        Linha(QStringLiteral("SELECT CODIGOHISTCTB, DESCRHISTCTB FROM HISTORICOCTB ORDER BY CODIGOHISTCTB"), 1);
    ASSERT_FALSE(descrHist.isEmpty());

    TnFrmCadastro* tela = AbrirComNovaLinha();
    ASSERT_NE(tela, nullptr) << m_janelas.join(u'\n').toStdString();
    // the small grid of the top panel: drawn as every grid, its row styled, its sum in the footer
    auto* resumo = tela->findChild<TnFrmResultadoGrid*>(QStringLiteral("frmgrdResumo"));
    ASSERT_NE(resumo, nullptr);
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_TRUE(resumo->findChild<QPushButton*>(QStringLiteral("btnExportarCSV"))->isVisible());
    EXPECT_TRUE(resumo->findChild<QPushButton*>(QStringLiteral("btnImprimir"))->isVisible());
    QAbstractItemModel* m = resumo->Grade()->model();
    // Row 0 is "Caixa", since the summary is read in descending order, and its style column holds
    // 1.
    EXPECT_EQ(m->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_TRUE(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    // The index is the value column: 100,00 plus 250,00.
    EXPECT_EQ(resumo->TextoRodape(1), QStringLiteral("350,00"));
    auto* rotulo = tela->findChild<QLabel*>(QStringLiteral("lblHash"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Sem código hash"));
    // The new row has no digest yet, so the label starts in the plain red of AtualizarRotulo.
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // the edit page: the digest button, then the history typed
    QTest::mouseClick(tela->Paginas()->tabBar(), Qt::LeftButton, {}, tela->Paginas()->tabBar()->tabRect(1).center());
    Esperar();
    auto* hash = qobject_cast<QLineEdit*>(tela->Editor(QStringLiteral("CODIGOHASH")));
    ASSERT_NE(hash, nullptr);
    QToolButton* botao = BotaoDoEditor(hash, QStringLiteral("actBotaoCODIGOHASH"));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Gerar Código Hash"));
    // An empty answer stands for a cancelled choice. It still counts as a choice made, which is
    // why two are expected further down although one file was picked.
    m_dialogos->ResponderTexto(QString());   // cancelled: nothing changes
    QTest::mouseClick(botao, Qt::LeftButton);
    Esperar();
    EXPECT_EQ(hash->text(), QString());
    m_dialogos->ResponderTexto(arquivo);
    QTest::mouseClick(botao, Qt::LeftButton);
    Esperar();
    ASSERT_EQ(m_dialogos->Escolhas().size(), 2u);
    EXPECT_EQ(m_dialogos->Escolhas().back().titulo, QStringLiteral("Escolha o Arquivo de Entrada"));
    EXPECT_EQ(hash->text(), esperado);
    // The label changes with no movement between rows, which proves the explicit refresh at the
    // end of GerarHash.
    EXPECT_EQ(rotulo->text(), QStringLiteral("Código hash informado"));
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_TRUE(rotulo->font().bold());

    auto* complemento = tela->findChild<QLabel*>(QStringLiteral("lkpCOMPLEMENTO"));
    ASSERT_NE(complemento, nullptr);
    EXPECT_EQ(complemento->text(), QString());
    // The history has to be typed for the complement's label to have anything to show; the
    // complement's own text, typed next, plays no part in it.
    Digitar(tela->Editor(QStringLiteral("CODIGOHISTCTB")), codigoHist);
    Digitar(tela->Editor(QStringLiteral("COMPLEMENTO")), QStringLiteral("NF [NUMDOC]"));
    EXPECT_EQ(complemento->text(), descrHist);
    EXPECT_FALSE(VornTesteUi::SalvarTela(tela, QStringLiteral("editores-botao-texto.png")).isEmpty());

    // the nature's lookup (F2): the inactive nature red, as its consultation shows it
    QColor corAntiga, corReceita;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* con = dynamic_cast<TnFrmConGridQt*>(d);
        if (!con) {
            m_janelas << d->windowTitle();
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        QTimer::singleShot(0, con, [&, con] {
            con->resize(600, 300);
            // Events are processed after the resize so that the rows are laid out before they are
            // captured and clicked.
            Esperar();
            QAbstractItemModel* mm = con->Grade()->model();
            for (int i = 0; i < mm->rowCount(); ++i) {
                const QString d = mm->index(i, 1).data().toString();
                // The colour is read from the model's foreground role, in the description's
                // column; a row with no style gives no brush, hence a colour other than red.
                const QColor c = mm->index(i, 1).data(Qt::ForegroundRole).value<QBrush>().color();
                if (d == QLatin1String("Antiga"))
                    corAntiga = c;
                else if (d == QLatin1String("Receita"))
                    corReceita = c;
            }
            EXPECT_FALSE(VornTesteUi::SalvarTela(con, QStringLiteral("consulta-estilos.png")).isEmpty());
            // The natures come ordered by code, 1, 2 and 3, so index 2 is "Antiga". The inactive
            // style affects the drawing and does not keep the row from being chosen.
            VornTesteDemo::DuploClique(con->Grade(), 2);
        });
    });
    QWidget* natureza = tela->Editor(QStringLiteral("CODIGONATUREZA"));
    QTest::mouseClick(natureza, Qt::LeftButton);
    QTest::keyClick(natureza, Qt::Key_F2);
    Esperar();
    EXPECT_EQ(corAntiga, QColor(255, 0, 0));
    EXPECT_NE(corReceita, QColor(255, 0, 0));
    EXPECT_EQ(tela->findChild<QLabel*>(QStringLiteral("lkpCODIGONATUREZA"))->text(), QStringLiteral("Antiga"));

    // saved with "Gravar": what the editors show is what the row holds
    ClicarBotao(tela, QStringLiteral("Gravar"));
    // Windows that no hook expected are listed in m_janelas, so an empty list means that saving
    // raised none of them.
    EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    // The row is found by the nature chosen in the consultation, so this one query confirms that
    // both the chosen code and the digest reached the table.
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("TESTEEDITORES"), QStringLiteral("CODIGOHASH"),
                                       QStringLiteral("CODIGONATUREZA = 3")).toString(),
              esperado);
    tela->close();
    Esperar();
}

} // namespace
