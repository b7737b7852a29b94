// The status bar of a form model's panels ("nStatusBar": widths and texts) on the desktop; it
// follows the texts the module sets.
#pragma once

class QStatusBar;
class QWidget;
namespace Nutilform {
class TnForm;
}

namespace Nutilui {
// nullptr when the form has no status panel. Observing, the form must outlive the bar; a window
// that follows its model itself passes `observar` false and calls AtualizarBarraStatus.
QStatusBar* CriarBarraStatus(Nutilform::TnForm* form, QWidget* pai, bool observar = true);
// The panels' texts of the form on the bar.
void AtualizarBarraStatus(const Nutilform::TnForm* form, QStatusBar* barra);
} // namespace Nutilui
