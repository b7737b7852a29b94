// Variables of a standard entry description: the bracketed dictionary names ("[DICDATA]")
// that the host expands where the description is used, and the rules they must follow.
#pragma once

#include <QString>
#include <QStringList>

namespace VornHistoricoVariaveis {

// Bracketed names of the text in order of appearance, repeats included; an unclosed "["
// gives no variable.
QStringList ExtrairVariaveis(const QString& texto);

// Refuses (EnField on DESCRHISTCTB) a variable that does not begin with "DIC" (any case)
// or that the host's field dictionary does not know.
void ValidarVariaveis(const QStringList& variaveis);

// True when `novas` keeps every variable of `antigas` at its position with a dictionary
// entry of the same kind (further variables may follow).
bool VariaveisCompativeis(const QStringList& antigas, const QStringList& novas);

} // namespace VornHistoricoVariaveis
