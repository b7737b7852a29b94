// Register form: insert through the editors, an EnField shown at its field with the row
// kept in edit, post after correction, field states from the form model; consultation
// returning the chosen row.
#include "FixtureUi.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NFrmConGridPlanos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

// Drives the register form and the consultation dialog through the calls a user's clicks and
// typing would lead to, then checks the dataset state, the widgets and the rows in the database.
// CadastroTest opens the register module in SetUp and each test builds its own window over it, so
// module and window share one dataset. ConsultaTest fills the table first and looks at filtering
// and at the row handed back. The module pointer is borrowed: UiFixture destroys the data modules
// in TearDown, after the test's window has gone out of scope.
class CadastroTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_cad = dynamic_cast<TnDMClientDataSet*>(Nutilform::AbrirPeloMenu(kCadastro));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use m_cad without
        // checking it.
        ASSERT_NE(m_cad, nullptr);
    }
    // Builds the window only; m_cad->Abrir() is the call that reads the data again.
    std::unique_ptr<TnFrmCadastro> Abrir() { return std::make_unique<TnFrmCadastro>(m_cad); }
    // Reads the table by SQL, past the client dataset, so a test sees what was really written.
    // NOME is at index 0 and LIMITE at 1; a missing row gives an empty list.
    QVariantList Linha(int codigo)
    {
        auto c = Con().ExecuteQuery(QStringLiteral("select NOME, LIMITE from TESTECLIENTE where CODIGOEMPRESA = 1 and CODIGOCLIENTE = :c"),
                                    {{QStringLiteral("c"), codigo}});
        return c->Next() ? c->Row() : QVariantList();
    }
    TnDMClientDataSet* m_cad = nullptr;
};

// Follows one row through a refused post, a correction and a good post. The refusal must leave
// three things in step: the message at the field, the dataset still inserting, and nothing in the
// table.
TEST_F(CadastroTest, InsereMostraEnFieldNoCampoEGravaAposCorrigir)
{
    auto frm = Abrir();
    TnClientDataSet* ds = m_cad->nClientDataSet.get();
    ASSERT_TRUE(frm->ExecutarAcao(QStringLiteral("actDataSetInsert")));
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_NE(frm->Paginas()->currentIndex(), 0);   // the edit page
    ASSERT_TRUE(frm->DigitarCampo(QStringLiteral("NOME"), QStringLiteral("Cliente Alfa")));
    ASSERT_TRUE(frm->DigitarCampo(QStringLiteral("LIMITE"), QStringLiteral("-5")));
    // the grid shows the row being typed
    auto* digitando = dynamic_cast<TnModeloDataSet*>(frm->Grade()->model());
    ASSERT_NE(digitando, nullptr);
    // The table is empty at the start, so the one row counted here is the row not yet posted.
    ASSERT_EQ(digitando->rowCount(), 1);
    EXPECT_TRUE(digitando->LinhaInserida(0));
    EXPECT_EQ(digitando->Texto(0, digitando->ColunaDoCampo(QStringLiteral("NOME"))), QStringLiteral("Cliente Alfa"));

    EXPECT_FALSE(frm->ExecutarAcao(QStringLiteral("actDataSetPost")));
    EXPECT_EQ(frm->ErroDoCampo(QStringLiteral("LIMITE")), QStringLiteral("O limite não pode ser negativo!"));
    EXPECT_FALSE(frm->RotuloErro(QStringLiteral("LIMITE"))->isHidden());
    EXPECT_EQ(frm->RotuloErro(QStringLiteral("LIMITE"))->text(), QStringLiteral("O limite não pode ser negativo!"));
    EXPECT_EQ(ds->State(), dsInsert);   // the row stays in edit
    EXPECT_EQ(frm->TextoEstado(), QStringLiteral("Inserindo"));
    // The refused post wrote nothing.
    EXPECT_TRUE(Linha(1).isEmpty());

    // Typed text uses the point for thousands and the comma for decimals: 1.234,50 is stored as
    // 1234.50 and shown again as 1.234,50. Typing a new value also clears the field's error,
    // before the next post.
    ASSERT_TRUE(frm->DigitarCampo(QStringLiteral("LIMITE"), QStringLiteral("1.234,50")));
    EXPECT_TRUE(frm->ErroDoCampo(QStringLiteral("LIMITE")).isEmpty());
    ASSERT_TRUE(frm->ExecutarAcao(QStringLiteral("actDataSetPost")));
    // the insertion form holds the next new row; cancelling it ends the insertion
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_TRUE(Nutilform::GetFormInsercao(m_cad));
    ASSERT_TRUE(frm->ExecutarAcao(QStringLiteral("actDataSetCancel")));
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_FALSE(Nutilform::GetFormInsercao(m_cad));
    EXPECT_TRUE(frm->RotuloErro(QStringLiteral("LIMITE"))->isHidden());
    // No code was typed: the first row of the company is numbered 1.
    const QVariantList linha = Linha(1);
    ASSERT_EQ(linha.size(), 2);
    EXPECT_EQ(linha[0].toString(), QStringLiteral("Cliente Alfa"));
    EXPECT_EQ(Decimal::FromVariant(linha[1]).ToString(2), QStringLiteral("1234.50"));
    // the grid shows the row with the display format
    auto* modelo = dynamic_cast<TnModeloDataSet*>(frm->Grade()->model());
    ASSERT_NE(modelo, nullptr);
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_EQ(modelo->Texto(0, modelo->ColunaDoCampo(QStringLiteral("LIMITE"))), QStringLiteral("1.234,50"));
}

