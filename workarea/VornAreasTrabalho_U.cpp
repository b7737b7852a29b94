// Shared declarations of the work areas.
#include "workarea/VornAreasTrabalho_U.h"

namespace VornAreasTrabalho {

void DeclararAcao(TnMenuClasse& menu, const QString& titulo, int posicao)
{
    menu.categoria = QStringLiteral("00 Áreas de Trabalho");
    menu.caption = titulo;
    menu.indice = posicao;
    menu.pacote = QStringLiteral("WorkArea");
    menu.controlaDireito = false;
}

} // namespace VornAreasTrabalho
