// What the GUI tests on the demo program do on its windows as a user does: wait for the events,
// find the register window shown, type into an editor, click a tool-bar button by its text, and
// open the entry screen on the whole current year.
#pragma once

#include "CliquesMenuTeste.h"

#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace VornTesteDemo {

inline void Esperar()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The register window on screen (nullptr when none).
inline TnFrmCadastro* JanelaCadastro()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<TnFrmCadastro*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Clicks the editor, replaces its text by typing and leaves it with Tab.
inline void Digitar(QWidget* editor, const QString& texto)
{
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Tab);
    Esperar();
}

inline void ClicarBotao(QWidget* janela, const QString& texto)
{
    QStringList vistos;
    for (QToolBar* barra : janela->findChildren<QToolBar*>())
        for (QAction* a : barra->actions()) {
            QWidget* b = barra->widgetForAction(a);
            if (b && b->isVisible())
                vistos << QString(a->text()).remove(u'&');
            if (b && b->isVisible() && vistos.last() == texto) {
                QTest::mouseClick(b, Qt::LeftButton);
                Esperar();
                return;
            }
        }
    ADD_FAILURE() << "sem botão " << texto.toStdString() << " entre " << vistos.join(u',').toStdString();
}

// The movement period the entry screen asks for when it opens: the current year typed, then
// "Executar"; any other window shown is closed.
inline void ResponderPeriodoDoAno()
{
    const int ano = QDate::currentDate().year();
    TnDialogosQt::SetAoExibir([ano](QDialog* d) {
        QTimer::singleShot(0, d, [d, ano] {
            if (auto* frm = dynamic_cast<TnFrmPowerParam*>(d)) {
                Digitar(frm->Controle(QStringLiteral("pDATALCTOCTB_MAIORIGUAL")), QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
                Digitar(frm->Controle(QStringLiteral("pDATALCTOCTB_MENORIGUAL")), QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
                ClicarBotao(frm, QStringLiteral("Executar"));
            }
            if (d->isVisible())
                d->reject();
        });
    });
}

// The entry screen opened from the menu on the current year, at 1400 x 900 and active
// (nullptr when it did not show).
inline TnFrmCadastro* AbrirLancamentos(QMenuBar* barra)
{
    ResponderPeriodoDoAno();
    if (!VornTesteUi::ClicarMenu(barra, {QStringLiteral("Movimentos"), QStringLiteral("Lançamentos Contábeis")}))
        return nullptr;
    Esperar();
    TnFrmCadastro* tela = JanelaCadastro();
    if (!tela)
        return nullptr;
    tela->resize(1400, 900);
    tela->activateWindow();
    if (!QTest::qWaitForWindowActive(tela))
        return nullptr;
    Esperar();
    return tela;
}

} // namespace VornTesteDemo
