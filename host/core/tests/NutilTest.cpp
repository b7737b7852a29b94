// Host text helpers: accents, cleaning, joins, history text, safe division, masked logging.
#include "host/core/Nutil_U.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

#include <QMutex>

namespace {

// Checks the text helpers with tables of input and expected output: cleaning, searching, joining
// and dividing are plain calls without shared state. The logging test is the exception. It swaps
// Qt's global message handler for Captura, which collects the lines in gMensagens under gMutex,
// and puts the former handler back before it looks at the result.
TEST(Nutil, Limpar)
{
    // ß and € have no one-letter replacement, so accent removal leaves them alone and keeps the
    // length, while the alphanumeric filter drops them.
    struct Caso { const char* texto; const char* semAcento; const char* digitos; const char* alfa; } casos[] = {
        {"Ação", "Acao", "", "Acao"},
        {"ÁÉÍÓÚ âêô ãõ àü ç Ç ñ", "AEIOU aeo ao au c C n", "", "AEIOUaeoaoaucCn"},
        {"Nº 1ª", "No 1a", "1", "No1a"},
        {"12.345.678/0001-90", "12.345.678/0001-90", "12345678000190", "12345678000190"},
        {"", "", "", ""},
        {"ß€", "ß€", "", ""},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        const QString semAcento = Nutil::LimparAcentuacao(t);
        EXPECT_EQ(semAcento, QString::fromUtf8(c.semAcento)) << c.texto;
        EXPECT_EQ(semAcento.size(), t.size()) << c.texto;   // one character for one
        EXPECT_EQ(Nutil::LimparStrToInteger(t), QString::fromUtf8(c.digitos)) << c.texto;
        EXPECT_EQ(Nutil::LimparStrToAlphaNumeric(t), QString::fromUtf8(c.alfa)) << c.texto;
    }
    // With true as second argument the digits go too, leaving only the letters of the prefix.
    EXPECT_EQ(Nutil::LimparStrToAlphaNumeric(QStringLiteral("CFC0000000012-000034"), true), "CFC");
    EXPECT_EQ(Nutil::LimparStrToAlphaNumeric(QStringLiteral("Ação 1"), false), "Acao1");
    EXPECT_EQ(Nutil::ExcluiAcentos(QStringLiteral("pé")), "pe");
    EXPECT_EQ(Nutil::LimparStrToNumber(QStringLiteral("R$ -1.234,56")), "-1.234,56");
    // A minus is kept only ahead of the digits, as in the line above; between digits it is
    // dropped.
    EXPECT_EQ(Nutil::LimparStrToNumber(QStringLiteral("12-3")), "123");
}

TEST(Nutil, PosDireita)
{
    // Positions count from 1 and 0 means not found, so the last underscore of A_ECR_77 is at 6. An
    // empty search text also gives 0.
    struct Caso { const char* sub; const char* texto; int pos; } casos[] = {
        {"_", "A_ECR_77", 6}, {"_", "A77", 0}, {"_", "_", 1}, {"", "abc", 0}, {"ab", "abab", 3},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nutil::PosDireita(QString::fromUtf8(c.sub), QString::fromUtf8(c.texto)), c.pos) << c.texto;
}

TEST(Nutil, Joins)
{
    struct Caso { const char* a; const char* b; const char* esperado; } casos[] = {
        {"", "", ""}, {"a", "", "a"}, {"", "b", "b"}, {"a", "b", "a;b"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nutil::Add(QString::fromUtf8(c.a), QString::fromUtf8(c.b), QStringLiteral(";")),
                  QString::fromUtf8(c.esperado));
    // Empty items are skipped along with their separator, so no doubled or trailing commas appear.
    EXPECT_EQ(Nutil::Add(QStringLiteral(", "), {"x", "", "y", "", "z"}), "x, y, z");
    EXPECT_EQ(Nutil::Add(QStringLiteral(", "), {}), "");
    EXPECT_EQ(Nutil::TemDados(QStringLiteral("Erro: "), QStringLiteral("falhou")), "Erro: falhou");
    // The prefix is written only if the text has something besides blanks.
    EXPECT_EQ(Nutil::TemDados(QStringLiteral("Erro: "), QStringLiteral("  ")), "");

    // Both parts are trimmed before joining, and the single space is added only when both have
    // text.
    struct CasoHist { const char* descr; const char* compl_; const char* esperado; } hist[] = {
        {"Pagamento", "NF 123", "Pagamento NF 123"},
        {"  Pagamento  ", "  NF 123  ", "Pagamento NF 123"},
        {"Pagamento", "", "Pagamento"},
        {"", "NF 123", "NF 123"},
        {"  ", "  ", ""},
    };
    for (const auto& c : hist)
        EXPECT_EQ(Nutil::MontarHist(QString::fromUtf8(c.descr), QString::fromUtf8(c.compl_)),
                  QString::fromUtf8(c.esperado));
}

TEST(Nutil, Dividir)
{
    // A zero divisor gives zero here, unlike Decimal::Div, which throws.
    EXPECT_EQ(Nutil::Dividir(Decimal(10), Decimal(), 2), Decimal());
    EXPECT_EQ(Nutil::Dividir(Decimal(10), Decimal(4), 2), Decimal::FromText(u"2.5"));
    EXPECT_EQ(Nutil::Dividir(1.0, 0.0), 0.0);
    EXPECT_EQ(Nutil::Dividir(1.0, 4.0), 0.25);
}

QMutex gMutex;
QStringList gMensagens;
// Qt takes a plain function pointer as handler, so the captured lines have to live in globals. It
// may be called from any thread that logs, hence the lock.
void Captura(QtMsgType, const QMessageLogContext&, const QString& m)
{
    QMutexLocker l(&gMutex);
    gMensagens << m;
}

TEST(Nutil, LogMasksSecrets)
{
    gMensagens.clear();
    const auto anterior = qInstallMessageHandler(Captura);
    Nutil::LogAviso(QStringLiteral("conectando host=db password=s3gr3d0 user=vorn"));
    // A quoted value is masked as a whole, including its blank, and an unquoted one ends at a
    // blank or semicolon, so ;fim survives.
    Nutil::LogAviso(QStringLiteral("Senha: 'abc def' token=xyz;fim"));
    Nutil::LogDebug(QStringLiteral("sem segredo"));
    // The former handler returns before the assertions, because a failing ASSERT leaves the
    // function at once and would otherwise keep Captura installed for later tests.
    qInstallMessageHandler(anterior);
    // This stops the test if a line is missing, since the checks below index the list.
    ASSERT_EQ(gMensagens.size(), 2);   // debug lines are off by default
    EXPECT_EQ(gMensagens[0], "conectando host=db password=*** user=vorn");
    EXPECT_EQ(gMensagens[1], "Senha: *** token=***;fim");
}

} // namespace
