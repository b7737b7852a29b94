// Display masks: FormatFloat sections, placeholders and literals, FormatDateTime tokens, Format placeholders.
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the three display formatters by running tables of mask, value and expected text through
// them. FormatFloat is tried with Decimal, double and integer values, FormatDateTime with dates
// and date-times, and Format with argument lists that it must either convert or refuse with an
// Exception. The expected texts use Brazilian conventions: comma for decimals, point for thousands
// and Portuguese day and month names. D reads its literals through FromText, which falls back to a
// default on bad text instead of failing the test.
Decimal D(const char* t) { return Decimal::FromText(QString::fromUtf8(t)); }

TEST(FormatFloat, Masks)
{
    // With three sections the zero section is chosen after rounding: -0.004 shows as 0,00 and not
    // as (0,00).
    const char* const secoes = "#,##0.00;(#,##0.00);#,##0.00";
    // With two sections zero uses the first, hence 0,00D. The negative section replaces the minus
    // sign, so -5 reads 5,00C.
    const char* const dc = "#,##0.00D;#,##0.00C";
    // A 0 forces a digit and a # shows one only if it is needed, so #.## turns 0 into an empty
    // string. Digits beyond the mask are kept and go before its first placeholder: 000-000 with
    // 1234567 gives 1234-567. An empty negative section falls back to the first one with a minus
    // in front, and a semicolon inside quotes does not split the mask.
    struct Caso { const char* mascara; const char* valor; const char* esperado; } casos[] = {
        {"#,##0.00", "1234567.891", "1.234.567,89"},
        {"#,##0.00", "0", "0,00"},
        {"#,##0.00", "-5", "-5,00"},
        {"#,##0.00", "-0.001", "0,00"},
        {"#,##0.00", "-0.005", "-0,01"},
        {"#,##0.00", "999.995", "1.000,00"},
        {"#,##0.00", "123", "123,00"},
        {"#,##0", "1234.5", "1.235"},
        {"##,###,##0.00;(##,###,##0.00)", "-1234567890.12", "(1.234.567.890,12)"},
        {"0.00", "2.675", "2,68"},
        {"0.00", "-2.675", "-2,68"},
        {"##0.00######", "1.5", "1,50"},
        {"##0.00######", "1.123456789", "1,12345679"},
        {"##0.00######", "0.1", "0,10"},
        {"##0.00######", "1234.5678", "1234,5678"},
        {"#,##0.00000000", "5.12345678", "5,12345678"},
        {"0000", "7", "0007"},
        {"0000", "12345", "12345"},
        {"00000000000000", "191", "00000000000191"},
        {"#.00", "0.5", ",50"},
        {"#.##", "0", ""},
        {"#.##", "0.5", ",5"},
        {"#0.0000", "3", "3,0000"},
        {secoes, "-1234.5", "(1.234,50)"},
        {secoes, "1234.5", "1.234,50"},
        {secoes, "0", "0,00"},
        {secoes, "-0.004", "0,00"},
        {dc, "5", "5,00D"},
        {dc, "-5", "5,00C"},
        {dc, "0", "0,00D"},
        {"#,##0.00 D;(#,##0.00) C", "-3", "(3,00) C"},
        {"#,##0.00 C;#,##0.00 D", "1234", "1.234,00 C"},
        {"#,##0.00;;Zero", "-1234", "-1.234,00"},
        {"#,##0.00;;Zero", "0", "Zero"},
        {"R$ #,##0.00", "1234.56", "R$ 1.234,56"},
        {"R$ #,##0.00", "-1234.56", "-R$ 1.234,56"},
        {"\"R$ \"0.00", "2.5", "R$ 2,50"},
        {"'Total: '#,##0.00' (D)'", "10", "Total: 10,00 (D)"},
        {"\"a;b\"0", "3", "a;b3"},
        {"000-000", "123456", "123-456"},
        {"000-000", "1234567", "1234-567"},
        {"", "2.5", "2,5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), D(c.valor)), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.valor;
}

TEST(FormatFloat, DoublesAndIntegers)
{
    // Halves are rounded by the decimal text of the double, so 1.005 gives 1,01 although its
    // binary value is slightly lower. NaN and infinity have no digits to place, so they ignore the
    // mask.
    struct Caso { const char* mascara; double valor; const char* esperado; } casos[] = {
        {"0.00", 2.675, "2,68"}, {"0.00", 1.005, "1,01"}, {"0.00", -0.125, "-0,13"}, {"0.00", 0.1 + 0.2, "0,30"},
        {"#,##0.00", 1e20, "100.000.000.000.000.000.000,00"}, {"0.00", 1e-20, "0,00"},
        {"0.00", std::nan(""), "NAN"}, {"0.00", -INFINITY, "-INF"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.esperado)) << c.valor;
    EXPECT_EQ(FormatFloat(QStringLiteral("0000"), 12), "0012");
    // The value needs more than 32 bits and more digits than the mask has; neither may shorten it.
    EXPECT_EQ(FormatFloat(QStringLiteral("0000"), qint64(9999999999)), "9999999999");
}

TEST(FormatDateTime, Tokens)
{
    // Day 21 cannot be taken for a month, and the one-digit hour, minute and second make the
    // padded and unpadded tokens give different text.
    const QDateTime t(QDate(2026, 12, 21), QTime(9, 5, 7, 45));   // a Monday
    // The token mm depends on its place: after an hour it means minutes, so hh:mm gives 09:05,
    // while in yyyymmdd it is the month. The token nn is minutes in either place. Tokens ignore
    // case, and quoted text is copied without being read as tokens, which is what protects the d
    // in 'de'.
    struct Caso { const char* mascara; const char* esperado; } casos[] = {
        {"dd/mm/yyyy", "21/12/2026"},
        {"DD/MM/YYYY", "21/12/2026"},
        {"d/m/yy", "21/12/26"},
        {"dd/mm/yyyy - dddd", "21/12/2026 - segunda-feira"},
        {"ddd", "seg"},
        {"mmmm", "dezembro"},
        {"mmm/yyyy", "dez/2026"},
        {"yyyymmdd", "20261221"},
        {"hh:nn:ss", "09:05:07"},
        {"h:n:s", "9:5:7"},
        {"hh:mm", "09:05"},
        {"HH:MM:SS", "09:05:07"},
        {"yymmddhhnnsszzz", "261221090507045"},
        {"ddddd", "21/12/2026"},
        {"c", "21/12/2026 09:05:07"},
        {"t", "09:05"},
        {"tt", "09:05:07"},
        {"hh:nn am/pm", "09:05 am"},
        {"\"Dia\" d 'de' mmmm", "Dia 21 de dezembro"},
        {"dddddd", "segunda-feira, 21 de dezembro de 2026"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.mascara), t), QString::fromUtf8(c.esperado)) << c.mascara;

    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy - dddd"), QDate(2026, 12, 20)),
              QStringLiteral("20/12/2026 - domingo"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd"), QDate(2026, 12, 26)), QStringLiteral("sábado"));
    // An AM/PM marker switches the hour to the 12-hour clock, so 15:30 becomes 03:30, and the
    // marker is written in the case used by the mask.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn AM/PM"), QDateTime(QDate(2026, 1, 1), QTime(15, 30))), "03:30 PM");
    // For a plain date, c writes no time part.
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), QDate(2026, 1, 1)), "01/01/2026");
    // An invalid date gives empty text, so an unset field prints as blank.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDate()), "");
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()), "");
}

