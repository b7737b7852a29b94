// The desktop's drawing of a result form's grid manager: one closable tab per visible level
// (one per company), each the default result grid bound to its view (bands, sums, styles,
// details) or the chart or cards the view shows in its place, the refit button and the export
// menu (the current tab as CSV, every tab as XLSX).
// It follows the manager: tabs re-pointed, added, moved or hidden by a later run.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class QTabWidget;
class QToolButton;
class TnClientDataSet;
class TnFrmPowerParamCxGrid;
class TnFrmResultadoGrid;
class TnGerentecxGrid;

class TnFrmGerentecxGridQt : public QWidget
{
public:
    TnFrmGerentecxGridQt(TnFrmPowerParamCxGrid* form, QWidget* parent = nullptr);
    ~TnFrmGerentecxGridQt() override;

    QTabWidget* Abas() const { return m_abas; }
    // The grid of the tab at position i (nullptr when none).
    TnFrmResultadoGrid* Grade(int aba) const;
    // Tabs follow the manager now (they do so by themselves on the next event loop turn).
    void Sincronizar();
    QToolButton* BotaoExportar() const { return m_exportar; }
    void ExportarAbaCSV(const QString& arquivo);
    void ExportarTodasAbasXlsx(const QString& arquivo);

private:
    struct Aba
    {
        TnGerentecxGrid* view;
        QWidget* widget;             // the tab's page
        TnFrmResultadoGrid* grade;   // the table, when the page is one; keeps the datasets it draws alive
    };
    TnFrmPowerParamCxGrid* m_form;
    QTabWidget* m_abas;
    QToolButton* m_exportar;
    std::vector<Aba> m_grades;
    int m_observador = 0;
    bool m_pendente = false;
};
