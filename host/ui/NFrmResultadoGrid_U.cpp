// Result grid with footer sums, column choice and CSV export.
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/Nutilui_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/ui/NCabecalhoBandasQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmVisual_U.h"
#include "host/ui/NGradeAgrupadaQt_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Cells of a column with a pick list are edited in a combo of its descriptions.
class TnDelegateGrade : public QStyledItemDelegate
{
public:
    // The parent has to be the grid itself: VoltarACelula casts it back to an item view to open
    // the cell again, and gives up quietly when the cast fails.
    TnDelegateGrade(TnModeloDataSet* modelo, QObject* parent) : QStyledItemDelegate(parent), m_modelo(modelo) {}
    // A title band: its background across the row, its text from 12 pixels.
    void paint(QPainter* painter, const QStyleOptionViewItem& opcao, const QModelIndex& index) const override
    {
        if (!m_modelo->BotaoDaColuna(index.column()).isEmpty()) {
            // a row button: its image only
            QStyledItemDelegate::paint(painter, opcao, index);
            // The base class has already drawn the cell's background and selection, so the button
            // goes on top, 2 pixels in from the sides and 1 from the top and bottom to keep the
            // grid lines free.
            QStyleOptionButton b;
            b.rect = opcao.rect.adjusted(2, 1, -2, -1);
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            QStyle* estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
            b.icon = estilo->standardIcon(QStyle::SP_TrashIcon, nullptr, opcao.widget);
            b.iconSize = QSize(14, 14);
            estilo->drawControl(QStyle::CE_PushButton, &b, painter, opcao.widget);
            return;
        }
        if (index.column() != 0 || m_modelo->TextoBanda(index.row()).isEmpty()) {
            QStyledItemDelegate::paint(painter, opcao, index);
            return;
        }
        // A band is drawn in two passes with the same style option: first without text over the
        // whole rectangle, so the background reaches the left edge, then the text alone in a
        // rectangle moved to the right.
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, index);
        QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
        const QString texto = o.text;
        o.text.clear();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        // The style insets item text by this margin on its own, so it is taken off the shift. With
        // a margin metric of 2, margem is 3, the rectangle moves 9 pixels and the text starts at
        // 12.
        const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, o.widget) + 1;
        o.text = texto;
        o.rect.adjust(std::max(0, kRecuoBanda - margem), 0, 0, 0);
        // The second pass must not paint the background or the focus frame again, as both would
        // start at the shifted edge instead of the cell's.
        o.backgroundBrush = Qt::NoBrush;
        o.state &= ~QStyle::State_HasFocus;
        o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    }
    static constexpr int kRecuoBanda = 12;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opcao, const QModelIndex& index) const override
    {
        TField* f = m_modelo->Campo(index.column());
        Nutilform::TnGrade* grade = m_modelo->Grade();
        // the owner's hook first: the editor shows what it leaves in the cell
        if (f && grade) {
            // A hook that throws is reported here and the editor still opens, since an exception
            // must not travel out through Qt's event handling.
            try {
                grade->IniciarEdicao(f->FieldName());
            } catch (const std::exception& e) {
                Nutilui::MostrarErro(e, parent);
            }
        }
        QWidget* editor = nullptr;
        if (!f || f->Items.isEmpty()) {
            editor = QStyledItemDelegate::createEditor(parent, opcao, index);
        } else {
            auto* cb = new QComboBox(parent);
            // An item may be written as text=value and the combo lists the part before the first
            // equals sign: "Sim=1" shows "Sim", and an item without the sign shows whole.
            // setModelData later passes that shown text on to the model.
            for (const QString& item : f->Items)
                cb->addItem(item.section(QLatin1Char('='), 0, 0));
            editor = cb;
        }
        // eventFilter reads this property to know which field the key belongs to; an editor
        // without it gets no call of the owner's key hook.
        if (editor && f)
            editor->setProperty("campo", f->FieldName());
        auto* le = qobject_cast<QLineEdit*>(editor);
        if (le && f && f->IsNumeric())
            le->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (le && f && grade && grade->TemBotaoCelula(f->FieldName())) {
            // the column's button (an ellipsis) inside the editor: what was typed goes into the
            // row first, then the button's handler, then the editor shows the field again
            QAction* botao = le->addAction(QIcon(), QLineEdit::TrailingPosition);
            botao->setText(QStringLiteral("…"));
            botao->setObjectName(QStringLiteral("btn") + f->FieldName());
            botao->setIcon(le->style()->standardIcon(QStyle::SP_FileDialogContentsView, nullptr, le));
            const QString campo = f->FieldName();
            // createEditor is const, but the button's handler has to emit commitData, a signal of
            // the non-const delegate.
            auto* self = const_cast<TnDelegateGrade*>(this);
            QObject::connect(botao, &QAction::triggered, le, [self, le, grade, campo, f] {
                if (le->isModified())
                    emit self->commitData(le);
                // The handler may open a dialog, and the focus change can close and destroy this
                // editor before the call returns. The guarded pointer tells the two outcomes
                // apart: a dead editor means the cell is opened again, a live one takes the
                // field's text.
                const QPointer<QLineEdit> vivo(le);
                try {
                    grade->ClicarBotaoCelula(campo);
                } catch (const std::exception& e) {
                    Nutilui::MostrarErro(e, vivo ? static_cast<QWidget*>(le) : nullptr);
                }
                if (!vivo) {
                    self->VoltarACelula();
                    return;
                }
                le->setText(f->Text());
                // setEditorData leaves a modified editor alone, so the flag is cleared to let
                // later changes of the row reach this one again.
                le->setModified(false);
            });
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // the row redrawn while its cell is typed keeps what was typed
        if (auto* le = qobject_cast<QLineEdit*>(editor); le && le->isModified())
            return;
        if (auto* cb = qobject_cast<QComboBox*>(editor))
            cb->setCurrentText(index.data(Qt::DisplayRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& index) const override
    {
        // The combo's text is written, not its index, so the model receives the same description
        // that it displays.
        if (auto* cb = qobject_cast<QComboBox*>(editor))
            modelo->setData(index, cb->currentText());
        else
            QStyledItemDelegate::setModelData(editor, modelo, index);
    }

    // Return, Enter and Tab (Shift+Tab back) in a cell editor: the cell is kept and the
    // grid moves on (AoAvancar); the key never reaches the window's default button.
    std::function<void(bool voltar)> AoAvancar;
    // Runs for the keys of an open cell editor in a fixed order: the owner's hook, then the keys
    // that advance the cell, then Qt's own handling. A key consumed by one stage returns true and
    // does not reach the next. The owner's hook applies just to models bound to a form grid.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && m_modelo->Grade()) {
            // the owner's key hook of the cell editor: a consumed key never reaches it
            const QString campo = objeto->property("campo").toString();
            int tecla = 0, shift = 0;
            Nutilui::TeclaVirtual(static_cast<QKeyEvent*>(evento), tecla, shift);
            // TeclaVirtual gives 0 for a key it has no code for; such a key skips the hook and
            // goes on as ordinary typing.
            if (!campo.isEmpty() && tecla != 0) {
                // the hook may show a dialog whose typing closes this editor
                const QPointer<QObject> vivo(objeto);
                try {
                    if (m_modelo->Grade()->TeclaEdicao(campo, tecla, shift)) {
                        // With the editor gone, the event must end here: the code below would go
                        // on working with a destroyed object.
                        if (!vivo) {
                            VoltarACelula();
                            return true;
                        }
                        // The hook may have changed the field, so an editor nobody typed in shows
                        // its text afresh. One with typing in it is left as it is, or the user's
                        // text would be lost.
                        if (auto* le = qobject_cast<QLineEdit*>(objeto); le && !le->isModified())
                            if (TField* f = m_modelo->DataSet()->FindField(campo))
                                le->setText(f->Text());
                        return true;
                    }
                } catch (const std::exception& e) {
                    Nutilui::MostrarErro(e, vivo ? qobject_cast<QWidget*>(objeto) : nullptr);
                    // The key counts as consumed after an error, so it does not also type a
                    // character or move the cell once the message is closed.
                    return true;
                }
            }
        }
        if (AoAvancar && evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (TeclaDeAvanco(k)) {
                auto* editor = qobject_cast<QWidget*>(objeto);
                // The order matters: the text is committed while the editor still exists, then the
                // editor is closed, and only then does the grid move. Avancar asks the model for
                // the error of this very commit. NoHint keeps the view from moving to a
                // neighbouring cell by itself.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // Qt reports Shift+Tab as its own key, Backtab, so both forms are tested; Shift
                // with Return or Enter goes back as well.
                AoAvancar(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }
    // A dialog took the focus and the cell's editor went with it: the grid takes the focus back
    // and the cell is edited again.
    void VoltarACelula()
    {
        auto* view = qobject_cast<QAbstractItemView*>(parent());
        if (!view)
            return;
        // Waits for the event loop, so that the dialog's closing and the old editor's removal are
        // over before a new editor opens. With the view as context the call is dropped if the view
        // is destroyed meanwhile.
        QTimer::singleShot(0, view, [view] {
            view->setFocus();
            if (view->currentIndex().isValid())
                view->edit(view->currentIndex());
        });
    }
    static bool TeclaDeAvanco(const QKeyEvent* k)
    {
        // With Ctrl or Alt held these keys are not an advance and stay free for other handlers.
        // eventFilter of the form uses the same test, so a key means the same inside and outside
        // an editor.
        const int t = k->key();
        return (t == Qt::Key_Return || t == Qt::Key_Enter || t == Qt::Key_Tab || t == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }

private:
    TnModeloDataSet* m_modelo;
};

// First (or last) column of row `linha` that takes typing, in the view's order; -1 when none.
int ColunaEditavel(QTableView* v, TnModeloDataSet* m, int linha, int aPartirDe, int passo)
{
    QHeaderView* h = v->horizontalHeader();
    // The walk goes over positions on the screen and returns the model's column number. A start of
    // -1 or of count() ends the loop at once with -1, so callers may pass the neighbour of the
    // first or last column unchecked.
    for (int visual = aPartirDe; visual >= 0 && visual < h->count(); visual += passo) {
        const int c = h->logicalIndex(visual);
        if (!v->isColumnHidden(c) && (m->flags(m->index(linha, c)) & Qt::ItemIsEditable))
            return c;
    }
    return -1;
}

// The next cell that takes typing, as Return and Tab move in an editable grid: along the row,
// then past its last cell the row is posted and the first cell of the next row follows; past
// the last row, while the dataset holds changes not yet applied (rows typed as a whole, such as
// a transaction), a new row is appended.
void AvancarCelula(QTableView* v, TnModeloDataSet* m, bool voltar)
{
    const QModelIndex atual = v->currentIndex();
    if (!atual.isValid())
        return;
    const int linha = atual.row();
    const int visual = v->horizontalHeader()->visualIndex(atual.column());
    const int proxima = ColunaEditavel(v, m, linha, voltar ? visual - 1 : visual + 1, voltar ? -1 : 1);
    // a manager's view posts each cell as it is typed: past the row's last cell the cell stays
    if (proxima >= 0 || voltar || m->Gerente()) {
        // Going back from the first editable cell, or forward from the last one in a manager's
        // view, finds no column: nothing moves and no row is posted.
        if (proxima >= 0) {
            const QModelIndex i = m->index(linha, proxima);
            v->setCurrentIndex(i);
            v->edit(i);
        }
        return;
    }
    TnClientDataSet* ds = m->DataSet();
    int destino = linha + 1;
    // The row is posted before anything else moves. If Post throws, the exception leaves through
    // Avancar, which shows it, and the current cell is still the one the user has to correct.
    if (ds->State() == dsInsert || ds->State() == dsEdit)
        ds->Post();
    const bool inserir = !m->Grade() || m->Grade()->PermiteInserir();
    // With rows 0 to 4 and the cursor on 4, destino is 5 and equals rowCount(), so a row is
    // appended and destino becomes the new last row. Without pending changes, or where the grid
    // refuses insertion, nothing is appended and the test below ends the move.
    if (destino >= m->rowCount() && inserir && ds->State() == dsBrowse && ds->ChangeCount() > 0) {
        ds->Append();
        destino = m->rowCount() - 1;
    }
    if (destino >= m->rowCount())
        return;
    const int coluna = ColunaEditavel(v, m, destino, 0, 1);
    if (coluna < 0)
        return;
    const QModelIndex i = m->index(destino, coluna);
    v->setCurrentIndex(i);
    v->edit(i);
}

} // namespace

namespace Nutilui {
// Translates a Qt key event into the key code and shift mask that the form model's hooks take.
// tecla comes back as 0 for a key without a translation, and callers then skip their hook; shift
// is filled in either way.
void TeclaVirtual(const QKeyEvent* evento, int& tecla, int& shift)
{
    const Qt::KeyboardModifiers m = evento->modifiers();
    shift = (m & Qt::ShiftModifier ? Nutilform::ssShift : 0) | (m & Qt::AltModifier ? Nutilform::ssAlt : 0)
        | (m & Qt::ControlModifier ? Nutilform::ssCtrl : 0);
    const int k = evento->key();
    const bool teclado = m & Qt::KeypadModifier;
    // Each range is mapped by its distance from the first key: F3 gives 112 + 2 = 114 and keypad 5
    // gives 96 + 5 = 101. The keypad tests come before the plain ones because Qt uses the same key
    // value for both digits; reversed, keypad 5 would give 53.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        tecla = 112 + (k - Qt::Key_F1);
    else if (teclado && k >= Qt::Key_0 && k <= Qt::Key_9)
        tecla = 96 + (k - Qt::Key_0);
    else if (k == Qt::Key_Plus && teclado)
        tecla = Nutilform::vkMais;
    else if (k == Qt::Key_Minus && teclado)
        tecla = Nutilform::vkMenos;
    else if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z) || k == Qt::Key_Space)
        tecla = k;   // the same codes as the characters
    else {
        switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: tecla = Nutilform::vkRetorno; break;
        case Qt::Key_Escape: tecla = Nutilform::vkEscape; break;
        case Qt::Key_Up: tecla = Nutilform::vkAcima; break;
        case Qt::Key_Down: tecla = Nutilform::vkAbaixo; break;
        case Qt::Key_Insert: tecla = Nutilform::vkInsert; break;
        case Qt::Key_Delete: tecla = Nutilform::vkDelete; break;
        case Qt::Key_Left: tecla = 37; break;
        case Qt::Key_Right: tecla = 39; break;
        case Qt::Key_Tab: tecla = 9; break;
        default: tecla = 0; break;
        }
    }
}

// A text holding a semicolon, a quote or a line feed is wrapped in quotes, and each quote inside
// is doubled: a;b becomes "a;b" and 5" becomes "5""". Other texts pass unchanged. The copy is
// needed because replace changes the string it is called on.
QString CampoCSV(const QString& texto)
{
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n')))
        return texto;
    return QLatin1Char('"') + QString(texto).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}
} // namespace Nutilui

