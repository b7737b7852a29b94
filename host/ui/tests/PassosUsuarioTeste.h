// What the GUI tests do as a user does: clicks on visible buttons and menu entries found by
// their shown text, text typed over an editor and left with Tab, a grid row typed cell by cell,
// a combo's item chosen with the keyboard, a lookup asked with F2, a process form run with F9.
#pragma once

#include "host/core/Nutil_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace VornTesteUsuario {

inline void Esperar()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A shown text as the user reads it: no accelerator, accents or category number.
inline QString Chave(QString texto)
{
    texto.remove(u'&');
    texto = Nutil::ExcluiAcentos(texto).trimmed().toUpper();
    texto.remove(QRegularExpression(QStringLiteral("^[0-9]+\\s*-?\\s*")));
    return texto.trimmed();
}

inline QAction* AcaoDeTexto(const QList<QAction*>& acoes, const QString& texto)
{
    for (QAction* a : acoes)
        if (!a->isSeparator() && a->isVisible() && Chave(a->text()) == Chave(texto))
            return a;
    return nullptr;
}

// A left click on a visible widget, as the mouse sends it.
inline void Clicar(QWidget* w, QPoint p = {}, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, teclas, p.isNull() ? w->rect().center() : p);
    Esperar();
}

// The tool button (or push button) of `janela` captioned `texto`, the first visible one.
inline QWidget* BotaoDaBarra(QWidget* janela, const QString& texto)
{
    for (QToolBar* barra : janela->findChildren<QToolBar*>())
        if (QAction* a = AcaoDeTexto(barra->actions(), texto))
            if (QWidget* b = barra->widgetForAction(a); b && b->isVisible())
                return b;
    for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->isVisible() && Chave(b->text()) == Chave(texto))
            return b;
    return nullptr;
}

// Opens the submenu of `a` in `menu` under the pointer (the right arrow or Return when the
// pointer alone does not open it).
inline void AbrirSubmenu(QMenu* menu, QAction* a)
{
    QTest::mouseMove(menu, menu->actionGeometry(a).center());
    for (Qt::Key tecla : {Qt::Key_Right, Qt::Key_Return})
        if (!a->menu()->isVisible()) {
            menu->setActiveAction(a);
            QTest::keyClick(menu, tecla);
            QTest::qWait(50);
        }
}

// Clicks a main-menu entry along its shown path; the last click runs it.
inline void ClicarMenu(QMainWindow* janela, const QStringList& caminho)
{
    QMenuBar* barra = janela->menuBar();
    QAction* topo = AcaoDeTexto(barra->actions(), caminho.first());
    ASSERT_NE(topo, nullptr) << caminho.first().toStdString();
    Clicar(barra, barra->actionGeometry(topo).center());
    QMenu* menu = topo->menu();
    for (int i = 1; i < caminho.size(); ++i) {
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << caminho[i - 1].toStdString();
        QAction* a = AcaoDeTexto(menu->actions(), caminho[i]);
        ASSERT_NE(a, nullptr) << caminho.join(QStringLiteral(" > ")).toStdString();
        ASSERT_TRUE(a->isEnabled()) << caminho[i].toStdString() << ": " << a->toolTip().toStdString();
        QMenu* atual = menu;
        menu = a->menu();
        if (menu)
            AbrirSubmenu(atual, a);
        else
            Clicar(atual, atual->actionGeometry(a).center());
    }
}

// The menus from `menu` down to the entry `alvo` (false when it does not hold it).
inline bool CaminhoAte(QMenu* menu, QAction* alvo, std::vector<QMenu*>& caminho)
{
    caminho.push_back(menu);
    for (QAction* a : menu->actions()) {
        if (a == alvo)
            return true;
        if (a->menu() && a->isVisible() && CaminhoAte(a->menu(), alvo, caminho))
            return true;
    }
    caminho.pop_back();
    return false;
}

