// Widget side of the form model's extra elements: tool buttons with their action's shortcuts
// and popup, field editors whose focus and keys reach the model's hooks, group separators and
// the cards of a register form.
#pragma once

#include <QString>
#include <QVariant>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QTabWidget;
class QWidget;
class TnAction;
class TnFrmVisual;
namespace Nutilform {
class TnForm;
class TnPageControl;
class TnPainel;
class TnRotulo;
class TnTabSheet;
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
// The tabs of a page control of the model, each filled by `conteudo`; the user's change of tab
// goes through the model (a refused change puts the tab back) and the page set by code shows.
QTabWidget* CriarPageControlQt(Nutilform::TnPageControl* pc, const std::function<QWidget*(Nutilform::TnTabSheet*)>& conteudo,
                               QWidget* pai);
// Follows the model's active page (after a change by code).
void AtualizarPageControlQt(Nutilform::TnPageControl* pc, QTabWidget* abas);
// A page control of the model whose pages a register form already draws as tabs of `abas`
// (matched by caption): the user's change goes through the model, the page set by code shows.
void LigarPageControlQt(Nutilform::TnPageControl* pc, QTabWidget* abas);
// A process form whose model moved the parameter area onto a page: the page control with the
// parameters on that page and, on the others, the registers embedded there and their grids.
// Without it, the parameter area itself.
QWidget* MontarPaginasProcesso(TnFrmVisual* form, QWidget* areaParametros);
// Labels of the model beside or above a field's editor, or free in a panel.
QLabel* CriarRotuloQt(Nutilform::TnRotulo* rotulo, QWidget* pai);
// Text, visibility and style of the model's labels.
void AtualizarRotulosQt(Nutilform::TnForm* modelo, QWidget* form);
// Text colour of an editor: a host colour number (0xBBGGRR), or none for the usual one.
void AplicarCorFonteQt(QWidget* editor, const QVariant& cor);
// A panel of the model aligned to the top or bottom: the editors of its fields (made by
// `editor`), its free labels and small read-only grids over the module's datasets.
QWidget* CriarPainelQt(TnFrmVisual* form, Nutilform::TnPainel* painel, const std::function<QWidget*(const QString&, QWidget*)>& editor,
                       QWidget* pai);
// One button per visible register-opening action of the form, in order.
QWidget* CriarCards(TnFrmVisual* form, Nutilform::TnPainel* painel, QWidget* pai);

} // namespace Nutilui