// Builds the plain read-only grid, complete by itself over an open or still empty dataset.
// Vincular or VincularGerente may be called afterwards to add the behaviour of a form grid or of a
// manager's view; until then both pointers are null and the handlers here take their plain branch.
TnFrmResultadoGrid::TnFrmResultadoGrid(TnClientDataSet* ds, const QString& titulo, QWidget* parent)
    : QDialog(parent), m_ds(ds)
{
    setObjectName(QStringLiteral("nFrmResultadoGrid"));
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* lay = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* exportar = new QPushButton(QStringLiteral("Exportar CSV"), this);
    exportar->setObjectName(QStringLiteral("btnExportarCSV"));
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    // Return belongs to the grid, never to a default button
    exportar->setAutoDefault(false);
    imprimir->setAutoDefault(false);
    barra->addStretch(1);
    barra->addWidget(imprimir);
    barra->addWidget(exportar);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    lay->addLayout(barra);
    // The model gets no parent, so no Qt object frees it; the destructor deletes it after taking
    // it off the view.
    m_modelo = new TnModeloDataSet(ds);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("nDBGrid"));
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setAlternatingRowColors(true);
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    // no row numbers: the footer's columns line up with the grid's
    m_grade->verticalHeader()->hide();
    lay->addWidget(m_grade, 1);
    // The footer is a second table of one row whose columns have the same numbers as the grid's.
    // It has no visible scroll bars and is not scrolled by the user: width changes and horizontal
    // scrolling of the grid are copied to it by the connections below.
    m_rodape = new QTableWidget(1, m_modelo->columnCount(), this);
    m_rodape->setObjectName(QStringLiteral("nRodape"));
    m_rodape->horizontalHeader()->hide();
    m_rodape->verticalHeader()->hide();
    m_rodape->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rodape->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rodape->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rodape->setFixedHeight(m_rodape->rowHeight(0) + 4);
    lay->addWidget(m_rodape);
    QHeaderView* h = m_grade->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, [this](int i, int, int n) { m_rodape->setColumnWidth(i, n); });
    connect(m_grade->horizontalScrollBar(), &QScrollBar::valueChanged, m_rodape->horizontalScrollBar(), &QScrollBar::setValue);
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(h, &QHeaderView::customContextMenuRequested, this, [this, h](const QPoint& p) {
        QMenu menu(this);
        if (m_gerente) {
            // the columns the view offers for customisation
            for (const TnColunaGrid& col : m_gerente->Colunas()) {
                // A column the view declares but the dataset has no field for gets no entry, since
                // there would be nothing to show or hide.
                if (!col.customizavel || m_modelo->ColunaDoCampo(col.campo) < 0)
                    continue;
                QAction* q = menu.addAction(col.caption);
                q->setCheckable(true);
                q->setChecked(col.visivel);
                const QString campo = col.campo;
                connect(q, &QAction::toggled, this, [this, campo](bool v) { m_gerente->GerenteColunas().Visivel(campo, v); });
            }
            if (m_gerente->Opcoes().agrupamento) {
                menu.addSeparator();
                // The field is looked up from the click's position, so the entry for grouping
                // appears just when the title under the mouse belongs to a field.
                TField* f = m_modelo->Campo(h->logicalIndexAt(p));
                if (f) {
                    const QString campo = f->FieldName();
                    QAction* q = menu.addAction(QStringLiteral("Agrupar por esta coluna"));
                    q->setObjectName(QStringLiteral("actAgruparColuna"));
                    connect(q, &QAction::triggered, this, [this, campo] { m_gerente->AgruparPor(campo); });
                }
                if (!m_gerente->CampoAgrupamento().isEmpty()) {
                    QAction* q = menu.addAction(QStringLiteral("Desagrupar"));
                    connect(q, &QAction::triggered, this, [this] { m_gerente->AgruparPor(QString()); });
                }
            }
            menu.exec(h->mapToGlobal(p));
            return;
        }
        // Without a manager the grid itself keeps the choice of columns. Hidden ones stay in the
        // menu unchecked, or they could not be brought back.
        for (int c = 0; c < m_modelo->columnCount(); ++c) {
            QAction* q = menu.addAction(m_modelo->headerData(c, Qt::Horizontal).toString());
            q->setCheckable(true);
            q->setChecked(!m_grade->isColumnHidden(c));
            connect(q, &QAction::toggled, this, [this, c](bool v) { SetColunaVisivel(c, v); });
        }
        menu.exec(h->mapToGlobal(p));
    });
    connect(exportar, &QPushButton::clicked, this, [this] {
        const QString arquivo = SelecionarArquivo(QStringLiteral("Arquivos CSV (*.csv)"), QStringLiteral("csv"),
                                                  QStringLiteral("Exportar"), true);
        // An empty file name ends the export without a message.
        if (arquivo.isEmpty())
            return;
        try {
            ExportarCSV(arquivo);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    m_observador = ds->AddObservador([this](TTipoNotificacao t, int) {
        // Moving the cursor changes no value, so it costs no new sums. Other notifications
        // recompute the footer, and a grouped view is filled again because its tree holds its own
        // items. m_agrupada is tested since it is null until VincularGerente creates it.
        if (t == ntScroll)
            return;
        AtualizarRodape();
        if (m_gerente && m_agrupada && !m_gerente->CampoAgrupamento().isEmpty())
            AtualizarGrupos();
    });
    m_grade->resizeColumnsToContents();
    // Remembers whether there were rows to measure. On an empty dataset the widths come from the
    // titles alone, and the reset handler set up by Vincular measures again when the first rows
    // arrive. The footer is filled after the measuring because it may widen columns further.
    m_colunasAjustadas = m_modelo->rowCount() > 0;
    AtualizarRodape();
    Nutilui::AjustarAoConteudo(this, QSize(640, 400));
}

void TnFrmResultadoGrid::Imprimir()
{
    try {
        // The report receives the dataset as text through this handle, so the handle is declared
        // outside the pairs and lives until ShowReport has returned.
        Nutilobjeto::TnHandle<TnClientDataSet> h(m_ds);
        // the columns shown, under the title of the window, with its process's company and period
        QStringList colunas;
        for (int i = 0; i < m_modelo->columnCount(); ++i) {
            // i is a position on the screen and c the model's column, so the report lists the
            // columns in the order the user dragged them to, without the hidden ones and the
            // button columns, which have no field.
            const int c = m_grade->horizontalHeader()->logicalIndex(i);
            if (const TField* f = m_modelo->Campo(c); f && !m_grade->isColumnHidden(c))
                colunas << f->FieldName();
        }
        TnParesRelatorio pares{{QStringLiteral("ReportFor"), QStringLiteral("1")}, {QStringLiteral("pDados"), h.Texto()},
                               {QStringLiteral("Titulo"), window()->windowTitle()},
                               {QStringLiteral("Colunas"), colunas.join(u';')}};
        // Climbs to the nearest enclosing process form and takes the heading pairs from its data
        // module. A grid opened outside such a form prints without them.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* visual = dynamic_cast<TnFrmVisual*>(w)) {
                for (auto& par : Nutilrelatorio::ParesCabecalho(visual->DM()))
                    pares.push_back(std::move(par));
                break;
            }
        ShowReport(windowTitle(), pares);
    } catch (const std::exception& e) {
        Nutilui::MostrarErro(e, this);
    }
}

// The callbacks registered with the view, the form model and the dataset hold this object, so they
// are removed first; all three must therefore still be alive here. The model is detached from the
// view before it is deleted, or the view would be left with a dead pointer.
TnFrmResultadoGrid::~TnFrmResultadoGrid()
{
    if (m_gerente)
        m_gerente->DeixarDeObservar(m_observadorGerente);
    if (m_gradeModelo) {
        m_gradeModelo->DeixarDeObservarGrade(m_observadorGrade);
        m_gradeModelo->Form()->DeixarDeObservar(m_observadorForm);
    }
    m_ds->RemoveObservador(m_observador);
    m_grade->setModel(nullptr);
    delete m_modelo;
}

void TnFrmResultadoGrid::AtualizarRodape()
{
    // a grid whose rows carry their own total row sums nothing under them
    const bool semRodape = m_gradeModelo && m_gradeModelo->Layout(QStringLiteral("SemRodape")).toBool();
    m_rodape->setVisible(!semRodape);
    if (semRodape)
        return;
    m_rodape->setColumnCount(m_modelo->columnCount());
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        TField* f = m_modelo->Campo(c);
        QString texto;
        // A manager's view supplies its own footer text. A plain grid sums each value field here
        // and formats the sum with the field's display format; other columns, and a closed
        // dataset, stay blank.
        if (m_gerente) {
            texto = f ? m_gerente->TextoRodape(f->FieldName()) : QString();
        } else if (f && f->EhValor() && m_ds->Active()) {
            try {
                texto = Nutilui::TextoValor(QVariant::fromValue(Nutildata::SomaSelecao(*m_ds, f->FieldName())), f->FormatoExibicao());
            } catch (const std::exception&) {
                // A column that cannot be summed is left blank and the loop goes on, so one bad
                // field does not cost the others their totals.
                texto.clear();
            }
        }
        // The table owns the items given to setItem and deletes the previous one, so a fresh item
        // on every call leaks nothing.
        auto* item = new QTableWidgetItem(texto);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont fonte = item->font();
        fonte.setBold(true);
        item->setFont(fonte);
        m_rodape->setItem(0, c, item);
        // the sum fits its column
        const int largura = QFontMetrics(fonte).horizontalAdvance(texto) + 16;
        if (m_grade->columnWidth(c) < largura)
            m_grade->setColumnWidth(c, largura);
        m_rodape->setColumnWidth(c, m_grade->columnWidth(c));
        m_rodape->setColumnHidden(c, m_grade->isColumnHidden(c));
    }
}

