// Widget side of the form model's extra elements: tool buttons with their action's shortcuts
// and popup, field editors whose focus and keys reach the model's hooks, group separators and
// the cards of a register form.
#pragma once

#include <QString>
#include <exception>
#include <functional>

class QAction;
class QWidget;
class TnAction;
class TnFrmVisual;
namespace Nutilform {
class TnForm;
class TnPainel;
}

namespace Nutilui {

// The button of a form action: its shortcut and second shortcuts, and the popup menu the
// model hangs under its tool button.
void LigarToolButton(TnFrmVisual* form, QAction* botao, TnAction* acao);
// Focus in and out of a field's editor and the characters typed in it go through the model's
// hooks (enter, exit, key typed and released); `gravar` writes the editor into the field before
// the exit hook runs, `erro` shows a hook's error.
void LigarEventosCampo(QWidget* editor, Nutilform::TnForm* modelo, const QString& campo,
                       std::function<void()> gravar, std::function<void(const std::exception&)> erro);
// Before the form's widgets go: the editor's events no longer reach the form.
void DesligarEventosCampo(QWidget* editor);
// A group title across the page ("Outros").
QWidget* CriarSeparador(const QString& titulo, const QString& nome, QWidget* pai);
// One button per visible register-opening action of the form, in order.
QWidget* CriarCards(TnFrmVisual* form, Nutilform::TnPainel* painel, QWidget* pai);

} // namespace Nutilui