TEST(Format, Placeholders)
{
    // An explicit index also moves the position for what follows: in "%1:s %0:s %s" the last
    // placeholder comes after index 0 and so takes argument 1, giving "b a b". A * takes its width
    // from the argument list, so {4, 7} prints 7 in four columns. The precision of %d counts
    // digits without the sign, hence -0042. A Decimal under %s keeps the point, while the numeric
    // placeholders write a comma.
    struct Caso { const char* formato; QVariantList args; const char* esperado; } casos[] = {
        {"Empresa %s não encontrada!", {QStringLiteral("12.345")}, "Empresa 12.345 não encontrada!"},
        {"A empresa %d não possui", {7}, "A empresa 7 não possui"},
        {"%d", {qlonglong(-9000000000LL)}, "-9000000000"},
        {"%d", {QStringLiteral("12")}, "12"},
        {"%d", {3.0}, "3"},
        {"%.4d", {-42}, "-0042"},
        {"%5d|%-5d|", {1, 2}, "    1|2    |"},
        {"%f", {1234.5}, "1234,50"},
        {"%.2f", {2.675}, "2,68"},
        {"%.0f", {2.5}, "3"},
        {"%.3f", {Decimal::FromText(u"-1.0005")}, "-1,001"},
        {"%n", {1234567.891}, "1.234.567,89"},
        {"%.0n", {Decimal::FromText(u"1234567")}, "1.234.567"},
        {"%m", {-1234.5}, "-R$ 1.234,50"},
        {"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, "b a b"},
        {"%0:s-%0:s", {QStringLiteral("x")}, "x-x"},
        {"100%%", {}, "100%"},
        {"%.3s", {QStringLiteral("abcdef")}, "abc"},
        {"%*d", {4, 7}, "   7"},
        {"%x", {255}, "FF"},
        {"%s", {Decimal::FromText(u"10.50").ToVariant()}, "10.5"},
        {"%s", {QVariant()}, ""},
        {"%g", {0.1 + 0.2}, "0,3"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"Dif %s D - %s C = %s no dia %s !", {"1,00", "0,00", "1,00", "01/01/2026"},
         "Dif 1,00 D - 0,00 C = 1,00 no dia 01/01/2026 !"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Format(QString::fromUtf8(c.formato), c.args), QString::fromUtf8(c.esperado)) << c.formato;
}

TEST(Format, RefusesBadArguments)
{
    // Nothing is guessed or cut: %d accepts 3.0 and "12" above, but refuses 2.5 because digits
    // would be lost. Indexes start at 0, so %2:s asks for a third argument that is not there. A
    // null is empty text for %s but an error for %d.
    struct Caso { const char* formato; QVariantList args; } casos[] = {
        {"%s", {}},
        {"%s %s", {QStringLiteral("a")}},
        {"%d", {QStringLiteral("abc")}},
        {"%d", {2.5}},
        {"%f", {QStringLiteral("x")}},
        {"%2:s", {1, 2}},
        {"%q", {1}},
        {"50%", {}},
        {"%d", {QVariant()}},
    };
    for (const auto& c : casos)
        EXPECT_THROW(Format(QString::fromUtf8(c.formato), c.args), Exception) << c.formato;
}

} // namespace
