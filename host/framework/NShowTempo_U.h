// Elapsed time of a long process shown with its result text: "~" starts the clock, any other
// text is shown with the time since then (in the desktop's message list, which a headless run
// prints too).
#pragma once

#include <QString>

class TnFraListaMensagem;

namespace Nutilform {

// "~" (re)starts the clock; another text adds it to `lista` as information, followed by
// CR LF + "Tempo decorrido: hh:mm:ss".
void ShowTempo(TnFraListaMensagem& lista, const QString& texto);

} // namespace Nutilform
