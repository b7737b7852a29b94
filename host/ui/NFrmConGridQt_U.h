// Drawing of a consultation form (lookup): the configuration panel with its boxes and the
// quantity, a filter box per column, the grid over the form's own cursor and the buttons.
// Every widget event becomes a call of the form model (TnFrmConGrid and its bases).
#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class TnClientDataSet;
class TnFrmConGrid;
class TnModeloDataSet;
struct TnEscolhaLinha;
namespace Nutilform {
class TnLookup;
}

class QTimer;

class TnFrmConGridQt : public QDialog
{
public:
    // Draws a form model (kept by the dialog).
    explicit TnFrmConGridQt(std::unique_ptr<TnFrmConGrid> modelo, QWidget* parent = nullptr);
    // Draws the host's default consultation over a dataset.
    explicit TnFrmConGridQt(TnClientDataSet* ds, QWidget* parent = nullptr, bool multiSelecao = false);
    ~TnFrmConGridQt() override;

    // Shows the consultation of a class (its companion, else the register itself, in the form
    // class its description names) and answers the chosen row; false when cancelled. `filtro`
    // restricts the rows offered (TnFrmConGrid::SetFiltroFixo).
    static bool Escolher(const QString& classe, QVariantMap& linha, QWidget* parent = nullptr,
                         const QString& filtro = QString());
    // Shows a field's or a parameter's lookup (its filter, one or several rows) and answers the
    // chosen rows, for TnLookup::Aplicar; false when cancelled.
    static bool Escolher(const Nutilform::TnLookup& lookup, std::vector<QVariantMap>& linhas, QWidget* parent = nullptr);
    // The choice of a row of a dataset (IDialogos::EscolherLinha): the grid alone, whole rows,
    // the dataset's order, the request's caption, size and buttons; the row selected when the
    // dialog closes (-1 when cancelled or without rows).
    static int EscolherLinha(const TnEscolhaLinha& e, QWidget* parent = nullptr);
    explicit TnFrmConGridQt(const TnEscolhaLinha& e, QWidget* parent = nullptr);
    // Row of the grid the user has selected (-1: none).
    int LinhaSelecionada() const;

    TnFrmConGrid* Modelo() const { return m_modelo.get(); }
    QTableView* Grade() const { return m_grade; }
    TnClientDataSet* Cursor() const;
    QLineEdit* FiltroDoCampo(const QString& campo) const;
    QComboBox* CaixaConfig(const QString& nome) const;
    // Types into a column's filter box as the user does.
    void SetFiltro(const QString& campo, const QString& texto);
    // Chooses the shown row `linha` (0-based) and closes.
    void EscolherLinha(int linha);
    QVariantMap LinhaEscolhida() const;
    std::vector<QVariantMap> LinhasEscolhidas() const;

private:
    // Shows a configured consultation modally; the chosen rows, false when cancelled.
    static bool Exibir(std::unique_ptr<TnFrmConGrid> modelo, QWidget* parent, std::vector<QVariantMap>& linhas);
    void Montar(const TnEscolhaLinha* escolha = nullptr);
    void Atualizar();
    void Confirmar();
    std::unique_ptr<TnFrmConGrid> m_modelo;
    TnModeloDataSet* m_grid = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_quantidade = nullptr;
    QComboBox* m_pesquisa = nullptr;
    std::vector<std::pair<QString, QLineEdit*>> m_filtros;
    // Boxes typed over a selection the database filters: applied once the typing pauses, not at
    // every key (each one reads a page and counts).
    void FiltrarAdiados();
    QTimer* m_adiamento = nullptr;
    std::vector<std::pair<QString, QString>> m_adiados;
    // The quantity the database counts, asked once the rows are drawn (a new filter first replaces it).
    QTimer* m_contagem = nullptr;
    std::vector<std::pair<QString, QComboBox*>> m_caixas;
    int m_observador = 0;
    bool m_atualizando = false;
};
