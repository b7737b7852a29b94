// The desktop's widgets over the grids and style hints of a form model (offscreen): a tree folded
// by a key on the table view, rows chosen in the view reaching the grid, header clicks sorting,
// typed cells posted, and styled display parameters, widget values and rows; a grid manager's
// view typed with keys: editable cells posted at once, read-only columns and refused rows untouched.
#include "PassosUsuarioTeste.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParamGrid_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Accounts as a tree, a display parameter and a value box.
class TTesteUiDPArvore : public TnDMPowerParamGrid
{
public:
    TTesteUiDPArvore()
    {
        npqPowerParam.Add(TnDefParam(QStringLiteral("pDiferenca"), QStringLiteral("Diferença"), TnTipoParam::SomenteLeitura, "0"));
        TnClientDataSet& ds = *nClientDataSet;
        ds.AddField(QStringLiteral("ID"), ftInteger);
        ds.AddField(QStringLiteral("IDPARENT"), ftInteger);
        ds.AddField(QStringLiteral("CONTA"), ftString, 30);
        ds.AddField(QStringLiteral("CAMPOSTYLE"), ftInteger);
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("CAMPOSTYLE"))->Visible = false;
        const std::tuple<int, int, const char*, int> linhas[] = {
            {1, 0, "Ativo", 1}, {11, 1, "Caixa", 0}, {12, 1, "Bancos", 0}, {2, 0, "Passivo", 1}};
        for (const auto& [id, pai, conta, estilo] : linhas) {
            ds.Append();
            ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(id);
            if (pai)
                ds.FieldByName(QStringLiteral("IDPARENT"))->SetAsInteger(pai);
            ds.FieldByName(QStringLiteral("CONTA"))->SetAsString(QString::fromLatin1(conta));
            ds.FieldByName(QStringLiteral("CAMPOSTYLE"))->SetAsInteger(estilo);
            ds.Post();
        }
        ds.First();
        // synthetic rows bold on light green
        Nutilestilo::AddEstiloValor(ds, QStringLiteral("1"), Nutilestilo::Estilo(true, -1, Nutilestilo::clVerdeClaro));
    }
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override
    {
        grade->SetArvore();
        grade->SetMultiSelecao(true);
        grade->SetEditavel(true);
        grade->SetColunaSomenteLeitura(QStringLiteral("ID"), true);
    }
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        TnDMPowerParamGrid::DepoisConfigurar(form);
        auto* w = form->CriarWidgetContainer(QStringLiteral("nWidgetTotais"));
        w->AddItem(QStringLiteral("wDiferenca"), QStringLiteral("Diferença"));
        w->SetValor(QStringLiteral("wDiferenca"), QStringLiteral("0,10"));
        w->SetEstiloValor(QStringLiteral("wDiferenca"), Nutilestilo::Estilo(true, Nutilestilo::clVermelho));
    }
};

void Tecla(QWidget* w, int tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, tecla, m);
    QApplication::sendEvent(w, &e);
}