QString TnFrmResultadoGrid::TextoRodape(int coluna) const
{
    const QTableWidgetItem* item = m_rodape->item(0, coluna);
    return item ? item->text() : QString();
}

// Hides or shows the column in both tables; changed in the grid alone, the sums to its right would
// slip under the wrong titles.
void TnFrmResultadoGrid::SetColunaVisivel(int coluna, bool visivel)
{
    m_grade->setColumnHidden(coluna, !visivel);
    m_rodape->setColumnHidden(coluna, !visivel);
}

void TnFrmResultadoGrid::ExportarCSV(const QString& arquivo) const
{
    QFile f(arquivo);
    // An existing file is replaced. Text mode writes the platform's line ends for the line feeds
    // below.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    // the columns as shown: visible ones, in the header's order
    std::vector<int> colunas;
    for (int v = 0; v < m_modelo->columnCount(); ++v)
        if (const int c = m_grade->horizontalHeader()->logicalIndex(v); !m_grade->isColumnHidden(c))
            colunas.push_back(c);
    QStringList linha;
    for (int c : colunas)
        linha << Nutilui::CampoCSV(m_modelo->headerData(c, Qt::Horizontal).toString());
    out << linha.join(QLatin1Char(';')) << '\n';
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        // Rows the grid hides, such as folded tree branches or those a record filter leaves out,
        // are not exported either.
        if (m_grade->isRowHidden(r))
            continue;
        linha.clear();
        for (int c : colunas)
            linha << Nutilui::CampoCSV(m_modelo->Texto(r, c));
        out << linha.join(QLatin1Char(';')) << '\n';
    }
    // The stream buffers its output, so a failed write, on a full disk say, may not show until the
    // flush. The error is therefore checked after it and not row by row.
    out.flush();
    if (f.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Falha ao gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

// Ties the grid to a form model's grid once: a second call or a null grid does nothing. From here
// on events of the view go to the model and notifications of the model come back through
// AplicarGrade, with m_sincronizando breaking the circle. The model numbers rows from 1 and the
// view from 0, hence the +1 and -1 at each crossing.
void TnFrmResultadoGrid::Vincular(Nutilform::TnGrade* grade)
{
    if (m_gradeModelo || !grade)
        return;
    m_gradeModelo = grade;
    m_modelo->SetGrade(grade);
    auto* delegate = new TnDelegateGrade(m_modelo, m_grade);
    // The true says that an editor has just committed its text, which makes Avancar look for a
    // refused value before moving.
    delegate->AoAvancar = [this](bool voltar) { Avancar(voltar, true); };
    m_grade->setItemDelegate(delegate);
    m_grade->installEventFilter(this);
    QHeaderView* h = m_grade->horizontalHeader();
    h->setSectionsClickable(true);
    // the keys held on the title's click (Ctrl adds or removes a sort column)
    h->viewport()->installEventFilter(this);
    connect(h, &QHeaderView::sectionClicked, this, [this](int c) {
        TField* f = m_modelo->Campo(c);
        try {
            if (f)
                m_gradeModelo->CliqueTitulo(f->FieldName(), m_shiftTitulo);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
        // Applied after a failed click too, so the sort arrow shows the model's real order.
        AplicarGrade();
    });
    // a row button's click runs its action on that row
    connect(m_grade, &QTableView::clicked, this, [this](const QModelIndex& i) {
        const QString botao = i.isValid() ? m_modelo->BotaoDaColuna(i.column()) : QString();
        // A row still being inserted has no number in the model that an action could run on, so
        // its button does nothing.
        if (botao.isEmpty() || m_modelo->LinhaInserida(i.row()))
            return;
        try {
            m_gradeModelo->ClicarBotaoLinha(i.row() + 1, botao);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    connect(m_grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid())
            return;
        try {
            m_gradeModelo->DuploClique(i.row() + 1);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        // Changes made by AplicarGrade or OnLinhaAtual came from the model and must not be sent
        // back to it as moves of the user. An inserted row is not a target for IrPara either.
        if (m_sincronizando || !atual.isValid() || m_modelo->LinhaInserida(atual.row()))
            return;
        try {
            m_gradeModelo->IrPara(atual.row() + 1);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        // A button column has no field, so entering it leaves the model's current field as it was.
        if (TField* f = atual.isValid() ? m_modelo->Campo(atual.column()) : nullptr)
            m_gradeModelo->SetCampoAtual(f->FieldName());
    });
    connect(m_grade->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_sincronizando || !m_gradeModelo->MultiSelecao())
            return;
        std::vector<int> linhas;
        for (const QModelIndex& i : m_grade->selectionModel()->selectedRows())
            linhas.push_back(i.row() + 1);
        // Escolher may notify the observers of the grid; with the flag up AplicarGrade returns at
        // once instead of setting the selection again in the middle of the user's change.
        m_sincronizando = true;
        m_gradeModelo->Escolher(linhas);
        m_sincronizando = false;
    });
    // the cursor moved by code (search, folding): the view follows
    m_modelo->OnLinhaAtual = [this](int linha) {
        if (m_sincronizando)
            return;
        m_sincronizando = true;
        // Without a current cell the column is -1, so the first one is taken. In a grid with
        // multiple selection the current row moves and the chosen rows stay; otherwise the new row
        // becomes the selection.
        const int coluna = std::max(0, m_grade->currentIndex().column());
        m_grade->selectionModel()->setCurrentIndex(m_modelo->index(linha, coluna),
                                                   m_gradeModelo->MultiSelecao() ? QItemSelectionModel::NoUpdate
                                                                                 : QItemSelectionModel::ClearAndSelect
                                                                                       | QItemSelectionModel::Rows);
        m_sincronizando = false;
    };
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        // a form's grid is built before its rows: the columns fit the first ones
        if (!m_colunasAjustadas && m_ds->State() == dsBrowse && m_modelo->rowCount() > 0) {
            m_colunasAjustadas = true;
            AplicarBandas();   // a band's text widens no column
            m_grade->resizeColumnsToContents();
            AtualizarRodape();
        }
        AplicarGrade();
    });
    m_observadorGrade = grade->ObservarGrade([this] { AplicarGrade(); });
    // column widths set by the owner (layout "larguraColuna:CAMPO", pixels), on a resize say
    m_observadorForm = grade->Form()->Observar([this](Nutilform::TnForm&, Nutilform::TnControleForm* c) {
        // The form reports changes of any of its controls; those of others do not concern this
        // grid.
        if (c == m_gradeModelo)
            AplicarGrade();
    });
    AplicarGrade();
    AtualizarRodape();
}

// Carries the state of the form's grid over to the view: columns, editing, selection, sort arrow,
// bands, hidden rows, widths and current column. It may be called at any time and repeatedly.
// While it runs the flag silences the selection handlers and makes nested calls return at once.
void TnFrmResultadoGrid::AplicarGrade()
{
    Nutilform::TnGrade* g = m_gradeModelo;
    if (!g || m_sincronizando)
        return;
    m_sincronizando = true;
    m_modelo->AplicarColunasGrade();
    // a click chooses the cell and typing starts on it at once (a delayed click-to-edit would
    // swallow the first key); F2 edits what it holds
    m_grade->setEditTriggers(g->Editavel() ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(g->Editavel() ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(g->MultiSelecao() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // the host's own sorting shows its first column; an owner's sorting shows its title colours
    QHeaderView* h = m_grade->horizontalHeader();
    // Without a sort field among the columns the number is negative and the arrow is hidden. The
    // indicator is just drawn: the order of the rows comes from the model.
    const int colunaOrdem = m_modelo->ColunaDoCampo(g->CampoOrdem());
    h->setSortIndicatorShown(g->Ordenavel() && colunaOrdem >= 0);
    if (colunaOrdem >= 0)
        h->setSortIndicator(colunaOrdem, g->OrdemDescendente() ? Qt::DescendingOrder : Qt::AscendingOrder);
    h->viewport()->update();
    AplicarBandas();
    if (g->Arvore()) {
        // Both lists are walked together, which needs the visible row numbers in ascending order.
        // With 1, 2 and 5 visible out of five rows, rows 0 and 1 are shown, 2 and 3 hidden, and
        // row 4 shown again.
        const std::vector<int> visiveis = g->LinhasVisiveis();
        size_t k = 0;
        for (int r = 0; r < m_modelo->rowCount(); ++r) {
            const bool visivel = k < visiveis.size() && visiveis[k] == r + 1;
            if (visivel)
                ++k;
            m_grade->setRowHidden(r, !visivel);
        }
    }
    // The model's choice replaces the view's selection as whole rows: row number 3 selects model
    // row 2 from the first column to the last.
    if (g->MultiSelecao()) {
        QItemSelection selecao;
        for (int l : g->LinhasEscolhidas())
            selecao.select(m_modelo->index(l - 1, 0), m_modelo->index(l - 1, m_modelo->columnCount() - 1));
        m_grade->selectionModel()->select(selecao, QItemSelectionModel::ClearAndSelect);
    }
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        TField* f = m_modelo->Campo(c);
        const QString nome = f ? f->FieldName() : m_modelo->BotaoDaColuna(c);
        const Nutilform::TnColunaGrade* declarada = nome.isEmpty() ? nullptr : g->Coluna(nome);
        // A width set in the layout wins over the one declared for the column, and with neither
        // the current width stays. The layout key uses the field name in capitals. Button columns
        // have no field and can take just the declared width.
        int largura = f ? g->Layout(QStringLiteral("larguraColuna:") + f->FieldName().toUpper()).toInt() : 0;
        if (largura <= 0 && declarada)
            largura = declarada->largura;
        if (largura > 0 && m_grade->columnWidth(c) != largura)
            m_grade->setColumnWidth(c, largura);
    }
    // Has to come after the loop, since the shares it works out replace the declared widths just
    // applied.
    AjustarColunasNaLargura();
    // the current column set by code (a focus move off a column): the view follows on its row
    const QModelIndex atual = m_grade->currentIndex();
    // Acts when there is a current row and the model's field is another column. NoUpdate moves the
    // current cell without touching the selected rows.
    if (const int coluna = m_modelo->ColunaDoCampo(g->CampoAtual()); atual.isValid() && coluna >= 0 && coluna != atual.column())
        m_grade->selectionModel()->setCurrentIndex(m_modelo->index(atual.row(), coluna), QItemSelectionModel::NoUpdate);
    m_grade->viewport()->update();
    m_sincronizando = false;
}

void TnFrmResultadoGrid::AjustarColunasNaLargura()
{
    // "colunasNaLargura": the declared columns share the view's width in their widths' proportion
    Nutilform::TnGrade* g = m_gradeModelo;
    if (!g || !g->Layout(QStringLiteral("colunasNaLargura")).toBool())
        return;
    std::vector<std::pair<int, int>> colunas;
    int total = 0;
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        TField* f = m_modelo->Campo(c);
        const Nutilform::TnColunaGrade* declarada = g->Coluna(f ? f->FieldName() : m_modelo->BotaoDaColuna(c));
        // Hidden and undeclared columns take no part: neither their width nor a share for them
        // enters the total.
        if (!declarada || declarada->largura <= 0 || m_grade->isColumnHidden(c))
            continue;
        colunas.emplace_back(c, declarada->largura);
        total += declarada->largura;
    }
    // The viewport's width leaves out a vertical scroll bar, so the shares fit beside it. It can
    // be 0 before the grid is laid out, and then nothing is changed.
    const int largura = m_grade->viewport()->width();
    if (total <= 0 || largura <= 0)
        return;
    int usada = 0;
    for (size_t i = 0; i < colunas.size(); ++i) {
        // Integer division loses pixels, so the last column takes what is left: three columns of
        // 100 in 500 pixels get 166, 166 and 500 - 332 = 168. No column goes below 16 pixels.
        const int w = i + 1 == colunas.size() ? largura - usada : colunas[i].second * largura / total;
        m_grade->setColumnWidth(colunas[i].first, std::max(16, w));
        usada += w;
    }
}

void TnFrmResultadoGrid::AplicarBandas()
{
    Nutilform::TnGrade* g = m_gradeModelo;
    // m_temBandas lets the method run once more after the title hook has been removed, so the
    // spans of the old bands are still cleared.
    if (!g || (!g->OnBandaTitulo && !m_temBandas))
        return;
    // Spans belong to row numbers, and the rows may have moved since the last call, so they are
    // cleared and set again from the current texts. A grid of one column needs no span, as the
    // band already fills it.
    m_grade->clearSpans();
    m_temBandas = false;
    const int colunas = m_modelo->columnCount();
    for (int r = 0; colunas > 1 && r < m_modelo->rowCount(); ++r)
        if (!m_modelo->TextoBanda(r).isEmpty()) {
            m_grade->setSpan(r, 0, 1, colunas);
            m_temBandas = true;
        }
}

bool TnFrmResultadoGrid::eventFilter(QObject* objeto, QEvent* evento)
{
    if (m_gradeModelo && objeto == m_grade->horizontalHeader()->viewport()
        && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonRelease)) {
        // The keys are noted at the press and again at the release. The filter sees the release
        // before the header does, so sectionClicked finds the value up to date.
        const Qt::KeyboardModifiers m = static_cast<QMouseEvent*>(evento)->modifiers();
        m_shiftTitulo = (m & Qt::ShiftModifier ? Nutilform::ssShift : 0) | (m & Qt::AltModifier ? Nutilform::ssAlt : 0)
            | (m & Qt::ControlModifier ? Nutilform::ssCtrl : 0);
    }
    if (objeto == m_grade && m_gerente && evento->type() == QEvent::Enter)
        m_gerente->MouseEntrou();
    // A filter sees the event before the view has handled it, when the viewport still has its old
    // width. The shares are worked out once the event loop runs again.
    if (objeto == m_grade && m_gradeModelo && evento->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { AjustarColunasNaLargura(); });
    // keys a cell editor leaves (F3, Ctrl+F3) reach the grid too
    if (objeto == m_grade && m_gradeModelo && evento->type() == QEvent::KeyPress) {
        int tecla = 0;
        int shift = 0;
        Nutilui::TeclaVirtual(static_cast<QKeyEvent*>(evento), tecla, shift);
        if (tecla != 0) {
            // The owner sees the key first, and one it consumes moves nothing. Keys without a
            // translation skip it. An error also ends the key here, so the grid does not act on it
            // after the message.
            try {
                if (m_gradeModelo->Tecla(tecla, shift))
                    return true;
            } catch (const std::exception& e) {
                Nutilui::MostrarErro(e, this);
                return true;
            }
        }
        if (m_gradeModelo->Editavel() && TnDelegateGrade::TeclaDeAvanco(static_cast<QKeyEvent*>(evento))) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            // No editor was open, so there is no committed text whose error would have to be
            // checked.
            Avancar(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier), false);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TnFrmResultadoGrid::Avancar(bool voltar, bool editado)
{
    // a refused cell keeps the typing where it is
    if (const QString erro = editado ? m_modelo->ErroEdicao() : QString(); !erro.isEmpty() && m_grade->currentIndex().isValid()) {
        nMessageDlg(erro, TnTipoDlg::Aviso);
        m_grade->edit(m_grade->currentIndex());
        return;
    }
    try {
        AvancarCelula(m_grade, m_modelo, voltar);
    } catch (const std::exception& e) {
        Nutilui::MostrarErro(e, this);
    }
}

// ------------------------------------------------------------- views of a grid manager

void TnFrmResultadoGrid::VincularGerente(TnGerentecxGrid* view)
{
    // A grid is bound to one view for its whole life; another call or a null view changes nothing.
    if (m_gerente || !view)
        return;
    m_gerente = view;
    // The view may later point to another dataset while this grid still shows m_ds and removes its
    // observer from it in the destructor. What the view holds is therefore kept here, provided it
    // is this same dataset.
    if (view->DataSet() == m_ds)
        m_dsMantido = view->DataSetMantido();
    // the view shows and hides the dataset's fields itself
    m_modelo->SetTodosCampos(true);
    m_grade->resizeColumnsToContents();
    // Relies on the constructor having installed a vertical box layout. Each insertion looks up
    // its neighbour's index, which gives from top to bottom: buttons, grouping panel, bands, grid,
    // grouped rows and footer, with the detail levels after them.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    m_bandas = new TnCabecalhoBandasQt(m_grade, m_modelo, this);
    lay->insertWidget(lay->indexOf(m_grade), m_bandas);
    // grouping: the panel over the grid, the grouped rows in the grid's place
    m_painelGrupo = new QWidget(this);
    m_painelGrupo->setObjectName(QStringLiteral("nPainelAgrupamento"));
    auto* linhaGrupo = new QHBoxLayout(m_painelGrupo);
    linhaGrupo->setContentsMargins(4, 2, 4, 2);
    m_rotuloGrupo = new QLabel(m_painelGrupo);
    m_rotuloGrupo->setObjectName(QStringLiteral("lblAgrupamento"));
    m_desagrupar = new QPushButton(QStringLiteral("Desagrupar"), m_painelGrupo);
    m_desagrupar->setObjectName(QStringLiteral("btnDesagrupar"));
    linhaGrupo->addWidget(m_rotuloGrupo, 1);
    linhaGrupo->addWidget(m_desagrupar);
    connect(m_desagrupar, &QPushButton::clicked, this, [this] { m_gerente->AgruparPor(QString()); });
    lay->insertWidget(lay->indexOf(m_bandas), m_painelGrupo);
    m_agrupada = new TnGradeAgrupadaQt(this);
    m_agrupada->hide();
    lay->insertWidget(lay->indexOf(m_grade) + 1, m_agrupada, 1);
    connect(m_agrupada->horizontalScrollBar(), &QScrollBar::valueChanged, m_rodape->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_agrupada, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int coluna) {
        // An item without a row number, such as a group's heading, is ignored. The tree's columns
        // are filled from CamposMostrados, so the same list turns the clicked column back into a
        // field.
        const int linha = TnGradeAgrupadaQt::Linha(item);
        const QStringList campos = CamposMostrados();
        if (linha <= 0 || coluna < 0 || coluna >= campos.size())
            return;
        try {
            m_gerente->DuploCliqueCelula(linha, campos[coluna]);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    // the grouped row chosen is the grid's current row (the detail levels follow it)
    connect(m_agrupada, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Setting the grid's current index, even while the grid is hidden, triggers its row
        // change, which is what AtualizarDetalhes listens to.
        if (const int linha = TnGradeAgrupadaQt::Linha(item); linha > 0)
            m_grade->setCurrentIndex(m_modelo->index(linha - 1, std::max(0, m_grade->currentIndex().column())));
    });
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int logica, int, int) {
        // Moves that AplicarGerente makes to restore the view's order are not the user's and are
        // not reported back.
        if (!m_aplicandoGerente)
            ColunaMovida(logica);
    });
    m_modelo->EstiloCelulaExterno = [this](int linha, const QString& campo) { return m_gerente->EstiloCelula(linha, campo); };
    // the view's editable cells take typing, each cell posted as it is left
    m_modelo->SetGerente(view);
    auto* delegate = new TnDelegateGrade(m_modelo, m_grade);
    delegate->AoAvancar = [this](bool voltar) { Avancar(voltar, true); };
    m_grade->setItemDelegate(delegate);
    connect(m_grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        TField* f = i.isValid() ? m_modelo->Campo(i.column()) : nullptr;
        try {
            m_gerente->DuploCliqueCelula(i.isValid() ? i.row() + 1 : 0, f ? f->FieldName() : QString());
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    // Each detail level is a grid of the same class bound to its own view, so deeper levels are
    // built by the same call in turn. A level without a dataset gets no grid. The window flag
    // keeps the inner dialog inside this form.
    for (TnGerentecxGrid* d : view->Detalhes()) {
        if (!d->DataSet())
            continue;
        auto* rotulo = new QLabel(this);
        rotulo->setObjectName(QStringLiteral("lbl") + d->Nome());
        auto* g = new TnFrmResultadoGrid(d->DataSet(), d->Caption(), this);
        g->setWindowFlags(Qt::Widget);
        g->setObjectName(d->Nome());
        g->VincularGerente(d);
        lay->addWidget(rotulo);
        lay->addWidget(g, 1);
        m_detalhes.push_back({d, g, rotulo});
    }
    if (!m_detalhes.empty())
        connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { AtualizarDetalhes(); });
    // the user's widths go into the view's layout (saved when the form closes)
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int largura) {
        TField* f = m_modelo->Campo(c);
        // Widths set by AplicarGerente are skipped, so just those from elsewhere are stored.
        // Pixels become characters by the reverse of its formula: at 7 pixels a character, 12
        // characters give 96 pixels, and (96 - 12) / 7 gives 12 again. The result is rounded down
        // and is at least 1.
        TnColunaGrid* col = f && !m_aplicandoGerente ? m_gerente->Coluna(f->FieldName()) : nullptr;
        if (col && largura > 0)
            col->largura = std::max(1, (largura - 12) / std::max(1, m_grade->fontMetrics().averageCharWidth()));
    });
    // the focused column and the mouse entering the grid, for the forms that ask
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        if (TField* f = atual.isValid() ? m_modelo->Campo(atual.column()) : nullptr)
            m_gerente->SetCampoAtual(f->FieldName());
    });
    m_grade->installEventFilter(this);
    m_observadorGerente = view->Observar([this](TnGerentecxGrid* mudou) {
        // The observer is told which view changed; the detail grids watch their own.
        if (mudou == m_gerente)
            AplicarGerente();
    });
    // Comes last because it touches the bands, the grouping panel, the tree and the detail grids,
    // all of which have to exist.
    AplicarGerente();
}

