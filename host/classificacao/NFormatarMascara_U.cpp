// Texts laid out by a register mask.
#include "host/classificacao/NFormatarMascara_U.h"

namespace Nutil {

QString FormatarConteudoMascara(const QString& texto, const QString& mascara, int tamanho)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    QString r;
    qsizetype d = 0;
    for (QChar m : mascara) {
        // Stopping at this point drops the literals that follow the last digit: "1234" under
        // "99.99-9" gives "12.34" without the dash, and a text with no digits gives an empty
        // result.
        if (d >= digitos.size())
            break;
        if (m == u'9' || m == u'0' || m == u'#')
            r += digitos[d++];
        else
            r += m;
    }
    r += digitos.mid(d);
    return r.left(tamanho);
}

} // namespace Nutil