// Each case breaks one field and expects the error at that same field, then cancels so that the
// next case starts from browse.
TEST_F(CadastroTest, CamposObrigatoriosECorrecoes)
{
    struct Caso { QString campo; QString valor; QString erroContem; };
    const Caso casos[] = {
        {QStringLiteral("NOME"), QString(), QStringLiteral("Nome")},
        {QStringLiteral("LIMITE"), QStringLiteral("-3"), QStringLiteral("negativo")},
    };
    auto frm = Abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo.toStdString());
        ASSERT_TRUE(frm->ExecutarAcao(QStringLiteral("actDataSetInsert")));
        // A valid name goes in first, so the LIMITE case can fail only for its limit; the NOME
        // case overwrites it with an empty text.
        frm->DigitarCampo(QStringLiteral("NOME"), QStringLiteral("Cliente"));
        frm->DigitarCampo(c.campo, c.valor);
        EXPECT_FALSE(frm->ExecutarAcao(QStringLiteral("actDataSetPost")));
        EXPECT_TRUE(frm->ErroDoCampo(c.campo).contains(c.erroContem)) << frm->ErroDoCampo(c.campo).toStdString();
        // A window that is not shown cannot hold the focus, so the focus is only demanded of a
        // visible one.
        EXPECT_TRUE(frm->Editor(c.campo)->hasFocus() || !frm->isVisible());
        frm->reject();   // Escape while typing cancels the row, the form stays
        // The next pass needs this state, as the insert action is refused while a row is being
        // edited.
        EXPECT_EQ(m_cad->nClientDataSet->State(), dsBrowse);
        EXPECT_TRUE(frm->ErroDoCampo(c.campo).isEmpty());
    }
}

// The module changes a field's state and the editor already on the window must follow at once,
// without being rebuilt.
TEST_F(CadastroTest, EstadosDosCamposSeguemOModelo)
{
    auto frm = Abrir();
    QWidget* nome = frm->Editor(QStringLiteral("NOME"));
    ASSERT_NE(nome, nullptr);
    EXPECT_TRUE(nome->isEnabled());
    m_cad->EdEnabledField(QStringLiteral("NOME"), false);
    EXPECT_FALSE(nome->isEnabled());
    // A disabled field refuses typed text as well as looking disabled.
    EXPECT_FALSE(frm->DigitarCampo(QStringLiteral("NOME"), QStringLiteral("x")));
    m_cad->EdEnabledField(QStringLiteral("NOME"), true);
    m_cad->EdVisibleField(QStringLiteral("LIMITE"), false);
    // isHidden() is asked because the window is never shown here: isVisible() would be false for
    // each editor anyway.
    EXPECT_TRUE(frm->Editor(QStringLiteral("LIMITE"))->isHidden());
    m_cad->EdRequiredField(QStringLiteral("LIMITE"), true);
    EXPECT_TRUE(frm->Editor(QStringLiteral("LIMITE"))->property("requerido").toBool());
}

