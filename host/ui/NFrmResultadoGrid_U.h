// Default result form of processes: a grid of the published dataset with footer sums of
// the numeric columns, column choice from the header menu, export to CSV and printing.
#pragma once

#include <QDialog>
#include <QString>

class QTableView;
class QTableWidget;
class TnClientDataSet;
class TnModeloDataSet;

class TnFrmResultadoGrid : public QDialog
{
public:
    TnFrmResultadoGrid(TnClientDataSet* ds, const QString& titulo, QWidget* parent = nullptr);
    ~TnFrmResultadoGrid() override;

    QTableView* Grade() const { return m_grade; }
    QTableWidget* Rodape() const { return m_rodape; }
    // Footer text of a column (the sum of a numeric column, else empty).
    QString TextoRodape(int coluna) const;
    void SetColunaVisivel(int coluna, bool visivel);
    // Writes the visible columns (shown texts, ";"-separated, UTF-8) to a file.
    void ExportarCSV(const QString& arquivo) const;
    void AtualizarRodape();
    // The rows as the plain listing, through the installed report destination (the preview).
    void Imprimir();

private:
    TnClientDataSet* m_ds;
    TnModeloDataSet* m_modelo;
    QTableView* m_grade;
    QTableWidget* m_rodape;
    int m_observador = 0;
};

namespace Nutilui {
// CSV text of a value ("a;b" -> "\"a;b\"").
QString CampoCSV(const QString& texto);
} // namespace Nutilui
