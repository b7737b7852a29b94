// JSON texts of name/value pairs: written in order, escaped, read back.
#include "host/product/NUtilJson_U.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Checks that GetJsonString writes pairs in the given order with the escapes JSON needs, that
// Parse gives the same values back, and that Parse returns nothing for text that is not a JSON
// object.
TEST(UtilJson, EscreveParesNaOrdemDada)
{
    const TnUtilJson::Pares pares = {{"pCodigoEmpresa", "5"}, {"pCodigoEstab", ""}, {"pContaCtb", "1101"},
                                      {"pDataInicial", "01/01/2026"}, {"pHist", "a \"b\"\\c\n"}};
    const QString s = TnUtilJson::GetJsonString(pares);
    EXPECT_EQ(s, QStringLiteral("{\"pCodigoEmpresa\":\"5\",\"pCodigoEstab\":\"\",\"pContaCtb\":\"1101\","
                                "\"pDataInicial\":\"01/01/2026\",\"pHist\":\"a \\\"b\\\"\\\\c\\n\"}"));
    const auto obj = TnUtilJson::Parse(s);
    ASSERT_TRUE(obj.has_value());
    EXPECT_EQ(obj->value(QStringLiteral("pHist")).toString(), QStringLiteral("a \"b\"\\c\n"));
    EXPECT_EQ(TnUtilJson::GetJsonString({}), QStringLiteral("{}"));
    // each text written as Qt's own writer writes it, plain or escaped
    for (const QString& t : {QStringLiteral("31/12/2026"), QStringLiteral("Ação Ltda"), QStringLiteral("tab\tfim"),
                             QString(QChar(0x7f)), QStringLiteral("~ ok")}) {
        // QJsonDocument holds an array or an object, not a bare string, so the text is wrapped in
        // an array and mid drops the two brackets: ["~ ok"] leaves "~ ok" with its quotes.
        const QByteArray a = QJsonDocument(QJsonArray{t}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(TnUtilJson::GetJsonString({{QStringLiteral("p"), t}}),
                  QStringLiteral("{\"p\":") + QString::fromUtf8(a.mid(1, a.size() - 2)) + QLatin1Char('}'))
            << t.toStdString();
    }
}

TEST(UtilJson, SoObjetoEhLido)
{
    // Mixes broken texts with valid JSON whose top level is an array, a string or a number.
    for (const char* t : {"", "[1,2]", "\"texto\"", "{\"a\":", "12", "nulo"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(TnUtilJson::Parse(QString::fromUtf8(t)).has_value());
    }
    // Members need not be strings, and the null one still counts towards the size.
    const auto obj = TnUtilJson::Parse(QStringLiteral("{\"a\":\"x\",\"b\":12,\"c\":null,\"d\":true}"));
    ASSERT_TRUE(obj.has_value());
    EXPECT_EQ(obj->size(), 4);
    EXPECT_EQ(obj->value(QStringLiteral("a")).toString(), QStringLiteral("x"));
    EXPECT_EQ(obj->value(QStringLiteral("b")).toInt(), 12);
}

} // namespace