// Tells the owner that the grid must be built anew: the view, or that of a detail level at any
// depth, now points to a dataset other than the one shown. A grid without a view is never out of
// date.
bool TnFrmResultadoGrid::Desatualizada() const
{
    if (!m_gerente)
        return false;
    if (m_gerente->DataSet() != m_ds)
        return true;
    return std::any_of(m_detalhes.begin(), m_detalhes.end(), [](const Detalhe& d) { return d.grade->Desatualizada(); });
}

// Gives the visible fields in screen order. Filling the grouped tree and reading its double clicks
// both use this list, so a column number means the same field in both.
QStringList TnFrmResultadoGrid::CamposMostrados() const
{
    QStringList l;
    for (int v = 0; v < m_modelo->columnCount(); ++v) {
        const int c = m_grade->horizontalHeader()->logicalIndex(v);
        if (!m_grade->isColumnHidden(c))
            if (TField* f = m_modelo->Campo(c))
                l << f->FieldName();
    }
    return l;
}

void TnFrmResultadoGrid::AplicarGerente()
{
    // a view re-pointed to another dataset is drawn again by its owner
    if (!m_gerente || m_aplicandoGerente || m_gerente->DataSet() != m_ds)
        return;
    // While the flag is up, the section moves and width changes made below are not taken for the
    // user's, and a notification arriving meanwhile does not start the method again.
    m_aplicandoGerente = true;
    const TnGerentecxGrid::TnOpcoesVisao& op = m_gerente->Opcoes();
    m_grade->setAlternatingRowColors(op.zebrado);
    // a click chooses the cell and typing starts on it at once; F2 edits what it holds
    m_grade->setEditTriggers(op.somenteLeitura ? QAbstractItemView::NoEditTriggers
                                               : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grade->setSelectionBehavior(op.somenteLeitura ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    QHeaderView* h = m_grade->horizontalHeader();
    const int caractere = m_grade->fontMetrics().averageCharWidth();
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        TField* f = m_modelo->Campo(c);
        const TnColunaGrid* col = f ? m_gerente->Coluna(f->FieldName()) : nullptr;
        // A field the view has no column for is hidden. A width of 0 in a column leaves the
        // present one.
        const bool visivel = col && col->visivel;
        m_grade->setColumnHidden(c, !visivel);
        if (col && col->largura > 0)
            m_grade->setColumnWidth(c, col->largura * caractere + 12);
    }
    // the view's order
    int destino = 0;
    // Positions before destino are already settled. For a view order of C, A, B over model columns
    // A, B, C, moving C to 0 puts the other two in place and they need no move. The footer gets
    // the same moves, or its sums would stand under other columns. Columns absent from the model
    // take no position.
    for (const TnColunaGrid& col : m_gerente->Colunas()) {
        const int c = m_modelo->ColunaDoCampo(col.campo);
        if (c < 0)
            continue;
        if (QHeaderView* r = m_rodape->horizontalHeader(); r->visualIndex(c) != destino)
            r->moveSection(r->visualIndex(c), destino);
        if (h->visualIndex(c) != destino)
            h->moveSection(h->visualIndex(c), destino);
        ++destino;
    }
    // rows the view's record filter leaves out
    if (m_gerente->OnFiltrarRegistro)
        for (int r = 0; r < m_modelo->rowCount(); ++r)
            m_grade->setRowHidden(r, !m_gerente->RegistroListado(r + 1));
    h->setSectionsMovable(op.moverColunas);
    h->setStretchLastSection(m_gerente->AutoWidth());
    m_bandas->SetCabecalho(m_gerente->Cabecalho());
    m_rodape->setVisible(op.rodape);
    AtualizarRodape();
    AtualizarDetalhes();
    // Needs the columns already ordered, hidden and sized, since the grouped tree copies the shown
    // fields and their widths from the grid.
    AtualizarGrupos();
    m_aplicandoGerente = false;
}

void TnFrmResultadoGrid::AtualizarGrupos()
{
    const TnGerentecxGrid::TnOpcoesVisao& op = m_gerente->Opcoes();
    const bool agrupada = !m_gerente->CampoAgrupamento().isEmpty();
    m_painelGrupo->setVisible(op.agrupamento || agrupada);
    m_desagrupar->setVisible(agrupada);
    const TnColunaGrid* col = agrupada ? m_gerente->Coluna(m_gerente->CampoAgrupamento()) : nullptr;
    m_rotuloGrupo->setText(agrupada ? QStringLiteral("Agrupado por: ") + (col ? col->caption : m_gerente->CampoAgrupamento())
                                    : QStringLiteral("Clique com o botão direito no título de uma coluna para agrupar por ela"));
    // The grid is hidden, not emptied: it still holds the current row that the detail levels
    // follow and the widths the tree copies. Bands appear with the plain grid alone, and just when
    // the view defines band rows.
    m_grade->setVisible(!agrupada);
    m_bandas->setVisible(!agrupada && m_bandas->Cabecalho().linhasBandas > 0);
    m_agrupada->setVisible(agrupada);
    if (agrupada) {
        // The tree is filled from scratch on each call, so grouping by another field or changed
        // rows need no special case; without grouping it is emptied.
        const QStringList campos = CamposMostrados();
        QList<int> larguras;
        for (const QString& campo : campos)
            larguras << m_grade->columnWidth(m_modelo->ColunaDoCampo(campo));
        m_agrupada->Preencher(*m_gerente, *m_modelo, campos, larguras);
    }
    else
        m_agrupada->clear();
}

void TnFrmResultadoGrid::ColunaMovida(int logica)
{
    TField* f = m_modelo->Campo(logica);
    // the column's place among the view's columns, as the header now orders them
    int destino = -1, n = 0;
    QHeaderView* h = m_grade->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        TField* g = m_modelo->Campo(h->logicalIndex(v));
        // Positions are counted among the view's own columns, since that is what MoverColuna
        // expects. If the header shows X, B, A and the view does not know X, then B has place 0
        // and A has place 1.
        if (!g || !m_gerente->Coluna(g->FieldName()))
            continue;
        if (g == f)
            destino = n;
        ++n;
    }
    if (!f || destino < 0 || !m_gerente->MoverColuna(f->FieldName(), destino))
        AplicarGerente();   // refused: back to the view's order
}

