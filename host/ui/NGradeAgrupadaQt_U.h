// Rows of a result grid grouped by one column, as the desktop draws them: one folding row per
// value of the grouping column with its row count, the rows under it with the grid's texts and
// cell styles, and a group footer with the group's sums when the view asks for it.
#pragma once

#include <QStringList>
#include <QTreeWidget>

class TnGerentecxGrid;
class TnModeloDataSet;

class TnGradeAgrupadaQt : public QTreeWidget
{
public:
    explicit TnGradeAgrupadaQt(QWidget* parent = nullptr);
    // Draws the view's groups over the columns of `campos` (fields, in order), each as wide as
    // in `larguras` (the grid's widths, so that the footer under it still lines up).
    void Preencher(TnGerentecxGrid& view, TnModeloDataSet& modelo, const QStringList& campos, const QList<int>& larguras);
    // Dataset row (from 1) of an item; 0 for group rows and group footers.
    static int Linha(const QTreeWidgetItem* item);
    static bool EhRodapeGrupo(const QTreeWidgetItem* item);
};
