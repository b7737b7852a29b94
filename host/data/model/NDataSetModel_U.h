// Qt table model over a client dataset for grids: display texts through the fields'
// formats, editing through the fields, captions as headers. Only user-interface code
// includes it.
#pragma once

#include "host/data/NClientDataSet_U.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

class TnDataSetModel : public QAbstractTableModel
{
public:
    // Shows the visible fields of `ds`; the dataset must outlive the model.
    explicit TnDataSetModel(TnClientDataSet* ds, QObject* parent = nullptr);
    ~TnDataSetModel() override;

    TnClientDataSet* DataSet() const { return m_ds; }
    // Field shown in a column (nullptr outside).
    TField* Campo(int coluna) const;
    int ColunaDoCampo(const QString& nome) const;
    // Text of the last refused edit.
    const QString& UltimoErro() const { return m_ultimoErro; }
    // Called when the dataset's cursor moves (row of the view).
    std::function<void(int linha)> OnLinhaAtual;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves the dataset to the row, puts it in edit and sets the field from the text
    // (combo descriptions and typed numbers as the field accepts them). The row stays in
    // edit until the dataset posts it (moving to another row posts it).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // A paged dataset's next page is fetched when the view reaches the last row loaded; the
    // rows come in as inserted rows (the view keeps its place).
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // The dataset whose provider reads the pages, when the grid shows another cursor over its rows.
    void SetOrigemPaginas(TnClientDataSet* origem) { m_origemPaginas = origem; }

    // Re-reads the visible fields (after changing Visible or captions).
    void AtualizarColunas();
    // Every field a column, hidden ones too (a grid manager shows and hides them).
    void SetTodosCampos(bool v);
    // These fields as the columns, in this order, shown or not (empty: the visible fields).
    void SetCampos(const QStringList& campos);

protected:
    // Rows the view knows while a page comes in (-1: the dataset's count).
    int LinhasFixas() const { return m_linhasFixas; }

private:
    void Observar(TTipoNotificacao t, int linha);
    std::vector<int> ColunasDosCampos() const;

    TnClientDataSet* m_ds;
    int m_observador = 0;
    std::vector<int> m_colunas;   // column -> field index
    bool m_todos = false;
    QStringList m_campos;
    QString m_ultimoErro;
    int m_linhasFixas = -1;
    TnClientDataSet* m_origemPaginas = nullptr;
};