void TnFrmResultadoGrid::AtualizarDetalhes()
{
    // The master row is counted from 1: the current row, or the first one when none is current, or
    // 0 when the grid is empty, which closes all levels.
    const int mestre = m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() + 1 : (m_modelo->rowCount() > 0 ? 1 : 0);
    for (Detalhe& d : m_detalhes) {
        // a master row that does not unfold shows none of the level's rows, and none is typed
        const bool expande = mestre > 0 && d.view->PodeExpandir(mestre);
        const std::vector<int> linhas = expande ? d.view->LinhasDetalhe(mestre) : std::vector<int>{};
        d.grade->setEnabled(expande);
        // the level's footer sums the rows it shows
        d.view->SetLinhaMestre(expande ? mestre : 0);
        d.grade->AtualizarRodape();
        QTableView* g = d.grade->Grade();
        size_t k = 0;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            // Walks both lists together and so needs the level's row numbers in ascending order: 2
            // and 3 out of four rows show model rows 1 and 2 and hide 0 and 3. An empty list hides
            // the whole level.
            const bool mostra = k < linhas.size() && linhas[k] == r + 1;
            if (mostra)
                ++k;
            g->setRowHidden(r, !mostra);
        }
        // The label names the master row by its key fields, listed with semicolons; those the grid
        // has no column for are left out. Keys 12 and 3 with four rows under a caption Itens read
        // "▾ Itens: 12 - 3 (4)", and a row that does not unfold shows the closed arrow and 0.
        QStringList chave;
        if (mestre > 0)
            for (const QString& campo : d.view->CamposMestre().split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (const int c = m_modelo->ColunaDoCampo(campo.trimmed()); c >= 0)
                    chave << m_modelo->Texto(mestre - 1, c);
        d.rotulo->setText(QStringLiteral("%1 %2: %3 (%4)")
                              .arg(expande ? QStringLiteral("▾") : QStringLiteral("▸"), d.view->Caption(),
                                   chave.join(QStringLiteral(" - ")))
                              .arg(linhas.size()));
    }
}