// Clicks the main-menu entry of an action wherever the menu holds it, menu after menu.
inline void ClicarEntradaDoMenu(QMainWindow* janela, QAction* alvo)
{
    ASSERT_NE(alvo, nullptr);
    QMenuBar* barra = janela->menuBar();
    std::vector<QMenu*> caminho;
    QAction* topo = nullptr;
    for (QAction* a : barra->actions())
        if (!topo && a->menu() && CaminhoAte(a->menu(), alvo, caminho))
            topo = a;
    ASSERT_NE(topo, nullptr) << alvo->text().toStdString();
    Clicar(barra, barra->actionGeometry(topo).center());
    for (size_t i = 0; i < caminho.size(); ++i) {
        QMenu* menu = caminho[i];
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << menu->title().toStdString();
        if (i + 1 == caminho.size()) {
            ASSERT_TRUE(alvo->isEnabled()) << alvo->text().toStdString() << ": " << alvo->toolTip().toStdString();
            Clicar(menu, menu->actionGeometry(alvo).center());
            return;
        }
        AbrirSubmenu(menu, caminho[i + 1]->menuAction());
    }
}

// The visible top-level window of that kind (titled `titulo` when given; the last one shown).
template <class T> T* Janela(const QString& titulo = QString())
{
    T* achada = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<T*>(w); t && t->isVisible() && (titulo.isEmpty() || Chave(t->windowTitle()) == Chave(titulo)))
            achada = t;
    return achada;
}

// A double click on a row of the view, as the mouse sends it.
inline void DuploClique(QAbstractItemView* v, int linha)
{
    const QPoint p = v->visualRect(v->model()->index(linha, 0)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(p), QPointF(v->viewport()->mapToGlobal(p)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &e);
    }
}

// Selects an editor's text with a click and Ctrl+A and types over it.
inline void DigitarSobre(QWidget* editor, const QString& texto)
{
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isEnabled()) << editor->objectName().toStdString();
    Clicar(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, texto);
}

// Types over an editor's text, then leaves it with Tab.
inline void Digitar(QWidget* editor, const QString& texto)
{
    DigitarSobre(editor, texto);
    if (editor) {
        QTest::keyClick(editor, Qt::Key_Tab);
        Esperar();
    }
}

// Types `texto` as the keyboard does: each key goes to the widget that has the focus then (the
// first key on a grid cell opens its editor, the next ones go into it).
inline void Teclar(const QString& texto)
{
    for (QChar c : texto) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, c.toLatin1());
    }
    Esperar();
}

