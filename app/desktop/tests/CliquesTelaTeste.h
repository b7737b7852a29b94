// Windows of the GUI tests worked as a user does: the events let through, the register window
// on screen, a tool-bar button clicked by its shown text, an editor typed over and left with Tab.
#pragma once

#include "host/ui/NFrmCadastro_U.h"

#include <QAction>
#include <QApplication>
#include <QString>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace VornTesteDemo {

inline void Esperar()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The register window shown, nullptr when none.
inline TnFrmCadastro* JanelaCadastro()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<TnFrmCadastro*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

inline void ClicarBotao(QWidget* janela, const QString& texto)
{
    for (QToolBar* barra : janela->findChildren<QToolBar*>())
        for (QAction* a : barra->actions())
            if (QString(a->text()).remove(u'&') == texto)
                if (QWidget* b = barra->widgetForAction(a); b && b->isVisible()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    Esperar();
                    return;
                }
    ADD_FAILURE() << "sem botão " << texto.toStdString();
}

// Clicked, its text selected and typed over, then Tab.
inline void Digitar(QWidget* editor, const QString& texto)
{
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Tab);
    Esperar();
}

} // namespace VornTesteDemo
