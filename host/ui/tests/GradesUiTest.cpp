// The desktop's widgets over the grids and style hints of a form model (offscreen): a tree folded
// by a key on the table view, rows chosen in the view reaching the grid, header clicks sorting,
// typed cells posted, and styled display parameters, widget values and rows.
#include "host/framework/NDMPowerParamGrid_U.h"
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

} // namespace
