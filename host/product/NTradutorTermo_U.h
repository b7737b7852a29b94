// The web translator as a register or grid calls it for one text (a term, an account's
// description): opened by class name for the caller alone, from Portuguese with the text as its
// source, shown modally; the user picks the target language there and the translation taken
// over comes back (empty when none).
#pragma once

#include <QString>

namespace Ntradutortermo {

// Class of the web translator.
inline const QString kClasseTradutor = QStringLiteral("TnDPGoogleTradutor");

// The translation of `termo` the user took over in the translator; "" when none.
QString Traduzir(const QString& termo);

} // namespace Ntradutortermo