// The column of a grid whose title reads `titulo`; -1 when none does.
inline int ColunaPeloTitulo(QAbstractItemView* grade, const QString& titulo)
{
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (grade->model()->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

// Clicks a grid's cell, types `texto` over it and confirms with Return.
inline void DigitarNaCelula(QAbstractItemView* grade, const QModelIndex& celula, const QString& texto)
{
    ASSERT_NE(grade, nullptr);
    ASSERT_TRUE(celula.isValid());
    grade->scrollTo(celula);
    Clicar(grade->viewport(), grade->visualRect(celula).center());
    Teclar(texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Esperar();
}

// Asks a field's lookup as the user does: a click in its editor, then F2.
inline void Pesquisar(QWidget* editor)
{
    ASSERT_NE(editor, nullptr);
    Clicar(editor);
    QTest::keyClick(editor, Qt::Key_F2);
    Esperar();
}

// Types a row of an editable grid as the user does: its first editable cell clicked, then each
// cell's text typed (the first key opens its editor) and left with Tab, Return after the field
// `campoReturn`, cells without a text passed with Tab, until the row is left. `visitados` gets
// "FIELD=shown text" of each cell passed; `aposCelula` runs after each (a check of the test).
inline void DigitarLinha(QTableView* grade, int linha, const std::map<QString, QString>& textos,
                         const QString& campoReturn, QStringList& visitados,
                         const std::function<void()>& aposCelula = {})
{
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    ASSERT_LT(linha, m->rowCount()) << "no new row after the previous one";
    int coluna = -1;
    for (int v = 0; v < grade->horizontalHeader()->count() && coluna < 0; ++v) {
        const int c = grade->horizontalHeader()->logicalIndex(v);
        if (!grade->isColumnHidden(c) && (m->flags(m->index(linha, c)) & Qt::ItemIsEditable))
            coluna = c;
    }
    ASSERT_GE(coluna, 0);
    grade->scrollTo(m->index(linha, coluna));
    Clicar(grade->viewport(), grade->visualRect(m->index(linha, coluna)).center());
    int passos = 0;
    while (grade->currentIndex().row() == linha && passos++ < 60) {
        const QString nome = m->Campo(grade->currentIndex().column())->FieldName().toUpper();
        visitados << nome;
        const auto t = textos.find(nome);
        if (t != textos.end() && !t->second.isEmpty()) {
            // into the open cell editor, else the grid (the key opens one)
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : grade, t->second.left(1));
            QWidget* editor = QApplication::focusWidget();
            ASSERT_TRUE(editor && editor != grade) << "a cell took no typing: " << nome.toStdString();
            QTest::keyClicks(editor, t->second.mid(1));
            QTest::keyClick(editor, nome == campoReturn ? Qt::Key_Return : Qt::Key_Tab);
        } else {
            ASSERT_NE(QApplication::focusWidget(), nullptr) << nome.toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        Esperar();
        visitados.last() += QLatin1Char('=') + m->Texto(linha, m->ColunaDoCampo(nome));
        if (aposCelula)
            aposCelula();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Opens a combo's list with a click and walks to its item shown as `texto` with the arrows,
// then Return.
inline void Escolher(QWidget* editor, const QString& texto)
{
    auto* cb = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(cb, nullptr) << (editor ? editor->objectName().toStdString() : std::string("sem editor"));
    const int i = cb->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    Clicar(cb);
    QAbstractItemView* lista = cb->view();
    ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->isVisible(); }, 2000)) << texto.toStdString();
    for (int k = lista->currentIndex().row(); k < i; ++k)
        QTest::keyClick(lista, Qt::Key_Down);
    for (int k = lista->currentIndex().row(); k > i; --k)
        QTest::keyClick(lista, Qt::Key_Up);
    QTest::keyClick(lista, Qt::Key_Return);
    Esperar();
    ASSERT_EQ(cb->currentIndex(), i) << texto.toStdString();
}

// Gives a parameter of a process form its value as the user would: a combo's item chosen (by its
// text or the value behind it), a check box clicked when it must change ("1" checks), any other
// editor typed over and left with Tab.
inline void InformarParametro(TnFrmPowerParam* frm, const QString& alias, const QString& valor)
{
    ASSERT_NE(frm, nullptr);
    QWidget* editor = frm->Controle(alias);
    ASSERT_NE(editor, nullptr) << alias.toStdString();
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        const int i = cb->findText(valor) >= 0 ? cb->findText(valor) : cb->findData(valor);
        ASSERT_GE(i, 0) << alias.toStdString() << " = " << valor.toStdString();
        Escolher(cb, cb->itemText(i));
    } else if (auto* ck = qobject_cast<QCheckBox*>(editor)) {
        const bool marcar = valor == QLatin1String("1") || valor.compare(QStringLiteral("Sim"), Qt::CaseInsensitive) == 0;
        if (ck->isChecked() != marcar)   // on its box, at the left
            Clicar(ck, QPoint(ck->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 1, ck->height() / 2));
        ASSERT_EQ(ck->isChecked(), marcar) << alias.toStdString();
    } else {
        Digitar(editor, valor);
    }
}

// Activates a window and presses F9 on it (the process forms run with it).
inline void ExecutarComF9(QWidget* janela)
{
    ASSERT_NE(janela, nullptr);
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QTest::keyClick(janela, Qt::Key_F9);
    Esperar();
}

// Clicks the window's "Executar" tool button (the way to run again while its result window,
// a window of its own, is the active one).
inline void ClicarExecutar(QWidget* janela)
{
    ASSERT_NE(janela, nullptr);
    QWidget* botao = BotaoDaBarra(janela, QStringLiteral("Executar"));
    ASSERT_NE(botao, nullptr) << janela->windowTitle().toStdString();
    Clicar(botao);
}

} // namespace VornTesteUsuario
