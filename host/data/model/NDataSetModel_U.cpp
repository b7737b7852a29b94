// Table model over a client dataset.
#include "host/data/model/NDataSetModel_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/data/Nutildicionario_U.h"

// Presents the rows of a client dataset as a Qt table and writes cell edits back to it. Columns go
// through m_colunas, a list of field indices rebuilt when the fields or the choice of columns
// change; row r is record r + 1. Notifications of the dataset become model signals or calls of
// OnLinhaAtual, except while fetchMore loads a page and announces the rows itself. The dataset is
// used until the destructor ends, so it must outlive the model.
TnDataSetModel::TnDataSetModel(TnClientDataSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds)
{
    AtualizarColunas();
    m_observador = m_ds->AddObservador([this](TTipoNotificacao t, int linha) { Observar(t, linha); });
}

TnDataSetModel::~TnDataSetModel()
{
    // The observer holds a pointer to this model; left registered, it would be called after the
    // model is gone.
    m_ds->RemoveObservador(m_observador);
}

std::vector<int> TnDataSetModel::ColunasDosCampos() const
{
    std::vector<int> colunas;
    // An explicit list sets the order of the columns and shows fields even when they are not
    // Visible; names without a field are dropped.
    if (!m_campos.isEmpty()) {
        for (const QString& nome : m_campos)
            for (int i = 0; i < m_ds->FieldCount(); ++i)
                if (m_ds->Fields(i)->FieldName().compare(nome, Qt::CaseInsensitive) == 0) {
                    colunas.push_back(i);
                    break;
                }
        return colunas;
    }
    for (int i = 0; i < m_ds->FieldCount(); ++i)
        if (m_todos || m_ds->Fields(i)->Visible)
            colunas.push_back(i);
    return colunas;
}

void TnDataSetModel::AtualizarColunas()
{
    // The list changes between the two reset calls, so views drop indexes that refer to the old
    // columns.
    beginResetModel();
    m_colunas = ColunasDosCampos();
    endResetModel();
}

void TnDataSetModel::SetCampos(const QStringList& campos)
{
    if (campos == m_campos)
        return;
    m_campos = campos;
    AtualizarColunas();
}

void TnDataSetModel::SetTodosCampos(bool v)
{
    // Has no visible effect while a list given to SetCampos is in force, since that list is
    // checked first.
    m_todos = v;
    AtualizarColunas();
}

void TnDataSetModel::Observar(TTipoNotificacao t, int linha)
{
    if (m_linhasFixas >= 0 && t != ntRegistro)
        return;   // a page coming in: fetchMore tells the view
    switch (t) {
    case ntReset: {
        // fields created by an open change the columns too
        if (ColunasDosCampos() != m_colunas) {
            AtualizarColunas();
        } else {
            beginResetModel();
            endResetModel();
        }
        // rows moved under DisableControls: the view follows the cursor where it ended
        if (linha >= 0 && linha < rowCount() && OnLinhaAtual)
            OnLinhaAtual(linha);
        break;
    }
    case ntRegistro:
        if (linha >= 0 && linha < rowCount())
            emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
        break;
    case ntScroll:
        if (OnLinhaAtual)
            OnLinhaAtual(linha);
        break;
    case ntEstado:
        break;
    }
}

TField* TnDataSetModel::Campo(int coluna) const
{
    // The column list can be older than the dataset's fields until the next reset, so the stored
    // index is checked against the present count too.
    if (coluna < 0 || coluna >= int(m_colunas.size()) || m_colunas[size_t(coluna)] >= m_ds->FieldCount())
        return nullptr;
    return m_ds->Fields(m_colunas[size_t(coluna)]);
}

