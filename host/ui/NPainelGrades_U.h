// The grids of a form model drawn together under a process's parameters: each TnGrade over
// its dataset in the result grid widget, those placed on a page of the model in a page
// control of their pages, the others one under another (the pages of a page control that holds
// the parameter area are drawn with it, their grids there).
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class TnClientDataSet;
class TnFrmResultadoGrid;
namespace Nutilform {
class TnForm;
class TnGrade;
}

class TnPainelGrades : public QWidget
{
public:
    explicit TnPainelGrades(Nutilform::TnForm* modelo, QWidget* parent = nullptr);
    ~TnPainelGrades() override;

    bool Vazio() const { return m_grades.empty(); }
    // Grid of a TnGrade by the control's name (nullptr when absent).
    TnFrmResultadoGrid* Grade(const QString& nome) const;
    // Whether a grid of the form shows the dataset (it then gets no result window).
    bool Mostra(const TnClientDataSet* ds) const;
    // Whether a grid of the form shows the dataset and takes typing (the user's working grid).
    bool Edita(const TnClientDataSet* ds) const;
    std::vector<TnClientDataSet*> DataSets() const;

private:
    struct TnItem { QString nome; TnClientDataSet* ds; TnFrmResultadoGrid* grade; };
    std::vector<TnItem> m_grades;
};

namespace Nutilui {
// The result grid widget over a form's grid, bound to it; its table view takes the grid's name
// (nullptr when the module has no dataset of that name).
TnFrmResultadoGrid* CriarGradeForm(Nutilform::TnGrade* grade, QWidget* pai);
} // namespace Nutilui
