// Menu actions that the chart's detail registers and lookups declare for the host: offered by
// class name only, never listed in the menu and, unless said otherwise, outside user rights.
#pragma once

#include "host/framework/NAction_U.h"

namespace VornAcoesOcultas {
// The actions added to `lista` from position `desde` on.
inline void Ocultar(TnActionList& lista, int desde, bool controlaDireito = false)
{
    for (int i = desde; i < lista.Count(); ++i) {
        lista[i]->CriarMenu = false;
        lista[i]->ControlaDireito = controlaDireito;
    }
}
} // namespace VornAcoesOcultas
