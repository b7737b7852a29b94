// JSON reader and writer on Qt's JSON classes; the writer keeps the pairs' order.
#include "host/product/NUtilJson_U.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// A JSON string literal of the text, escaped by Qt's writer.
QString Literal(const QString& texto)
{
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

TnUtilJson::Pares TnUtilJson::PegarPares(const QString& texto)
{
    Pares pares;
    const auto obj = Parse(texto);
    if (!obj)
        return pares;
    for (auto it = obj->begin(); it != obj->end(); ++it) {
        const QJsonValue v = it.value();
        QString valor;
        if (v.isString())
            valor = v.toString();
        else if (!v.isNull() && !v.isUndefined()) {
            const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
            valor = QString::fromUtf8(a.mid(1, a.size() - 2));
        }
        pares.append({it.key(), valor});
    }
    return pares;
}
