// Reading of fetched pages: elements by class, text without tags, data addresses.
#include "host/net/Nutilhtml_U.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Scans the page text forward by position, without building a document tree. ProximaTag finds each
// tag through LerTag and steps over comments; TextoDaClasse uses it to delimit one element and
// passes the inner part to TextoSemTags, which decodes entities as its last step. Malformed input
// raises no error: an open quote, comment or element simply runs to the end of the text.
const QSet<QString>& Vazios()
{
    static const QSet<QString> v = {QStringLiteral("br"), QStringLiteral("img"), QStringLiteral("input"),
                                    QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("hr"),
                                    QStringLiteral("area"), QStringLiteral("base"), QStringLiteral("col"),
                                    QStringLiteral("source"), QStringLiteral("wbr")};
    return v;
}

// Positions are half-open: the text between two tags runs from the first one's fim to the second
// one's inicio.
struct Tag
{
    QString nome;        // lower case, without "/"
    bool fechamento = false;
    qsizetype inicio = 0; // '<'
    qsizetype fim = 0;    // after '>'
    // Already decoded; empty without a class attribute, and the last one wins if it is repeated.
    QString classe;
};

// The tag starting at `pos` ('<'); nullopt for comments, declarations and stray '<'.
std::optional<Tag> LerTag(const QString& html, qsizetype pos)
{
    if (html.mid(pos, 4) == QLatin1String("<!--")) {
        return std::nullopt;
    }
    qsizetype i = pos + 1;
    Tag t;
    t.inicio = pos;
    if (i < html.size() && html[i] == QLatin1Char('/')) {
        t.fechamento = true;
        ++i;
    }
    const qsizetype ini = i;
    while (i < html.size() && (html[i].isLetterOrNumber() || html[i] == QLatin1Char('-')))
        ++i;
    // No name follows the "<", as in "a < b" or a doctype, so the caller moves on by one
    // character.
    if (i == ini)
        return std::nullopt;
    t.nome = html.mid(ini, i - ini).toLower();
    // attributes up to '>', quotes respected
    while (i < html.size() && html[i] != QLatin1Char('>')) {
        // The slash of a self-closed tag is dropped here and leaves no mark in Tag, which is why
        // TextoDaClasse looks at the source text again.
        if (html[i].isSpace() || html[i] == QLatin1Char('/')) {
            ++i;
            continue;
        }
        const qsizetype n0 = i;
        // A stray "=" gives an empty name, but the value branch below consumes it, so each pass of
        // the outer loop advances.
        while (i < html.size() && !html[i].isSpace() && html[i] != QLatin1Char('=') && html[i] != QLatin1Char('>'))
            ++i;
        const QString nome = html.mid(n0, i - n0).toLower();
        QString valor;
        if (i < html.size() && html[i] == QLatin1Char('=')) {
            ++i;
            if (i < html.size() && (html[i] == QLatin1Char('"') || html[i] == QLatin1Char('\''))) {
                const QChar aspa = html[i];
                const qsizetype f = html.indexOf(aspa, i + 1);
                // Without a closing quote the value takes the rest of the text, and i ends one
                // past the size; the bounds tests that follow rely on "<" to cope with that.
                const qsizetype fim = f < 0 ? html.size() : f;
                valor = html.mid(i + 1, fim - i - 1);
                i = fim + 1;
            } else {
                const qsizetype v0 = i;
                while (i < html.size() && !html[i].isSpace() && html[i] != QLatin1Char('>'))
                    ++i;
                valor = html.mid(v0, i - v0);
            }
        }
        if (nome == QLatin1String("class"))
            t.classe = Nutilhtml::DecodificarEntidades(valor);
    }
    // Never beyond the text's size, even for a tag cut off before ">", so it can be used as the
    // next search position.
    t.fim = i < html.size() ? i + 1 : html.size();
    return t;
}

// Next tag at or after `pos`, skipping comments.
std::optional<Tag> ProximaTag(const QString& html, qsizetype pos)
{
    while (true) {
        const qsizetype p = html.indexOf(QLatin1Char('<'), pos);
        if (p < 0)
            return std::nullopt;
        if (html.mid(p, 4) == QLatin1String("<!--")) {
            const qsizetype f = html.indexOf(QLatin1String("-->"), p + 4);
            // An unclosed comment hides all that follows, so there are no more tags.
            if (f < 0)
                return std::nullopt;
            pos = f + 3;
            continue;
        }
        if (auto t = LerTag(html, p))
            return t;
        pos = p + 1;
    }
}

bool TemClasses(const QString& atributo, const QStringList& classes)
{
    // Whole names in any order, case-sensitive: "b a x" holds "a b", while "ab" does not hold "a".
    const QStringList tem = atributo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& c : classes)
        if (!tem.contains(c))
            return false;
    // An empty request matches nothing; otherwise the first opening tag of the page would qualify.
    return !classes.isEmpty();
}

} // namespace

