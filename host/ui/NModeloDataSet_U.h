// Grid model of the forms: the data layer's table model over a client dataset, plus the
// row being inserted shown as an extra last row, the shown text of any cell (exports), the
// style hints as font, foreground and background roles (the dataset's style field, and the
// cell-style hook of a form's grid), and a form's grid's editing and tree rules.
#pragma once

#include "host/data/model/NDataSetModel_U.h"
#include "host/framework/NEstilo_U.h"

#include <functional>

namespace Nutilform {
class TnGrade;
}
class TnGerentecxGrid;

class TnModeloDataSet : public TnDataSetModel
{
public:
    explicit TnModeloDataSet(TnClientDataSet* ds, QObject* parent = nullptr);
    ~TnModeloDataSet() override;

    // Dataset row (0-based) of the current record, -1 when none.
    int LinhaAtual() const;
    // Whether row `linha` is the row being inserted.
    bool LinhaInserida(int linha) const;
    // Text of a cell as shown (display format).
    QString Texto(int linha, int coluna) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A form's grid's title styles as background, foreground and font roles.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Text of row `linha` (0-based) drawn as a title band of a form's grid; empty for a plain row.
    QString TextoBanda(int linha) const;
    // The row being inserted takes the typed text in place; other rows as the base does.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Read-only grids (the default) show every cell enabled and take no typing; editable
    // ones follow the fields' states.
    void SetEditavel(bool v) { m_editavel = v; }
    bool Editavel() const { return m_editavel; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text of the last edit the inserted row refused (else the base's).
    QString ErroEdicao() const { return m_erro.isEmpty() ? UltimoErro() : m_erro; }
    // A form's grid drawn by this model: its columns' editing, typing posted through it, its
    // cell styles and, for a tree, the folding mark and indent of the first column.
    void SetGrade(Nutilform::TnGrade* grade);
    Nutilform::TnGrade* Grade() const { return m_grade; }
    // The grid's declared columns: its shown field columns in their order, then its shown
    // button columns (no field). Followed again when the grid's settings change.
    void AplicarColunasGrade();
    // Name of the button column shown at `coluna` (empty for a field's column).
    QString BotaoDaColuna(int coluna) const;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

    // Cell styles of a result grid's manager (row from 1), in place of the dataset's own.
    std::function<TnEstilo(int linha, const QString& campo)> EstiloCelulaExterno;
    // A view of a result grid's manager drawn by this model: its editable cells take typing,
    // each typed cell posted through the view at once.
    void SetGerente(TnGerentecxGrid* view) { m_gerente = view; }
    TnGerentecxGrid* Gerente() const { return m_gerente; }

private:
    int m_observador = 0;
    int m_linhas = 0;   // rows the view was last told of
    TDataSetState m_estado = dsInactive;
    QString m_erro;
    bool m_editavel = false;
    Nutilform::TnGrade* m_grade = nullptr;
    TnGerentecxGrid* m_gerente = nullptr;
    QStringList m_botoes;   // shown button columns, after the field columns
};