TEST_F(CadastroTest, EditaEExcluiPelaGrade)
{
    InserirCliente(1, QStringLiteral("Alfa"), QStringLiteral("10"));
    InserirCliente(2, QStringLiteral("Beta"), QStringLiteral("20"));
    // SetUp opened the module before these rows existed, so it has to read them now.
    m_cad->Abrir();
    auto frm = Abrir();
    // Grid rows count from 0, so this is Beta; selecting it moves the dataset's cursor, which the
    // editors, the post and the delete then act on.
    frm->Grade()->selectRow(1);
    EXPECT_EQ(m_cad->nClientDataSet->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Beta"));
    // Typing is enough to take the dataset from browse to edit; no edit action is called.
    ASSERT_TRUE(frm->DigitarCampo(QStringLiteral("NOME"), QStringLiteral("Beta Editado")));
    EXPECT_EQ(m_cad->nClientDataSet->State(), dsEdit);
    // actions follow the state: no insert while editing
    EXPECT_FALSE(frm->ExecutarAcao(QStringLiteral("actDataSetInsert")));
    ASSERT_TRUE(frm->ExecutarAcao(QStringLiteral("actDataSetPost")));
    EXPECT_EQ(Linha(2).value(0).toString(), QStringLiteral("Beta Editado"));
    ASSERT_TRUE(frm->ExecutarAcao(QStringLiteral("actDataSetDelete")));
    EXPECT_TRUE(Linha(2).isEmpty());
    // The other row must survive, which shows that the delete hit the selected one.
    EXPECT_EQ(Linha(1).value(0).toString(), QStringLiteral("Alfa"));
}

// Saves two pictures, the grid with data and the edit page with a refused limit. The check is only
// that each save answers something non-empty, not what the picture looks like.
TEST_F(CadastroTest, TelaDoCadastro)
{
    InserirCliente(1, QStringLiteral("Comercial Alfa Ltda"), QStringLiteral("15000"));
    InserirCliente(2, QStringLiteral("Beta Serviços S.A."), QStringLiteral("2500.5"));
    InserirCliente(3, QStringLiteral("Gama Indústria"), QStringLiteral("0"));
    m_cad->Abrir();
    auto frm = Abrir();
    frm->resize(760, 420);
    frm->show();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm.get(), QStringLiteral("cadastro-grade.png"), false).isEmpty());
    ASSERT_TRUE(frm->ExecutarAcao(QStringLiteral("actDataSetInsert")));
    frm->DigitarCampo(QStringLiteral("NOME"), QStringLiteral("Delta Comércio"));
    frm->DigitarCampo(QStringLiteral("LIMITE"), QStringLiteral("-1"));
    EXPECT_FALSE(frm->ExecutarAcao(QStringLiteral("actDataSetPost")));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm.get(), QStringLiteral("cadastro-edicao.png"), false).isEmpty());
    // Ends the refused insertion so the window is not destroyed with a row still being typed.
    frm->ExecutarAcao(QStringLiteral("actDataSetCancel"));
}

// The rows go in before any module is opened, so no second reading is needed. The names overlap on
// purpose: "alfa" is in Alfa and Alfabeto, "bet" in Beta and Alfabeto.
class ConsultaTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        InserirCliente(1, QStringLiteral("Alfa"), QStringLiteral("10"));
        InserirCliente(2, QStringLiteral("Beta"), QStringLiteral("20"));
        InserirCliente(3, QStringLiteral("Alfabeto"), QStringLiteral("30"));
    }
};

