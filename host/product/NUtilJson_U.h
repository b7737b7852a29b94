// JSON texts of name/value pairs: the drill-down parameters a statement row keeps for the
// account ledger, and the objects read back from JSON texts.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class TnUtilJson
{
public:
    using Pares = QList<QPair<QString, QString>>;
    // The object the text holds; nothing when the text is not a JSON object.
    static std::optional<QJsonObject> Parse(const QString& texto);
    // A compact JSON object text of the pairs, in the order given, every value a string.
    static QString GetJsonString(const Pares& pares);
};