namespace Nutilhtml {

std::optional<QString> TextoDaClasse(const QString& html, const QString& classes)
{
    const QStringList procuradas = classes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype pos = 0;
    while (auto t = ProximaTag(html, pos)) {
        pos = t->fim;
        if (t->fechamento || !TemClasses(t->classe, procuradas))
            continue;
        // Found but without content: an empty string, distinct from the nullopt of a class that is
        // absent.
        if (Vazios().contains(t->nome) || html.mid(t->fim - 2, 2) == QLatin1String("/>"))
            return QString();
        // the element's end: the closing tag of the same name at depth zero
        int profundidade = 0;
        // For an outer div holding "a", an inner div holding "b", then "c": the inner opening
        // raises the depth to 1, the first closing lowers it to 0, and the second finds 0 and ends
        // the element, giving "abc".
        qsizetype p = t->fim;
        while (auto u = ProximaTag(html, p)) {
            p = u->fim;
            // Other names are ignored, so an unclosed paragraph inside a div does not upset the
            // depth.
            if (u->nome != t->nome)
                continue;
            if (!u->fechamento) {
                ++profundidade;
            } else if (profundidade-- == 0) {
                return TextoSemTags(html.mid(t->fim, u->inicio - t->fim));
            }
        }
        return TextoSemTags(html.mid(t->fim));
    }
    return std::nullopt;
}

QString TextoSemTags(const QString& html)
{
    QString r;
    qsizetype pos = 0;
    while (pos < html.size()) {
        auto t = ProximaTag(html, pos);
        const qsizetype ate = t ? t->inicio : html.size();
        // ProximaTag jumps over comments, so this piece can still contain them; they are cut out
        // before it is appended.
        QString trecho = html.mid(pos, ate - pos);
        // comments between pos and the tag
        for (qsizetype c = trecho.indexOf(QLatin1String("<!--")); c >= 0; c = trecho.indexOf(QLatin1String("<!--"))) {
            const qsizetype f = trecho.indexOf(QLatin1String("-->"), c);
            trecho.remove(c, f < 0 ? trecho.size() - c : f + 3 - c);
        }
        r += trecho;
        if (!t)
            break;
        if (t->nome == QLatin1String("br"))
            r += QLatin1Char('\n');
        pos = t->fim;
    }
    // Decoding comes after the tags are gone, so an escaped "&lt;" becomes a literal "<" in the
    // result and is never read as a tag.
    return DecodificarEntidades(r).trimmed();
}

QString DecodificarEntidades(const QString& texto)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("ccedil"), QStringLiteral("ç")}, {QStringLiteral("atilde"), QStringLiteral("ã")},
        {QStringLiteral("aacute"), QStringLiteral("á")}, {QStringLiteral("eacute"), QStringLiteral("é")},
        {QStringLiteral("iacute"), QStringLiteral("í")}, {QStringLiteral("oacute"), QStringLiteral("ó")},
        {QStringLiteral("uacute"), QStringLiteral("ú")}, {QStringLiteral("otilde"), QStringLiteral("õ")},
        {QStringLiteral("ecirc"), QStringLiteral("ê")},  {QStringLiteral("ocirc"), QStringLiteral("ô")},
        {QStringLiteral("acirc"), QStringLiteral("â")},  {QStringLiteral("agrave"), QStringLiteral("à")},
    };
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != QLatin1Char('&')) {
            r += texto[i];
            continue;
        }
        const qsizetype f = texto.indexOf(QLatin1Char(';'), i);
        // At most 9 characters may stand between "&" and ";". Beyond that the "&" is plain text.
        if (f < 0 || f - i > 10) {
            r += texto[i];
            continue;
        }
        const QString nome = texto.mid(i + 1, f - i - 1);
        QString valor;
        if (nome.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // Decimal "&#231;" and hexadecimal "&#xE7;" both give "ç".
            const uint cp = nome.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? nome.mid(2).toUInt(&ok, 16)
                                                                                      : nome.mid(1).toUInt(&ok, 10);
            if (ok && cp > 0 && cp <= 0x10FFFF) {
                const char32_t c = cp;
                valor = QString::fromUcs4(&c, 1);
            }
        } else {
            valor = nomes.value(nome);
        }
        // Unknown or invalid entities stay as written: only the "&" is copied here and the loop
        // copies the rest.
        if (valor.isEmpty()) {
            r += texto[i];
            continue;
        }
        r += valor;
        // Continues after the ";", so text is decoded once: "&amp;lt;" gives "&lt;", not "<".
        i = f;
    }
    return r;
}

QString ConteudoData(const QString& url)
{
    // Only the first comma separates header from data; with "data:text/plain,a,b" the content is
    // "a,b".
    const qsizetype virgula = url.indexOf(QLatin1Char(','));
    if (!url.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) || virgula < 0)
        return QString();
    const QString cabecalho = url.mid(5, virgula - 5);
    const QByteArray dados = url.mid(virgula + 1).toUtf8();
    // Percent-decoding comes first because "+" and "=" of the base64 text may arrive as %2B and
    // %3D.
    if (cabecalho.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromPercentEncoding(dados)));
    return QString::fromUtf8(QByteArray::fromPercentEncoding(dados));
}

} // namespace Nutilhtml
