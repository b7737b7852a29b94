// Grid cells of a field with the linked edit: the code with the description its lookup gives
// beside it, typed in an editor that holds the code, the lookup button (F2) and the
// description of the code being typed, as one control.
#pragma once

#include <QHash>
#include <QStyledItemDelegate>
#include <functional>

namespace Nutilform {
class TnEditoresCampo;
}

class TnDelegateEditLinkado : public QStyledItemDelegate
{
public:
    // `buscar`: the field's lookup; true with the chosen code in `valor`.
    using Busca = std::function<bool(QVariant& valor)>;
    TnDelegateEditLinkado(Nutilform::TnEditoresCampo* editores, const QString& campo, Busca buscar,
                          QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QString Descricao(const QString& codigo) const;
    Nutilform::TnEditoresCampo* m_editores;
    QString m_campo;
    Busca m_buscar;
    mutable QHash<QString, QString> m_descricoes;   // code -> description, while the grid lives
};
