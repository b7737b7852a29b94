// Grid model of the forms.
#include "host/ui/NModeloDataSet_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NEstiloColuna_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/ui/NEstiloQt_U.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace {

// A style as the font, foreground or background role (nothing when it leaves that part alone).
QVariant PapelDoEstilo(const TnEstilo& e, int role)
{
    if (role == Qt::FontRole && (e.negrito || e.tamanho > 0 || !e.fonte.isEmpty()))
        return Nutilui::FonteQt(QFont(), e);
    if (role == Qt::ForegroundRole && Nutilestilo::TemCor(e.cor))
        return QBrush(Nutilui::CorQt(e.cor));
    if (role == Qt::BackgroundRole && Nutilestilo::TemCor(e.corFundo))
        return QBrush(Nutilui::CorQt(e.corFundo));
    return {};
}

} // namespace

// The observer registered here turns dataset state changes into model signals. It compares the new
// row count and state with the ones remembered from the previous notification, so both need a
// starting value before the first one comes.
TnModeloDataSet::TnModeloDataSet(TnClientDataSet* ds, QObject* parent) : TnDataSetModel(ds, parent)
{
    // insert and cancel add and take the extra row; an edit of a stored row keeps the rows, and
    // the view its open editor and current cell
    m_linhas = rowCount();
    m_estado = ds->State();
    m_observador = ds->AddObservador([this](TTipoNotificacao t, int) {
        const int linhas = rowCount();
        const TDataSetState estado = DataSet()->State();
        if (t == ntEstado) {
            // The row count alone would miss a posted insert: three stored rows plus the new one
            // make 4, and after the post there are 4 stored rows. Any change other than between
            // browse and edit therefore resets the model.
            const bool edicao = (m_estado == dsBrowse && estado == dsEdit) || (m_estado == dsEdit && estado == dsBrowse);
            if (!edicao || linhas != m_linhas) {
                beginResetModel();
                endResetModel();
            } else if (linhas > 0 && columnCount() > 0) {
                emit dataChanged(index(0, 0), index(linhas - 1, columnCount() - 1));
            }
        }
        // Remembered at every notification, not just ntEstado, so the next state change is
        // compared with the latest count.
        m_linhas = linhas;
        m_estado = estado;
    });
}

// The dataset must still exist here, and the callback holding `this` must go before the model
// does.
TnModeloDataSet::~TnModeloDataSet() { DataSet()->RemoveObservador(m_observador); }

int TnModeloDataSet::LinhaAtual() const
{
    const TnClientDataSet* ds = DataSet();
    if (!ds->Active())
        return -1;
    // The new row is shown after the stored ones: with 5 records it is row 5, while the stored
    // rows are 0 to 4.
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
    // A fixed count of zero or more replaces the dataset's, and the row being inserted then adds
    // nothing to it.
    if (LinhasFixas() >= 0)
        return LinhasFixas();
    return ds->RecordCount() + (ds->State() == dsInsert ? 1 : 0);
}

