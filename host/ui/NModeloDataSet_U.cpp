// Grid model of the forms.
#include "host/ui/NModeloDataSet_U.h"

#include "host/core/Excecoes.h"

TnModeloDataSet::TnModeloDataSet(TnClientDataSet* ds, QObject* parent) : TnDataSetModel(ds, parent)
{
    // insert and cancel add and take the extra row
    m_observador = ds->AddObservador([this](TTipoNotificacao t, int) {
        if (t == ntEstado) {
            beginResetModel();
            endResetModel();
        }
    });
}

TnModeloDataSet::~TnModeloDataSet() { DataSet()->RemoveObservador(m_observador); }

int TnModeloDataSet::LinhaAtual() const
{
    const TnClientDataSet* ds = DataSet();
    if (!ds->Active())
        return -1;
    if (ds->State() == dsInsert)
        return ds->RecordCount();
    return ds->RecNo() - 1;
}

bool TnModeloDataSet::LinhaInserida(int linha) const
{
    const TnClientDataSet* ds = DataSet();
    return ds->Active() && ds->State() == dsInsert && linha == ds->RecordCount();
}

int TnModeloDataSet::rowCount(const QModelIndex& parent) const
{
    const TnClientDataSet* ds = DataSet();
    if (parent.isValid() || !ds->Active())
        return 0;
    return ds->RecordCount() + (ds->State() == dsInsert ? 1 : 0);
}

QVariant TnModeloDataSet::data(const QModelIndex& index, int role) const
{
    // coded numbers shown by their item descriptions read as text
    if (role == Qt::TextAlignmentRole && index.isValid())
        if (TField* f = Campo(index.column()); f && !f->Items.isEmpty())
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (index.isValid() && LinhaInserida(index.row()) && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        TField* f = Campo(index.column());
        return f ? QVariant(role == Qt::DisplayRole ? f->DisplayText() : f->Text()) : QVariant();
    }
    return TnDataSetModel::data(index, role);
}

QString TnModeloDataSet::Texto(int linha, int coluna) const { return data(index(linha, coluna)).toString(); }

Qt::ItemFlags TnModeloDataSet::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return m_editavel ? TnDataSetModel::flags(index) : Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool TnModeloDataSet::setData(const QModelIndex& index, const QVariant& value, int role)
{
    m_erro.clear();
    if (!m_editavel)
        return false;
    if (!index.isValid() || !LinhaInserida(index.row()))
        return TnDataSetModel::setData(index, value, role);
    TField* f = Campo(index.column());
    if (role != Qt::EditRole || !f || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        f->SetText(value.toString());
    } catch (const Exception& e) {
        m_erro = e.Message();
        return false;
    }
    emit dataChanged(index, index);
    return true;
}
