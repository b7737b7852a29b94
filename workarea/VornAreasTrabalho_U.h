// What the work areas of the accounting module share: their menu action under
// "00 Áreas de Trabalho" (no rights control) and the colour of their menus.
#pragma once

#include "host/framework/NDM_U.h"

#include "host/framework/NEstilo_U.h"

namespace VornAreasTrabalho {
// The area's menu entry: caption `titulo` at `posicao` under "00 Áreas de Trabalho".
void DeclararAcao(TnMenuClasse& menu, const QString& titulo, int posicao);
// RGB 220, 93, 52.
constexpr int CorAreas() { return Nutilestilo::RGB(220, 93, 52); }
} // namespace VornAreasTrabalho