// The first matching case answers, so the order matters: button columns come first because they
// have no field, and title bands come before the tree mark so that a band row shows its text
// alone.
QVariant TnModeloDataSet::data(const QModelIndex& index, int role) const
{
    // a button column: its action's caption as the tip
    if (index.isValid() && !BotaoDaColuna(index.column()).isEmpty()) {
        const Nutilform::TnColunaGrade* c = m_grade->Coluna(BotaoDaColuna(index.column()));
        return role == Qt::ToolTipRole && c && c->acao ? QVariant(c->acao->Caption) : QVariant();
    }
    // coded numbers shown by their item descriptions read as text
    if (role == Qt::TextAlignmentRole && index.isValid())
        if (TField* f = Campo(index.column()); f && !f->Items.isEmpty())
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // The new row has no stored record to read by number, so its cells come from the fields'
    // current contents: formatted for display, plain for the editor.
    if (index.isValid() && LinhaInserida(index.row()) && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        TField* f = Campo(index.column());
        return f ? QVariant(role == Qt::DisplayRole ? f->DisplayText() : f->Text()) : QVariant();
    }
    if ((role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole) && index.isValid()
        && !LinhaInserida(index.row())) {
        TField* f = Campo(index.column());
        // The first source present wins: the external hook, the form's grid, then the dataset's
        // own cell style, or its row style for a column without a field. All of them count rows
        // from 1.
        const TnEstilo e = EstiloCelulaExterno && f ? EstiloCelulaExterno(index.row() + 1, f->FieldName())
                           : m_grade && f           ? m_grade->EstiloCelula(index.row() + 1, f->FieldName())
                           : f                      ? Nutilestilo::EstiloNaCelula(*DataSet(), index.row() + 1, f->FieldName())
                                                    : Nutilestilo::EstiloNaLinha(*DataSet(), index.row() + 1);
        return PapelDoEstilo(e, role);
    }
    if (role == Qt::DisplayRole && index.isValid() && m_grade && m_grade->OnBandaTitulo && !LinhaInserida(index.row()))
        // a title band: its text in the first cell, which spans the row
        if (const QString banda = TextoBanda(index.row()); !banda.isEmpty())
            return index.column() == 0 ? banda : QString();
    if (role == Qt::DisplayRole && index.column() == 0 && m_grade && m_grade->Arvore() && !LinhaInserida(index.row())) {
        // the tree's folding mark and indent
        const int linha = index.row() + 1;
        const QString marca = m_grade->TemFilhos(linha) ? (m_grade->Expandido(linha) ? QStringLiteral("▾ ") : QStringLiteral("▸ "))
                                                        : QStringLiteral("   ");
        // Each level indents by three spaces: a childless row at level 2 gets 6 spaces and then
        // the three blanks that stand for its mark. Only the display text carries this, so an
        // editor opens on the plain value.
        return QString(m_grade->Nivel(linha) * 3, QLatin1Char(' ')) + marca + TnDataSetModel::data(index, role).toString();
    }
    return TnDataSetModel::data(index, role);
}

QVariant TnModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    TField* f = m_grade && orientation == Qt::Horizontal ? Campo(section) : nullptr;
    // a declared column's caption
    if (m_grade && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString nome = f ? f->FieldName() : BotaoDaColuna(section);
        // A field without a declared caption falls through to the base's header; a button column
        // has no field to name it, so its caption is used even when empty.
        if (const Nutilform::TnColunaGrade* c = nome.isEmpty() ? nullptr : m_grade->Coluna(nome); c && (!c->caption.isEmpty() || !f))
            return c->caption;
    }
    if (f && (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole))
        return PapelDoEstilo(m_grade->EstiloTitulo(f->FieldName()), role);
    return TnDataSetModel::headerData(section, orientation, role);
}

QString TnModeloDataSet::TextoBanda(int linha) const
{
    return m_grade && m_grade->OnBandaTitulo && !LinhaInserida(linha) ? m_grade->TextoBanda(linha + 1) : QString();
}

void TnModeloDataSet::SetGrade(Nutilform::TnGrade* grade)
{
    beginResetModel();
    m_grade = grade;
    endResetModel();
    // Called after the reset has ended, because it may start a reset of its own and resets must
    // not nest.
    AplicarColunasGrade();
}

void TnModeloDataSet::AplicarColunasGrade()
{
    // A grid that declares no columns leaves the model's present columns as they are.
    if (!m_grade || m_grade->Colunas().empty())
        return;
    QStringList campos, botoes;
    for (const Nutilform::TnColunaGrade& c : m_grade->Colunas()) {
        if (!c.visivel)
            continue;
        // Buttons are split off and shown last whatever their declared place: field A, a button,
        // field B appear as A, B, button.
        if (c.campo.isEmpty())
            botoes << c.nome;
        else
            campos << c.campo;
    }
    // A reset costs the view its selection and open editor, so it happens only when the list of
    // buttons really differs.
    if (botoes != m_botoes) {
        beginResetModel();
        m_botoes = botoes;
        endResetModel();
    }
    SetCampos(campos);
}

