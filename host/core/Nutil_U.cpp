// Host text helpers, safe division and logging.
#include "host/core/Nutil_U.h"

#include <QLoggingCategory>
#include <QRegularExpression>

// Debug lines are off unless QT_LOGGING_RULES turns on "vorn.debug".
Q_LOGGING_CATEGORY(lcVorn, "vorn", QtInfoMsg)

namespace {

// The plain letter of an accented one ("ã" -> "a", "º" -> "o"); the character itself otherwise.
QChar SemAcento(QChar c)
{
    // ASCII needs no work, and half of a surrogate pair has no decomposition of its own.
    if (c.unicode() < 0x80 || c.isSurrogate())
        return c;
    // The compatibility form splits "ã" into "a" plus a combining tilde and also turns "º" into
    // "o", which the canonical form would leave alone.
    const QString d = QString(c).normalized(QString::NormalizationForm_KD);
    // The base must be an ASCII letter or digit: a Greek accented letter stays whole, and so does
    // a lone "´", which decomposes to a blank plus a mark.
    if (d.isEmpty() || d[0].unicode() >= 0x80 || !d[0].isLetterOrNumber())
        return c;
    // Only combining marks may follow the base. "½" decomposes to "1", a fraction slash and "2",
    // so it is kept instead of being cut to "1".
    for (qsizetype i = 1; i < d.size(); ++i)
        if (d[i].category() != QChar::Mark_NonSpacing)
            return c;
    return d[0];
}

bool LetraOuDigitoSimples(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QString Mascarar(const QString& texto)
{
    // The value is a quoted text, or runs up to a blank, ";" or "&": "senha=abc;x=1" becomes
    // "senha=***;x=1".
    thread_local const QRegularExpression segredo(
        QStringLiteral(R"((password|passwd|pwd|senha|token|secret|segredo)(\s*[=:]\s*)("[^"]*"|'[^']*'|[^\s;&]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    // Groups 1 and 2 put back the key and its separator as written; only the value is replaced.
    r.replace(segredo, QStringLiteral("\\1\\2***"));
    return r;
}

} // namespace

namespace Nutil {

QString LimparAcentuacao(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        c = SemAcento(c);
    return r;
}

QString ExcluiAcentos(const QString& texto) { return LimparAcentuacao(texto); }

QString LimparStrToInteger(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

QString LimparStrToNumber(const QString& texto)
{
    QString r;
    // Separators are copied without conversion, and a minus counts only before anything was kept:
    // "R$ -1.234,50" gives "-1.234,50", but "5-3" gives "53".
    for (QChar c : texto) {
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'.')
            r.append(c);
        else if (c == u'-' && r.isEmpty())
            r.append(c);
    }
    return r;
}

QString LimparStrToAlphaNumeric(const QString& texto)
{
    QString r;
    // Accents go first, otherwise "ç" would be dropped instead of becoming "c".
    for (QChar c : LimparAcentuacao(texto))
        if (LetraOuDigitoSimples(c))
            r.append(c);
    return r;
}

QString LimparStrToAlphaNumeric(const QString& texto, bool somenteLetras)
{
    if (!somenteLetras)
        return LimparStrToAlphaNumeric(texto);
    QString r;
    for (QChar c : LimparAcentuacao(texto))
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            r.append(c);
    return r;
}

int PosDireita(const QString& sub, const QString& texto)
{
    // A failed search gives -1, which the +1 turns into 0; an empty `sub` is answered apart
    // because lastIndexOf would find it at the end.
    return sub.isEmpty() ? 0 : int(texto.lastIndexOf(sub)) + 1;
}

QString Add(const QString& texto, const QString& parte, const QString& separador)
{
    if (texto.isEmpty())
        return parte;
    if (parte.isEmpty())
        return texto;
    return texto + separador + parte;
}

QString Add(const QString& separador, const QStringList& partes)
{
    QString r;
    // The result starts empty, so the first non-empty item enters without a separator: "a", "",
    // "b" with "-" gives "a-b".
    for (const QString& p : partes)
        r = Add(r, p, separador);
    return r;
}

QString TemDados(const QString& rotulo, const QString& texto)
{
    // The trim only decides; the text is joined with its own blanks.
    return texto.trimmed().isEmpty() ? QString() : rotulo + texto;
}

QString MontarHist(const QString& descricao, const QString& complemento)
{
    return Add(descricao.trimmed(), complemento.trimmed(), QStringLiteral(" "));
}

QString Capitalize(const QString& texto)
{
    QString r = texto.trimmed().toLower();
    bool inicio = true;
    for (QChar& c : r) {
        if (inicio && c.isLetter())
            c = c.toUpper();
        // Any sign opens a new word, so "d'água" becomes "D'Água", while a digit does not: "2b"
        // stays "2b".
        inicio = !c.isLetterOrNumber();
    }
    return r;
}

Decimal Dividir(const Decimal& a, const Decimal& b, int casas)
{
    return b.IsZero() ? Decimal() : Decimal::Div(a, b, casas);
}

double Dividir(double a, double b) { return b == 0 ? 0 : a / b; }

// The macro skips its arguments when the category is off, so the masking costs nothing then.
void LogDebug(const QString& texto) { qCDebug(lcVorn).noquote() << Mascarar(texto); }

void LogAviso(const QString& texto) { qCWarning(lcVorn).noquote() << Mascarar(texto); }

} // namespace Nutil
