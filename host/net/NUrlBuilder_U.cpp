// Address builder: base + path + encoded query.
#include "host/net/NUrlBuilder_U.h"

#include <QUrl>

// Collects base, path and parameters unencoded and encodes them in GetURL, so callers must pass
// plain text; repeated names are kept, in order of addition.
void TnUrlBuilder::AddQueryParam(const QString& nome, const QString& valor) { m_query.append({nome, valor}); }

QString TnUrlBuilder::GetURL() const
{
    QString r = m_base;
    QString caminho = m_caminho;
    while (r.endsWith(QLatin1Char('/')))
        r.chop(1);
    while (caminho.startsWith(QLatin1Char('/')))
        caminho.remove(0, 1);
    if (!caminho.isEmpty()) {
        QStringList partes;
        // Segments are encoded one by one because encoding the whole path would turn its slashes
        // into %2F: "/a b/c" becomes "a%20b/c".
        for (const QString& p : caminho.split(QLatin1Char('/')))
            partes << QString::fromLatin1(QUrl::toPercentEncoding(p));
        r += QLatin1Char('/') + partes.join(QLatin1Char('/'));
    }
    for (qsizetype i = 0; i < m_query.size(); ++i) {
        r += i == 0 ? QLatin1Char('?') : QLatin1Char('&');
        r += QString::fromLatin1(QUrl::toPercentEncoding(m_query[i].first)) + QLatin1Char('=')
             + QString::fromLatin1(QUrl::toPercentEncoding(m_query[i].second));
    }
    return r;
}
