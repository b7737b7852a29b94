// What the GUI tests on the demo program do as a user: let the events run, find the window of a
// kind the program opened, type over an editor's text and leave it with Tab.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>

namespace VornTesteUi {

inline void Esperar()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The visible top-level window of type T (nullptr when none).
template <class T> T* JanelaDoTipo()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Clicks the editor, selects its text with Ctrl+A, types `texto` and leaves with Tab; false
// when there is no editor.
inline bool Digitar(QWidget* editor, const QString& texto)
{
    if (!editor)
        return false;
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Tab);
    Esperar();
    return true;
}

} // namespace VornTesteUi
