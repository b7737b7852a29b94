// Texts laid out by a mask of the product line's registers (state registrations, codes): each
// "9", "0" or "#" of the mask takes the next digit of the text, other characters are copied.
#pragma once

#include <QString>

namespace Nutil {
// The digits of `texto` laid out by `mascara` and cut to `tamanho` characters; the literals after
// the last digit are left out, digits beyond the mask's places follow it; without a mask the
// digits alone.
QString FormatarConteudoMascara(const QString& texto, const QString& mascara, int tamanho = 25);
} // namespace Nutil
