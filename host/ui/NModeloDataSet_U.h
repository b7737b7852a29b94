// Grid model of the forms: the data layer's table model over a client dataset, plus the
// row being inserted shown as an extra last row and the shown text of any cell (exports).
#pragma once

#include "host/data/model/NDataSetModel_U.h"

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
    // The row being inserted takes the typed text in place; other rows as the base does.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Read-only grids (the default) show every cell enabled and take no typing; editable
    // ones follow the fields' states.
    void SetEditavel(bool v) { m_editavel = v; }
    bool Editavel() const { return m_editavel; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text of the last edit the inserted row refused (else the base's).
    QString ErroEdicao() const { return m_erro.isEmpty() ? UltimoErro() : m_erro; }

private:
    int m_observador = 0;
    QString m_erro;
    bool m_editavel = false;
};
