// Qt table model over a TnClientDataSet: one column per visible field, display texts,
// captions as headers, kept in step with the dataset through its observers. While a row
// is being inserted it shows as an extra last row.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class TnClientDataSet;
class TField;

class TnModeloDataSet : public QAbstractTableModel
{
public:
    // `campos` limits and orders the columns (all visible fields when empty).
    explicit TnModeloDataSet(TnClientDataSet* ds, QObject* parent = nullptr, const QStringList& campos = {});
    ~TnModeloDataSet() override;

    TnClientDataSet* DataSet() const { return m_ds; }
    TField* Campo(int coluna) const;
    int ColunaDoCampo(const QString& nome) const;
    // Columns rebuilt from the fields (after Visible changes).
    void Recarregar();
    // Dataset row (0-based) of the current record, -1 when none.
    int LinhaAtual() const;
    // Whether row `linha` is the row being inserted.
    bool LinhaInserida(int linha) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Text of a cell as shown (display format), for exports.
    QString Texto(int linha, int coluna) const;

private:
    void Ligar();
    void Desligar();
    TnClientDataSet* m_ds;
    QStringList m_camposPedidos;
    std::vector<TField*> m_campos;
    int m_observador = 0;
};
