// Default result form of a process that publishes more than its nClientDataSet: one tab per
// result (nClientDataSet, each dataset published by name, each entry of each published
// dictionary in key order), each a result grid with sums, column choice, CSV and printing;
// datasets the process's form already shows are left out.
#pragma once

#include <QDialog>
#include <vector>

class QTabWidget;
class TnDMPowerParam;
class TnClientDataSet;
class TnFrmResultadoGrid;

class TnFrmResultadoAbas : public QDialog
{
public:
    TnFrmResultadoAbas(TnDMPowerParam* processo, const QString& titulo, QWidget* parent = nullptr,
                       const std::vector<TnClientDataSet*>& omitidos = {});

    QTabWidget* Abas() const { return m_abas; }
    TnFrmResultadoGrid* Grade(int aba) const { return m_grades.at(size_t(aba)); }

private:
    QTabWidget* m_abas;
    std::vector<TnFrmResultadoGrid*> m_grades;
};
