// The grids of a form model drawn together under a process's parameters: each TnGrade over
// its dataset in the result grid widget, those placed on a page of the model in a page
// control of their pages, the others one under another.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class TnClientDataSet;
class TnFrmResultadoGrid;
namespace Nutilform {
class TnForm;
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
    std::vector<TnClientDataSet*> DataSets() const;

private:
    struct TnItem { QString nome; TnClientDataSet* ds; TnFrmResultadoGrid* grade; };
    std::vector<TnItem> m_grades;
};
