// Default result form of processes: a grid of the published dataset with footer sums of
// the numeric columns, column choice from the header menu, export to CSV and printing. It
// also draws every grid of a form model (Vincular): the widget's events become the grid's calls.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;
class QTableView;
class QTableWidget;
class TnClientDataSet;
class TnModeloDataSet;
class TnGerentecxGrid;
class TnCabecalhoBandasQt;
class TnGradeAgrupadaQt;
class QPushButton;
namespace Nutilform {
class TnGrade;
}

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
    // Draws a form's grid: typing, sorting, chosen rows, keys, double click, folding and styles
    // go through the grid's calls; its settings are followed as they change.
    void Vincular(Nutilform::TnGrade* grade);
    Nutilform::TnGrade* GradeModelo() const { return m_gradeModelo; }
    // Draws a view of a result grid's manager: its columns (order, widths, visibility, the
    // customisation list), band rows, footer sums, cell styles, double click and its detail
    // levels under the grid (the current master row's detail rows); follows its changes.
    void VincularGerente(TnGerentecxGrid* view);
    TnGerentecxGrid* Gerente() const { return m_gerente; }
    TnCabecalhoBandasQt* CabecalhoBandas() const { return m_bandas; }
    // The grouping panel over a manager's grid (its text and the button that ungroups) and
    // the grouped rows drawn in place of the grid while the view is grouped by a column.
    QWidget* PainelAgrupamento() const { return m_painelGrupo; }
    QLabel* RotuloAgrupamento() const { return m_rotuloGrupo; }
    TnGradeAgrupadaQt* GradeAgrupada() const { return m_agrupada; }
    // Detail level i of the view: its grid and its caption line.
    TnFrmResultadoGrid* GradeDetalhe(int i) const { return i >= 0 && i < int(m_detalhes.size()) ? m_detalhes[size_t(i)].grade : nullptr; }
    QLabel* RotuloDetalhe(int i) const { return i >= 0 && i < int(m_detalhes.size()) ? m_detalhes[size_t(i)].rotulo : nullptr; }
    // Fields of the visible columns, in the view's order (exports follow it).
    QStringList CamposMostrados() const;
    TnClientDataSet* DataSet() const { return m_ds; }
    // The view (or one of its detail levels) now shows another dataset: the grid must be made again.
    bool Desatualizada() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TnClientDataSet* m_ds;
    TnModeloDataSet* m_modelo;
    QTableView* m_grade;
    QTableWidget* m_rodape;
    int m_observador = 0;
    Nutilform::TnGrade* m_gradeModelo = nullptr;
    int m_observadorGrade = 0;
    int m_observadorForm = 0;
    bool m_sincronizando = false;
    bool m_colunasAjustadas = false;
    void AplicarGrade();
    void AjustarColunasNaLargura();
    // Rows of the form's grid drawn as title bands span all columns.
    void AplicarBandas();
    bool m_temBandas = false;
    int m_shiftTitulo = 0;   // shift bits of the last press on the titles
    // Return or Tab in an editable grid (`editado`: out of a cell editor): the next cell that
    // takes typing (AvancarCelula).
    void Avancar(bool voltar, bool editado);
    struct Detalhe { TnGerentecxGrid* view; TnFrmResultadoGrid* grade; QLabel* rotulo; };
    TnGerentecxGrid* m_gerente = nullptr;
    std::shared_ptr<TnClientDataSet> m_dsMantido;   // alive while drawn, whatever the process frees
    int m_observadorGerente = 0;
    TnCabecalhoBandasQt* m_bandas = nullptr;
    std::vector<Detalhe> m_detalhes;
    bool m_aplicandoGerente = false;
    QWidget* m_painelGrupo = nullptr;
    QLabel* m_rotuloGrupo = nullptr;
    QPushButton* m_desagrupar = nullptr;
    TnGradeAgrupadaQt* m_agrupada = nullptr;
    void AplicarGerente();
    void AtualizarDetalhes();
    void AtualizarGrupos();
    void ColunaMovida(int logica);
};

namespace Nutilui {
// CSV text of a value ("a;b" -> "\"a;b\"").
QString CampoCSV(const QString& texto);
// Virtual key code and shift bits of a key event, as the grids' key hooks take them.
void TeclaVirtual(const QKeyEvent* evento, int& tecla, int& shift);
} // namespace Nutilui
