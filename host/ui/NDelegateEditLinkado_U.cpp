// Linked-edit cells: code, lookup button and description as one control.
#include "host/ui/NDelegateEditLinkado_U.h"

#include "host/framework/NEditoresCampo_U.h"
#include "host/ui/NFrmVisual_U.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>

namespace {
// Draws a coded field's grid cell as code plus description and edits it in one composite widget.
// Painting, sizing and the editor's label take their text from Descricao, which asks the field
// editors once per code and keeps the answer. The view creates the editor, fills it through
// setEditorData and commits through setModelData; those two find the line edit by the object name
// createEditor gave it, so the names must stay in step. Only the code reaches the model, never the
// description.
const char* const kCodigo = "edtLinkado";
constexpr int kEspaco = 8;
constexpr int kLarguraDescricao = 260;
}

TnDelegateEditLinkado::TnDelegateEditLinkado(Nutilform::TnEditoresCampo* editores, const QString& campo, Busca buscar,
                                             QObject* parent)
    : QStyledItemDelegate(parent), m_editores(editores), m_campo(campo), m_buscar(std::move(buscar))
{
}

QString TnDelegateEditLinkado::Descricao(const QString& codigo) const
{
    if (codigo.trimmed().isEmpty())
        return QString();
    // An empty answer is stored too, so a code without description is not looked up again. The key
    // is the untrimmed text: "12" and "12 " make two entries.
    auto it = m_descricoes.constFind(codigo);
    if (it == m_descricoes.cend())
        it = m_descricoes.insert(codigo, m_editores->TextoDoValor(m_campo, codigo));
    return *it;
}

void TnDelegateEditLinkado::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opcao(option);
    initStyleOption(&opcao, index);
    const QString codigo = opcao.text;
    // The lookup takes the edit value, while the offset below is measured on the displayed text,
    // as the two roles may differ.
    const QString descricao = Descricao(index.data(Qt::EditRole).toString());
    // the code at the left, the description after it in the muted text colour
    opcao.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QWidget* w = option.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, w);
    if (descricao.isEmpty())
        return;
    const QRect texto = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opcao, w);
    // What is left of the text area after the code: with 200 px of text and a code 40 px wide, 200
    // - 40 - 8 leaves 152 px, and a longer description is elided to that.
    QRect resto = texto.adjusted(opcao.fontMetrics.horizontalAdvance(codigo) + kEspaco, 0, 0, 0);
    if (resto.width() <= 0)
        return;
    painter->save();
    const bool escolhida = opcao.state & QStyle::State_Selected;
    painter->setPen(opcao.palette.color(escolhida ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->setFont(opcao.font);
    painter->drawText(resto, Qt::AlignLeft | Qt::AlignVCenter,
                      opcao.fontMetrics.elidedText(descricao, Qt::ElideRight, resto.width()));
    painter->restore();
}

QSize TnDelegateEditLinkado::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    const QString descricao = Descricao(index.data(Qt::EditRole).toString());
    // The cap keeps one long description from widening the column without limit: 400 px of text
    // adds 8 + 260 = 268.
    if (!descricao.isEmpty())
        s.rwidth() += kEspaco + std::min(option.fontMetrics.horizontalAdvance(descricao), kLarguraDescricao);
    return s;
}

QWidget* TnDelegateEditLinkado::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* caixa = new QWidget(parent);
    caixa->setObjectName(QStringLiteral("lnk") + m_campo);
    // Without its own background the painted cell would show through around the children.
    caixa->setAutoFillBackground(true);
    auto* lay = new QHBoxLayout(caixa);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(kEspaco);
    auto* descricao = new QLabel(caixa);
    descricao->setObjectName(QStringLiteral("lkp") + m_campo);
    // the consultation is modal: the view may close the editor meanwhile, then the cell takes the code
    QPointer<QWidget> guarda(caixa);
    // Follows the cell when rows move during the lookup and turns invalid if its row is removed.
    QPersistentModelIndex celula(index);
    QLineEdit* codigo = Nutilui::CriarEditorBusca(caixa, [this, guarda, celula] {
        QVariant valor;
        if (!m_buscar || !m_buscar(valor))
            return;
        auto* e = guarda ? guarda->findChild<QLineEdit*>(QLatin1String(kCodigo)) : nullptr;
        if (!e) {
            // With the editor gone, the chosen code goes straight into the model; the cast is
            // needed because an index only gives a const model.
            if (celula.isValid())
                const_cast<QAbstractItemModel*>(celula.model())->setData(celula, valor, Qt::EditRole);
            return;
        }
        e->setText(valor.toString());
        // setText does not emit textEdited, so the label must be refreshed by hand here.
        if (auto* l = guarda->findChild<QLabel*>(QStringLiteral("lkp") + m_campo))
            l->setText(Descricao(e->text()));
        e->setFocus();
    });
    codigo->setObjectName(QLatin1String(kCodigo));
    codigo->setFrame(false);
    codigo->setMinimumWidth(codigo->fontMetrics().averageCharWidth() * 12 + 28);
    // Runs on each keystroke, so partial codes are looked up and cached as well: typing 123 asks
    // for "1", "12" and "123".
    connect(codigo, &QLineEdit::textEdited, descricao, [this, descricao](const QString& t) { descricao->setText(Descricao(t)); });
    lay->addWidget(codigo);
    lay->addWidget(descricao, 1);
    // The view focuses the container; the proxy passes that on to the line edit, so typing starts
    // at once.
    caixa->setFocusProxy(codigo);
    return caixa;
}

void TnDelegateEditLinkado::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* codigo = editor->findChild<QLineEdit*>(QLatin1String(kCodigo));
    if (!codigo)
        return;
    const QString texto = index.data(Qt::EditRole).toString();
    // Typing sets the modified flag, so a model refresh during the edit does not overwrite what
    // the user has entered.
    if (codigo->text() != texto && !codigo->isModified())
        codigo->setText(texto);
    if (auto* l = editor->findChild<QLabel*>(QStringLiteral("lkp") + m_campo))
        l->setText(Descricao(codigo->text()));
}

void TnDelegateEditLinkado::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* codigo = editor->findChild<QLineEdit*>(QLatin1String(kCodigo)))
        model->setData(index, codigo->text(), Qt::EditRole);
}

void TnDelegateEditLinkado::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // the description beside the code may need more than the cell
    QRect r = option.rect;
    // Only the right edge moves: for an 80 px cell and a minimum hint of 120, the editor becomes
    // 120 + 130 = 250 px wide.
    r.setWidth(std::max(r.width(), editor->minimumSizeHint().width() + kLarguraDescricao / 2));
    editor->setGeometry(r);
}