TEST_F(ConsultaTest, FiltroPorColunaEEscolhaDaLinha)
{
    auto* cad = dynamic_cast<TnDMClientDataSet*>(Nutilform::AbrirPeloMenu(kCadastro));
    ASSERT_NE(cad, nullptr);
    // A known position, so the last check can tell whether the dialog moved this cursor.
    cad->nClientDataSet->First();
    TnFrmConGridQt dlg(cad->nClientDataSet.get());
    struct Caso { QString campo; QString filtro; int linhas; };
    // The filter ignores case and finds the text anywhere in the value; an empty filter lets the
    // three rows through. A new filter on the same column replaces the old one, which is why "bet"
    // finds 2 right after "zzz" found 0.
    const Caso casos[] = {
        {QStringLiteral("NOME"), QString(), 3},
        {QStringLiteral("NOME"), QStringLiteral("alfa"), 2},
        {QStringLiteral("NOME"), QStringLiteral("zzz"), 0},
        {QStringLiteral("NOME"), QStringLiteral("bet"), 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro.toStdString());
        dlg.SetFiltro(c.campo, c.filtro);
        EXPECT_EQ(dlg.Grade()->model()->rowCount(), c.linhas);
    }
    // NOME is emptied first, so that LIMITE alone decides.
    dlg.SetFiltro(QStringLiteral("NOME"), QString());
    dlg.SetFiltro(QStringLiteral("LIMITE"), QStringLiteral("20"));
    ASSERT_EQ(dlg.Grade()->model()->rowCount(), 1);
    // The index counts the filtered rows: 0 is Beta, though Beta is second in the dataset.
    dlg.EscolherLinha(0);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.LinhaEscolhida().value(QStringLiteral("NOME")).toString(), QStringLiteral("Beta"));
    // the register's own cursor did not move
    EXPECT_EQ(cad->nClientDataSet->RecNo(), 1);
}

TEST_F(ConsultaTest, ConsultaPeloNomeDaClasseDevolveAChave)
{
    TnDialogosQt::SetAoExibir([](QDialog* d) {
        auto* con = dynamic_cast<TnFrmConGridQt*>(d);
        ASSERT_NE(con, nullptr);
        // The hook runs before the dialog's modal loop, so the choice is queued and fires once the
        // loop runs. With con as context, the timer is dropped if the dialog dies first.
        QTimer::singleShot(0, con, [con] {
            con->SetFiltro(QStringLiteral("NOME"), QStringLiteral("alfabeto"));
            con->EscolherLinha(0);
        });
    });
    QVariantMap linha;
    // Blocks until the queued choice closes the dialog.
    ASSERT_TRUE(TnFrmConGridQt::Escolher(kCadastro, linha));
    EXPECT_EQ(linha.value(QStringLiteral("CODIGOCLIENTE")).toInt(), 3);
}

// Uses a dataset in memory, so no register or table takes part.
TEST_F(ConsultaTest, PlanosFiltraClassificacaoPeloInicio)
{
    TnClientDataSetMem ds;
    ds.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 20);
    ds.AddField(QStringLiteral("NOMECONTA"), ftString, 40);
    ds.CreateDataSet();
    for (const auto& [c, n] : {std::pair{"1", "Ativo"}, {"1.1", "Circulante"}, {"2.1", "Passivo 1"}, {"1.10", "Outros"}}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CLASSIFCONTA"))->SetAsString(QString::fromUtf8(c));
        ds.FieldByName(QStringLiteral("NOMECONTA"))->SetAsString(QString::fromUtf8(n));
        ds.Post();
    }
    auto planos = std::make_unique<TnFrmConGridPlanos>();
    planos->SetCampoClassif(QStringLiteral("CLASSIFCONTA"));
    planos->SetDataSet(&ds);
    planos->FormShow();
    // The dialog takes over the model, which is already configured, bound to the dataset and
    // shown; planos is null from here on.
    TnFrmConGridQt dlg(std::move(planos));
    dlg.SetFiltro(QStringLiteral("CLASSIFCONTA"), QStringLiteral("1.1"));
    EXPECT_EQ(dlg.Grade()->model()->rowCount(), 2);   // 1.1 and 1.10, not 2.1
}

} // namespace