int TnDataSetModel::ColunaDoCampo(const QString& nome) const
{
    for (size_t c = 0; c < m_colunas.size(); ++c)
        if (Campo(int(c))->FieldName().compare(nome, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

int TnDataSetModel::rowCount(const QModelIndex& parent) const
{
    // While a page loads, the old count is reported, so the view never sees rows that have not
    // been announced.
    if (m_linhasFixas >= 0)
        return parent.isValid() ? 0 : m_linhasFixas;
    return parent.isValid() || !m_ds->Active() ? 0 : m_ds->RecordCount();
}

namespace {
// Gives the provider only when it can load now: dataset open, in browse state and pages left. A
// provider of another type, or none, gives null.
TnDataSetProvider* Paginas(TnClientDataSet* ds)
{
    auto* p = dynamic_cast<TnDataSetProvider*>(ds->Provider());
    return p && ds->Active() && ds->State() == dsBrowse && p->TemMaisPaginas() ? p : nullptr;
}
} // namespace

bool TnDataSetModel::canFetchMore(const QModelIndex& parent) const
{
    // When m_origemPaginas is set, its provider supplies the pages, yet the shown dataset must be
    // in browse state as well.
    return !parent.isValid() && m_ds->Active() && m_ds->State() == dsBrowse
           && Paginas(m_origemPaginas ? m_origemPaginas : m_ds);
}

void TnDataSetModel::fetchMore(const QModelIndex& parent)
{
    TnClientDataSet* origem = m_origemPaginas ? m_origemPaginas : m_ds;
    TnDataSetProvider* p = canFetchMore(parent) ? Paginas(origem) : nullptr;
    if (!p)
        return;
    const int antes = rowCount();
    // rows in index order may fall among the loaded ones: then the view reads everything again
    const bool noFim = m_ds->IndexName().isEmpty() && m_ds->IndexFieldNames().isEmpty();
    // Freezes rowCount and silences resets and scrolls from here until the new rows are announced.
    m_linhasFixas = antes;
    try {
        p->ProximaPagina(*origem);
    } catch (const Exception& e) {
        m_ultimoErro = e.Message();
    }
    // Read from the dataset, since rowCount still answers the frozen number.
    const int depois = m_ds->RecordCount();
    if (noFim && depois > antes) {
        // With 50 rows loaded and 50 more arriving, rows 50 to 99 are announced. Qt expects the
        // old count at the begin call and the new one at the end call, so the freeze is lifted
        // between them.
        beginInsertRows(QModelIndex(), antes, depois - 1);
        m_linhasFixas = -1;
        endInsertRows();
    } else {
        m_linhasFixas = -1;
        beginResetModel();
        endResetModel();
    }
    // Scrolls were silenced during the load, so the cursor's row is reported now; RecNo counts
    // from 1, view rows from 0.
    if (OnLinhaAtual && m_ds->RecNo() > 0)
        OnLinhaAtual(m_ds->RecNo() - 1);
}

int TnDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant TnDataSetModel::data(const QModelIndex& index, int role) const
{
    TField* f = Campo(index.column());
    if (!f || index.row() < 0 || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        QString texto;
        try {
            // The field reads its value from the current record, so the read runs inside NaLinha
            // for the row asked for.
            m_ds->NaLinha(index.row(), [&] { texto = role == Qt::DisplayRole ? f->DisplayText() : f->Text(); });
        } catch (const Exception& e) {
            // The message is shown in the cell, so the exception does not escape into the view's
            // painting.
            texto = e.Message();
        }
        return texto;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter | (f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft)));
    case Qt::ToolTipRole:
        return f->Hint.isEmpty() ? QVariant() : QVariant(f->Hint);
    default:
        return {};
    }
}

QVariant TnDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    TField* f = Campo(section);
    return f ? QVariant(Nutildicionario::CaptionCampo(*f, true)) : QVariant();
}

Qt::ItemFlags TnDataSetModel::flags(const QModelIndex& index) const
{
    TField* f = Campo(index.column());
    if (!f)
        return Qt::NoItemFlags;
    Qt::ItemFlags r = Qt::ItemIsSelectable;
    if (f->Enabled)
        r |= Qt::ItemIsEnabled;
    // Fields of other kinds, such as those AddFieldLookup creates, are not editable.
    if (f->Enabled && !f->ReadOnly && f->FieldKind() == fkData)
        r |= Qt::ItemIsEditable;
    return r;
}

bool TnDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TField* f = Campo(index.column());
    if (role != Qt::EditRole || !f || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_ultimoErro.clear();
    try {
        // The cursor moves only when it is on another record: view row 4 needs RecNo 5. Further
        // cells of the same row are thus edited without leaving it.
        if (m_ds->RecNo() != index.row() + 1)
            m_ds->SetRecNo(index.row() + 1);
        m_ds->Edit();
        // Typed text goes through SetText, as the user's input; values of other types are set
        // directly.
        if (value.typeId() == QMetaType::QString)
            f->SetText(value.toString());
        else
            f->SetValue(value);
    } catch (const Exception& e) {
        m_ultimoErro = e.Message();
        return false;
    }
    // Nothing is posted here: the row stays in edit after a successful change.
    emit dataChanged(index, index);
    return true;
}
