// JSON reader and writer on Qt's JSON classes; the writer keeps the pairs' order.
#include "host/product/NUtilJson_U.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// A JSON string literal of the text, escaped by Qt's writer (printable ASCII without quotes or
// backslashes, the codes and dates of drill-down pairs, needs no escape and goes as it is).
QString Literal(const QString& texto)
{
    bool simples = true;
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == u'"' || c == u'\\') {
            simples = false;
            break;
        }
    if (simples)
        return QLatin1Char('"') + texto + QLatin1Char('"');
    const QByteArray a = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}
} // namespace

std::optional<QJsonObject> TnUtilJson::Parse(const QString& texto)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString TnUtilJson::GetJsonString(const Pares& pares)
{
    QString s = QStringLiteral("{");
    for (qsizetype i = 0; i < pares.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        s += Literal(pares.at(i).first) + QLatin1Char(':') + Literal(pares.at(i).second);
    }
    return s + QLatin1Char('}');
}
