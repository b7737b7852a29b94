// Table model over a client dataset.
#include "host/ui/NModeloDataSet_U.h"

#include "host/data/NClientDataSet_U.h"

TnModeloDataSet::TnModeloDataSet(TnClientDataSet* ds, QObject* parent, const QStringList& campos)
    : QAbstractTableModel(parent), m_ds(ds), m_camposPedidos(campos)
{
    Recarregar();
    Ligar();
}

TnModeloDataSet::~TnModeloDataSet() { Desligar(); }

void TnModeloDataSet::Ligar()
{
    if (!m_ds)
        return;
    m_observador = m_ds->AddObservador([this](TTipoNotificacao tipo, int linha) {
        switch (tipo) {
        case ntRegistro:
            if (linha >= 0 && linha < rowCount()) {
                emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
                break;
            }
            [[fallthrough]];
        case ntReset:
        case ntEstado:
            beginResetModel();
            if (m_campos.empty() || tipo == ntReset)
                Recarregar();
            endResetModel();
            break;
        case ntScroll:
            break;
        }
    });
}

void TnModeloDataSet::Desligar()
{
    if (m_ds && m_observador)
        m_ds->RemoveObservador(m_observador);
    m_observador = 0;
}

void TnModeloDataSet::Recarregar()
{
    m_campos.clear();
    if (!m_ds)
        return;
    if (!m_camposPedidos.isEmpty()) {
        for (const QString& n : m_camposPedidos)
            if (TField* f = m_ds->FindField(n))
                m_campos.push_back(f);
        return;
    }
    for (int i = 0; i < m_ds->FieldCount(); ++i)
        if (m_ds->Fields(i)->Visible)
            m_campos.push_back(m_ds->Fields(i));
}

TField* TnModeloDataSet::Campo(int coluna) const
{
    return coluna >= 0 && coluna < int(m_campos.size()) ? m_campos[size_t(coluna)] : nullptr;
}

int TnModeloDataSet::ColunaDoCampo(const QString& nome) const
{
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i]->FieldName().compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TnModeloDataSet::LinhaAtual() const
{
    if (!m_ds || !m_ds->Active())
        return -1;
    if (m_ds->State() == dsInsert)
        return m_ds->RecordCount();
    return m_ds->RecNo() - 1;
}

bool TnModeloDataSet::LinhaInserida(int linha) const
{
    return m_ds && m_ds->Active() && m_ds->State() == dsInsert && linha == m_ds->RecordCount();
}

int TnModeloDataSet::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_ds || !m_ds->Active())
        return 0;
    return m_ds->RecordCount() + (m_ds->State() == dsInsert ? 1 : 0);
}

int TnModeloDataSet::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_campos.size());
}

QString TnModeloDataSet::Texto(int linha, int coluna) const
{
    TField* f = Campo(coluna);
    if (!f || linha < 0 || linha >= rowCount())
        return QString();
    if (LinhaInserida(linha) || (m_ds->State() == dsEdit && linha == m_ds->RecNo() - 1))
        return f->DisplayText();
    QString t;
    m_ds->NaLinha(linha, [&] { t = f->DisplayText(); });
    return t;
}

QVariant TnModeloDataSet::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    TField* f = Campo(index.column());
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Texto(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (f->IsNumeric() && f->Items.isEmpty())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return f->Hint.isEmpty() ? QVariant() : QVariant(f->Hint);
    default:
        return {};
    }
}

QVariant TnModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    TField* f = Campo(section);
    return f ? QVariant(f->Caption()) : QVariant();
}