QString TnModeloDataSet::BotaoDaColuna(int coluna) const
{
    // Counts from the base's columns, as this class's own count already includes the buttons: with
    // 4 field columns, column 5 gives index 1, the second button.
    const int i = coluna - TnDataSetModel::columnCount();
    return i >= 0 && i < m_botoes.size() ? m_botoes[i] : QString();
}

int TnModeloDataSet::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TnDataSetModel::columnCount() + int(m_botoes.size());
}

QString TnModeloDataSet::Texto(int linha, int coluna) const
{
    if (LinhaInserida(linha))
        return data(index(linha, coluna)).toString();
    // Calls the base directly, so stored rows come without the band texts and tree marks that
    // data() adds.
    return TnDataSetModel::data(index(linha, coluna), Qt::DisplayRole).toString();
}

Qt::ItemFlags TnModeloDataSet::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The manager's view decides before the form's grid, and either of them overrides m_editavel,
    // so SetEditavel has no effect while one is set. setData checks in the same order; keep the
    // two in step.
    if (m_gerente) {
        const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        TField* f = Campo(index.column());
        return f && m_gerente->CelulaEditavel(index.row() + 1, f->FieldName()) ? base | Qt::ItemIsEditable : base;
    }
    if (m_grade) {
        TField* f = Campo(index.column());
        // A button cell is enabled so that it can be clicked, but can be neither selected nor
        // edited.
        if (!f && !BotaoDaColuna(index.column()).isEmpty())
            return Qt::ItemIsEnabled;
        const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        return f && m_grade->ColunaEditavel(f->FieldName()) ? base | Qt::ItemIsEditable : base;
    }
    return m_editavel ? TnDataSetModel::flags(index) : Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool TnModeloDataSet::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Cleared at every attempt, so ErroEdicao cannot repeat the message of an earlier edit.
    m_erro.clear();
    if (m_gerente && index.isValid()) {
        // a manager's view posts each typed cell; a cell left as it was writes nothing
        TField* f = Campo(index.column());
        if (role != Qt::EditRole || !f)
            return false;
        if (value.toString() == TnDataSetModel::data(index, Qt::EditRole).toString())
            return true;
        // A false from Digitar and an EAbort both refuse with m_erro left empty; the other
        // exceptions caught here leave their message for ErroEdicao.
        try {
            if (!m_gerente->Digitar(index.row() + 1, f->FieldName(), value.toString()))
                return false;
        } catch (const EAbort&) {
            return false;   // refused without a word: the cell shows its value again
        } catch (const Exception& e) {
            m_erro = e.Message();
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }
    if (m_grade && index.isValid()) {
        // a form's grid posts each typed cell of a stored row; the row being typed (new, or in
        // edit) keeps its cells until it is left
        TField* f = Campo(index.column());
        if (role != Qt::EditRole || !f)
            return false;
        const TnClientDataSet* ds = DataSet();
        // Typing in progress means the inserted row or the current row in edit; RecNo counts from
        // 1, so record 5 is row 4.
        const bool digitando = LinhaInserida(index.row()) || (ds->State() == dsEdit && index.row() == ds->RecNo() - 1);
        // a cell left as it was writes nothing
        if (value.toString() == f->Text())
            return true;
        try {
            // The text goes into the field without a post. This path does not pass through the
            // grid's Digitar, so it asks ColunaEditavel itself.
            if (digitando) {
                if (!m_grade->ColunaEditavel(f->FieldName()))
                    return false;
                m_grade->SetCampoAtual(f->FieldName());
                f->SetText(value.toString());
            } else if (!m_grade->Digitar(index.row() + 1, f->FieldName(), value.toString()))
                return false;
        } catch (const Exception& e) {
            m_erro = e.Message();
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }
    if (!m_editavel)
        return false;
    // Stored rows are written by the base, which keeps its own error text; that is why ErroEdicao
    // falls back to UltimoErro.
    if (!index.isValid() || !LinhaInserida(index.row()))
        return TnDataSetModel::setData(index, value, role);
    TField* f = Campo(index.column());
    // setData can be called by code as well as by an editor, so the editable flag is checked again
    // here.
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