TEST(GradesUi, ArvoreEscolhaOrdemEdicaoEEstilosNaTela)
{
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    auto anteriores = SetDialogos(dialogos);
    TTesteUiDPArvore dp;
    TnFrmPowerParam frm(&dp);
    frm.show();
    QApplication::processEvents();
    TnFrmResultadoGrid* grade = frm.Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    QTableView* v = grade->Grade();
    auto* modelo = static_cast<TnModeloDataSet*>(v->model());
    Nutilform::TnGrade* g = grade->GradeModelo();
    ASSERT_NE(g, nullptr);

    // the keypad minus on the first row folds it: its children's rows are hidden
    EXPECT_EQ(modelo->data(modelo->index(0, 0)).toString(), QStringLiteral("▾ 1"));
    Tecla(v, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(v->isRowHidden(1));
    EXPECT_TRUE(v->isRowHidden(2));
    EXPECT_FALSE(v->isRowHidden(3));
    EXPECT_EQ(modelo->data(modelo->index(0, 0)).toString(), QStringLiteral("▸ 1"));
    Tecla(v, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FALSE(v->isRowHidden(1));
    EXPECT_EQ(modelo->data(modelo->index(1, 0)).toString(), QStringLiteral("      11"));

    // rows chosen in the view are the grid's chosen rows
    v->selectionModel()->select(QItemSelection(modelo->index(1, 0), modelo->index(2, 0)),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(g->LinhasEscolhidas(), (std::vector<int>{2, 3}));

    // a typed cell is posted; the read-only column takes no typing
    const int conta = modelo->ColunaDoCampo(QStringLiteral("CONTA"));
    EXPECT_TRUE(modelo->flags(modelo->index(1, conta)) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo->flags(modelo->index(1, modelo->ColunaDoCampo(QStringLiteral("ID")))) & Qt::ItemIsEditable);
    ASSERT_TRUE(modelo->setData(modelo->index(1, conta), QStringLiteral("Caixa geral")));
    EXPECT_EQ(dp.nClientDataSet->State(), dsBrowse);
    EXPECT_EQ(dp.nClientDataSet->FieldByName(QStringLiteral("CONTA"))->AsString(), QStringLiteral("Caixa geral"));

    // styles: the synthetic rows bold on light green, the others plain
    EXPECT_TRUE(modelo->data(modelo->index(0, conta), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(modelo->data(modelo->index(3, conta), Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 220, 192));
    EXPECT_FALSE(modelo->data(modelo->index(1, conta), Qt::BackgroundRole).isValid());

    // a header click sorts by the column
    emit v->horizontalHeader()->sectionClicked(conta);
    EXPECT_EQ(g->CampoOrdem(), QStringLiteral("CONTA"));
    dp.nClientDataSet->First();
    EXPECT_EQ(dp.nClientDataSet->FieldByName(QStringLiteral("CONTA"))->AsString(), QStringLiteral("Ativo"));

    // a display parameter and a widget value with their styles
    dp.npqPowerParam.Param(QStringLiteral("pDiferenca")).SetEstilo(Nutilestilo::Estilo(true, Nutilestilo::clVermelho));
    QWidget* diferenca = frm.Controle(QStringLiteral("pDiferenca"));
    ASSERT_NE(diferenca, nullptr);
    EXPECT_TRUE(diferenca->font().bold());
    EXPECT_EQ(diferenca->palette().color(QPalette::Text), QColor(255, 0, 0));
    dp.npqPowerParam.Param(QStringLiteral("pDiferenca")).SetEstilo(TnEstilo());
    EXPECT_FALSE(diferenca->font().bold());
    auto* valor = frm.findChild<QLabel*>(QStringLiteral("wDiferenca"));
    ASSERT_NE(valor, nullptr);
    EXPECT_TRUE(valor->text().contains(QStringLiteral("color:#ff0000"))) << valor->text().toStdString();
    EXPECT_EQ(dialogos->Falhas(), 0);
    SetDialogos(anteriores);
}

// Accounts of a manager's view: a read-only code, a kind whose column the view makes read-only,
// an amount; the dataset refuses to edit synthetic ("S") rows without a word.
//   CONTA  TIPO  VALOR
//   1      S     10,00
//   1.1    A     20,00
TEST(GradesUi, ViewDoGerenteDigitadaComTeclas)
{
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    auto anteriores = SetDialogos(dialogos);
    TnClientDataSetMem ds(QStringLiteral("cdsContas"));
    ds.AddField(QStringLiteral("CONTA"), ftString, 10)->ReadOnly = true;
    ds.AddField(QStringLiteral("TIPO"), ftString, 1);
    ds.AddField(QStringLiteral("VALOR"), ftFMTBcd, 2)->DisplayFormat = QStringLiteral("#,##0.00");
    ds.CreateDataSet();
    for (const auto& [conta, tipo, valor] : {std::tuple{"1", "S", 10}, std::tuple{"1.1", "A", 20}}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CONTA"))->SetValue(QString::fromLatin1(conta));
        ds.FieldByName(QStringLiteral("TIPO"))->SetAsString(QString::fromLatin1(tipo));
        ds.FieldByName(QStringLiteral("VALOR"))->SetAsDecimal(Decimal(valor));
        ds.Post();
    }
    ds.BeforeEdit = [](TnClientDataSet* d) {
        if (d->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("S"))
            Abort();
    };
    TnGerentecxGrid gerente;
    TnGerentecxGrid* view = gerente.CriarTabSheet(QStringLiteral("Contas"), &ds);
    view->ConfigurarGridFields();
    view->GridReadOnly(false);
    view->GerenteColunas().ReadOnly(QStringLiteral("TIPO"), true);
    TnFrmResultadoGrid frm(&ds, QStringLiteral("Contas"));
    frm.VincularGerente(view);
    frm.show();
    QApplication::processEvents();
    QTableView* v = frm.Grade();
    auto* m = static_cast<TnModeloDataSet*>(v->model());
    // what the dataset holds (amounts as "35.5")
    const auto guardado = [&](int linha, const char* campo) {
        TField* f = ds.FieldByName(QLatin1String(campo));
        const QVariant v = ds.ValorNaLinha(linha, f->Index());
        return f->IsNumeric() ? Decimal::FromVariant(v).ToString() : v.toString();
    };

    struct Caso { const char* oque; int linha; const char* campo; const char* digitado; const char* fica; };
    const Caso casos[] = {
        {"an amount typed", 1, "VALOR", "35,5", "35.5"},
        {"a column the view makes read-only", 1, "TIPO", "S", "A"},
        {"a read-only field", 1, "CONTA", "9", "1.1"},
        {"a row the dataset refuses", 0, "VALOR", "99", "10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        VornTesteUsuario::DigitarNaCelula(v, m->index(c.linha, m->ColunaDoCampo(QLatin1String(c.campo))),
                                          QString::fromLatin1(c.digitado));
        EXPECT_EQ(ds.State(), dsBrowse);
        EXPECT_EQ(guardado(c.linha, c.campo), QString::fromLatin1(c.fica));
    }
    EXPECT_EQ(m->data(m->index(1, m->ColunaDoCampo(QStringLiteral("VALOR")))).toString(), QStringLiteral("35,50"));

    frm.close();

    // a view made read-only takes no typing at all
    TnGerentecxGrid* consulta = gerente.CriarTabSheet(QStringLiteral("Consulta"), &ds);
    consulta->ConfigurarGridFields();
    consulta->GridReadOnly(true);
    TnFrmResultadoGrid frmConsulta(&ds, QStringLiteral("Consulta"));
    frmConsulta.VincularGerente(consulta);
    frmConsulta.show();
    QApplication::processEvents();
    QTableView* vc = frmConsulta.Grade();
    auto* mc = static_cast<TnModeloDataSet*>(vc->model());
    VornTesteUsuario::DigitarNaCelula(vc, mc->index(1, mc->ColunaDoCampo(QStringLiteral("VALOR"))), QStringLiteral("7"));
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(guardado(1, "VALOR"), QStringLiteral("35.5"));
    EXPECT_EQ(dialogos->Falhas(), 0);
    ds.BeforeEdit = nullptr;
    SetDialogos(anteriores);
}

} // namespace
