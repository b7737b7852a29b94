// Menus of the GUI tests opened as a user does: the menu bar entry clicked, then each item of
// the path by its shown text (submenus open under the mouse), the last one clicked.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QTest>

namespace VornTesteUi {

// The item of `acoes` shown as `texto` (an "&" marks no letter), nullptr when none.
inline QAction* ItemDoMenu(const QList<QAction*>& acoes, const QString& texto)
{
    for (QAction* q : acoes)
        if (!q->isSeparator() && QString(q->text()).remove(u'&') == texto)
            return q;
    return nullptr;
}

// Clicks the path ("Configurações", "Selecionar Período Movimentos"); answers the last item
// clicked (its action ran, and any modal window it opened was shown and closed, before the
// answer), nullptr when an item of the path is missing or its menu does not open.
inline QAction* ClicarMenu(QMenuBar* barra, const QStringList& caminho)
{
    // a menu left open by an earlier path is closed first
    while (QWidget* aberto = QApplication::activePopupWidget())
        aberto->close();
    QAction* q = caminho.isEmpty() ? nullptr : ItemDoMenu(barra->actions(), caminho.first());
    if (!q || !q->menu())
        return nullptr;
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(q).center());
    if (!QTest::qWaitFor([&] { return q->menu()->isVisible(); }, 2000))
        return nullptr;
    QMenu* m = q->menu();
    for (int i = 1; i < caminho.size(); ++i) {
        q = ItemDoMenu(m->actions(), caminho[i]);
        if (!q)
            return nullptr;
        const QPoint centro = m->actionGeometry(q).center();
        QTest::mouseMove(m, centro);
        QTest::mouseClick(m, Qt::LeftButton, {}, centro);
        if (i + 1 < caminho.size()) {
            if (!q->menu() || !QTest::qWaitFor([&] { return q->menu()->isVisible(); }, 2000))
                return nullptr;
            m = q->menu();
        }
    }
    return q;
}

} // namespace VornTesteUi
