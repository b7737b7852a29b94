// Panels of a form model placed side by side under a process's parameters: the top-level panel
// aligned left and the one aligned to the client area in a splitter (named by the left panel's
// layout hint "NomeSplitter", handle "larguraSplitter"), each drawing its children top to bottom:
// labels, rows of child panels (a child with "Vertical" stacks its labels, "borda" frames it,
// "DaDireita" puts a row at the right edge, "height" fixes a row's height) and grids. Widths
// follow the layout hint "width" (the left panel's is the splitter's position); the user's moves
// of the splitter reach the model's hook.
#pragma once

#include <functional>

class QWidget;
namespace Nutilform {
class TnForm;
class TnGrade;
}

namespace Nutilui {

// The side-by-side panels (nullptr when the model has no top-level panel aligned left). `grade`
// draws a grid of a panel into the widget it is given.
QWidget* CriarPaineisLadoALado(Nutilform::TnForm* modelo,
                               const std::function<QWidget*(Nutilform::TnGrade*, QWidget*)>& grade, QWidget* pai);
// Whether the grid is drawn in one of those panels.
bool GradeEmPainelLateral(const Nutilform::TnGrade* grade);

} // namespace Nutilui
