// Lenient conversions: numbers and dates from text with their defaults, text helpers, month arithmetic.
#include "host/core/Conversoes_U.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

namespace {

// Pins down the lenient conversions through tables of input and expected result, each walked by a
// loop that prints the input of a failing row. The checks are EXPECT ones, so a failure does not
// stop the rest and one run shows every broken row. Where a conversion takes a default, the tables
// mostly choose one that a correct result would not give, which separates "read" from "gave up".
// The tests share no state and may run in any order.
TEST(Conversoes, StrToIntDef)
{
    // The default -1 marks refused texts. "007" is read as decimal, "1.5" is refused rather than
    // cut to 1, and "2147483648" is refused because it is one above the largest 32-bit integer.
    struct Caso { const char* texto; qint64 esperado; } casos[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"007", 7}, {"", -1}, {"abc", -1}, {"1.5", -1}, {"12a", -1},
        {"2147483648", -1}, {"1 2", -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(c.texto), -1), c.esperado) << c.texto;
    // Ten digits pass in the 64-bit form, while twenty nines exceed it and give the default
    // instead of a wrapped number.
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9999999999"), -1), 9999999999LL);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("99999999999999999999"), -1), -1);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("x"), 5), 5);
}

TEST(Conversoes, StrToFloatDef)
{
    // A lone period is the decimal sign, but before a comma or when repeated it groups thousands:
    // "1.234,56" is 1234.56 and "1.234.567" is a whole number. The reverse, "1,234.56", is
    // refused, and so are "nan", "inf" and the overflowing "1e999".
    struct Caso { const char* texto; double esperado; } casos[] = {
        {"1234.56", 1234.56}, {"1234,56", 1234.56}, {"1.234,56", 1234.56}, {"-0,5", -0.5}, {" 3 ", 3},
        {"1.234.567", 1234567}, {"1e3", 1000}, {"1,5E-3", 0.0015}, {"0.000000001", 1e-9},
        {"", -1}, {"abc", -1}, {"1,234.56", -1}, {"nan", -1}, {"inf", -1}, {"1e999", -1},
    };
    // EXPECT_DOUBLE_EQ allows the few last-bit steps that text conversion may differ by.
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(StrToFloatDef(QString::fromUtf8(c.texto), -1), c.esperado) << c.texto;
    EXPECT_EQ(StrToDecimalDef(QStringLiteral("1.234,56")), Decimal::FromText(u"1234.56"));
}

TEST(Conversoes, RoundTo)
{
    // A negative digit counts decimal places and a positive one powers of ten, so 1250 with 2
    // gives 1300. Halves go away from zero on both sides. As a double, 2.675 lies slightly below
    // its written value, yet 2.68 is expected.
    struct Caso { double v; int digito; double esperado; } casos[] = {
        {2.675, -2, 2.68}, {-2.675, -2, -2.68}, {2.5, 0, 3}, {1250, 2, 1300}, {-1250, 2, -1300}, {1.23456, -4, 1.2346},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(RoundTo(c.v, c.digito), c.esperado) << c.v << " " << c.digito;
        // The same table goes through the Decimal overload, so both forms must agree on each row.
        EXPECT_EQ(RoundTo(Decimal::FromDouble(c.v), c.digito), Decimal::FromDouble(c.esperado)) << c.v;
    }
}

TEST(Conversoes, NormalizarNumero)
{
    // The result has a period as decimal sign and no grouping: "1.234,5" loses its period, while
    // the lone one in "1.234" stays. Leading zeros go, but one digit remains before the sign, as
    // in "0.5", and "-000" keeps its minus. An empty result means the text is no number.
    struct Caso { const char* texto; const char* esperado; } casos[] = {
        {"0012,50", "12.50"}, {"-000", "-0"}, {"1.234", "1.234"}, {"1.234,5", "1234.5"}, {",5", "0.5"},
        {"1.23.4", ""}, {"", ""}, {"1,2,3", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nutil::NormalizarNumero(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(Conversoes, StrToDateDef)
{
    // A valid date as default keeps "not understood" apart from the null date, which the zero
    // dates below give.
    const QDate padrao(2000, 1, 1);
    // The day comes first, so "1/2/2026" is 1 February. Two-digit years fall in either century: 26
    // is 2026 and 75 is 1975. "0", "00/00/0000" and "30/12/1899" are understood as no date, so
    // they give a null QDate and not the default. 29 February passes in 2024 and fails in 2025.
    struct Caso { const char* texto; QDate esperado; } casos[] = {
        {"21/12/2026", QDate(2026, 12, 21)},
        {"1/2/2026", QDate(2026, 2, 1)},
        {" 05/03/26 ", QDate(2026, 3, 5)},
        {"05/03/75", QDate(1975, 3, 5)},
        {"2026-12-21", QDate(2026, 12, 21)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"0", QDate()},
        {"00/00/0000", QDate()},
        {"30/12/1899", QDate()},
        {"", padrao},
        {"29/02/2025", padrao},
        {"32/01/2026", padrao},
        {"21-12-2026", padrao},
        {"21/12", padrao},
        {"21/12/202", padrao},
        {"ab/cd/efgh", padrao},
    };
    for (const auto& c : casos)
        EXPECT_EQ(StrToDateDef(QString::fromUtf8(c.texto), padrao), c.esperado) << c.texto;
}

TEST(Conversoes, StrToDateTimeDef)
{
    // The odd time of the default cannot be mistaken for the midnight that a date without time
    // receives.
    const QDateTime padrao(QDate(2000, 1, 1), QTime(1, 2, 3));
    // Missing parts of the time count as zero, but a bad time spoils the whole text: "21/12/2026
    // 25:00" gives the default, not the date at midnight.
    struct Caso { const char* texto; QDateTime esperado; } casos[] = {
        {"21/12/2026 13:45:10", QDateTime(QDate(2026, 12, 21), QTime(13, 45, 10))},
        {"21/12/2026 13:45", QDateTime(QDate(2026, 12, 21), QTime(13, 45))},
        {"21/12/2026 13:45:10.250", QDateTime(QDate(2026, 12, 21), QTime(13, 45, 10, 250))},
        {"21/12/2026", QDateTime(QDate(2026, 12, 21), QTime(0, 0))},
        {"2026-12-21T08:00:00", QDateTime(QDate(2026, 12, 21), QTime(8, 0))},
        {"00/00/0000 00:00:00", QDateTime()},
        {"", padrao},
        {"21/12/2026 25:00", padrao},
        {"21/12/2026 xx", padrao},
    };
    for (const auto& c : casos)
        EXPECT_EQ(StrToDateTimeDef(QString::fromUtf8(c.texto), padrao), c.esperado) << c.texto;
}

TEST(Conversoes, ToText)
{
    EXPECT_EQ(DateToStr(QDate(2026, 1, 5)), "05/01/2026");
    // A null date becomes an empty text, as does a null date and time below.
    EXPECT_EQ(DateToStr(QDate()), "");
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9))), "05/01/2026 07:08:09");
    EXPECT_EQ(DateTimeToStr(QDateTime()), "");
    EXPECT_EQ(TimeToStr(QTime(23, 0, 1)), "23:00:01");
    EXPECT_EQ(IntToStr(-12), "-12");
    EXPECT_EQ(FloatToStr(2.5), "2,5");
    // The sum is 0.30000000000000004 as a double, so this row requires the text to be rounded to
    // fewer digits than the type holds.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(FloatToStr(Decimal::FromText(u"-1234.50")), "-1234,5");
    EXPECT_EQ(BoolToStr(true), "1");
    EXPECT_EQ(BoolToStr(false), "0");

    // For the recognised words the default is the opposite of the expected answer, so falling back
    // to it would fail the row. The empty text and "talvez" are not recognised and return the
    // default.
    struct Caso { const char* texto; bool padrao; bool esperado; } bools[] = {
        {"1", false, true}, {"S", false, true}, {"sim", false, true}, {"True", false, true},
        {"0", true, false}, {"N", true, false}, {"não", true, false}, {"", true, true}, {"talvez", false, false},
    };
    for (const auto& c : bools)
        EXPECT_EQ(StrToBoolDef(QString::fromUtf8(c.texto), c.padrao), c.esperado) << c.texto;
}

TEST(Conversoes, VarToStr)
{
    // A typed null gives "" like an invalid variant. A double is written with a period here,
    // "2.5", whereas FloatToStr writes "2,5"; dates keep the day-first form.
    struct Caso { QVariant v; const char* esperado; } casos[] = {
        {QVariant(), ""},
        {QVariant(QMetaType::fromType<QString>()), ""},
        {QVariant(QStringLiteral("abc")), "abc"},
        {QVariant(42), "42"},
        {QVariant(2.5), "2.5"},
        {QVariant(true), "1"},
        {Decimal::FromText(u"1234.50").ToVariant(), "1234.5"},
        {QVariant(QDate(2026, 3, 1)), "01/03/2026"},
        {QVariant(QDateTime(QDate(2026, 3, 1), QTime(10, 0))), "01/03/2026 10:00:00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nVarToStr(c.v), QString::fromUtf8(c.esperado)) << c.esperado;
    EXPECT_EQ(VarToDecimal(QVariant(QStringLiteral("2,5"))), Decimal::FromText(u"2.5"));
    // An invalid variant takes the caller's default, here 9.
    EXPECT_EQ(VarToDecimal(QVariant(), Decimal(9)), Decimal(9));
}

TEST(Conversoes, TextHelpers)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b ")), "a b");
    EXPECT_EQ(UpperCase(QStringLiteral("ação")), QStringLiteral("AÇÃO"));
    EXPECT_EQ(LowerCase(QStringLiteral("AÇÃO")), QStringLiteral("ação"));
    // Positions start at 1, and a start of 0 counts as 1. A count past the end is cut, so 3 and 10
    // give "cdef"; a start past the end, or a count of zero or less, gives "".
    struct CasoCopy { int inicio; int quantos; const char* esperado; } copias[] = {
        {1, 3, "abc"}, {3, 10, "cdef"}, {0, 2, "ab"}, {7, 1, ""}, {2, 0, ""}, {2, -1, ""}, {6, 1, "f"},
    };
    for (const auto& c : copias)
        EXPECT_EQ(Copy(QStringLiteral("abcdef"), c.inicio, c.quantos), c.esperado) << c.inicio << "," << c.quantos;
    EXPECT_EQ(Pos(QStringLiteral("cd"), QStringLiteral("abcdef")), 3);
    EXPECT_EQ(Pos(QStringLiteral("x"), QStringLiteral("abcdef")), 0);
    // An empty search text counts as not found, hence 0.
    EXPECT_EQ(Pos(QString(), QStringLiteral("abcdef")), 0);
    EXPECT_EQ(StringOfChar(u'-', 3), "---");
    // PegarProximoToken changes its argument: it returns the text before the separator and removes
    // both from `linha`. These four checks therefore depend on their order; the second call finds
    // no separator, returns the whole rest and leaves `linha` empty.
    QString linha = QStringLiteral("<TRNAMT>-10.50");
    EXPECT_EQ(PegarProximoToken(linha, QStringLiteral(">")), "<TRNAMT");
    EXPECT_EQ(linha, "-10.50");
    EXPECT_EQ(PegarProximoToken(linha, QStringLiteral(">")), "-10.50");
    EXPECT_EQ(linha, "");

    // The width is exact, so longer texts are cut. Both functions keep the left part: "abcdef" in
    // 4 gives "abcd" from either side.
    struct CasoPad { const char* texto; int largura; char c; const char* esq; const char* dir; } pads[] = {
        {"12", 5, '0', "00012", "12000"}, {"abc", 3, ' ', "abc", "abc"}, {"abcdef", 4, ' ', "abcd", "abcd"},
        {"", 2, '*', "**", "**"}, {"x", 0, ' ', "", ""},
    };
    for (const auto& c : pads) {
        EXPECT_EQ(PreencherEsquerda(QString::fromUtf8(c.texto), c.largura, QLatin1Char(c.c)), c.esq) << c.texto;
        EXPECT_EQ(PreencherDireita(QString::fromUtf8(c.texto), c.largura, QLatin1Char(c.c)), c.dir) << c.texto;
    }
}

TEST(Conversoes, Months)
{
    EXPECT_EQ(MesExtenso(1), "Janeiro");
    EXPECT_EQ(MesExtenso(3), QStringLiteral("Março"));
    EXPECT_EQ(MesExtenso(12), "Dezembro");
    // Months outside 1 to 12 give an empty name instead of an error.
    EXPECT_EQ(MesExtenso(0), "");
    EXPECT_EQ(MesExtenso(13), "");
    EXPECT_EQ(MesExtenso(QDate(2026, 7, 4)), "Julho");
    // The months sit on the edges where the period changes: 3 and 4 for the quarter, 6 and 7 for
    // the half-year.
    struct CasoPeriodo { int mes; const char* trimestre; const char* semestre; } periodos[] = {
        {1, "1º Trimestre", "1º Semestre"}, {3, "1º Trimestre", "1º Semestre"}, {4, "2º Trimestre", "1º Semestre"},
        {6, "2º Trimestre", "1º Semestre"}, {7, "3º Trimestre", "2º Semestre"}, {12, "4º Trimestre", "2º Semestre"},
    };
    for (const auto& c : periodos) {
        EXPECT_EQ(PegarDescricaoTrimestre(QDate(2026, c.mes, 1)), QString::fromUtf8(c.trimestre)) << c.mes;
        EXPECT_EQ(PegarDescricaoSemestre(QDate(2026, c.mes, 1)), QString::fromUtf8(c.semestre)) << c.mes;
    }
    // The number overloads take the period itself and not the month, so a fifth quarter or a
    // half-year 0 has no name.
    EXPECT_EQ(PegarDescricaoTrimestre(5), "");
    EXPECT_EQ(PegarDescricaoSemestre(0), "");

    // Only completed months count: 20 January to 19 March is 1. From 31 January to 28 February
    // counts as 1, because the shorter month has no later day. Reversed dates give the same
    // positive distance, 2 months and 59 days for 31 March back to 31 January, and a null date
    // gives 0.
    struct Caso { QDate a; QDate b; int meses; qint64 dias; } casos[] = {
        {QDate(2026, 1, 1), QDate(2026, 12, 31), 11, 364},
        {QDate(2026, 1, 1), QDate(2027, 1, 1), 12, 365},
        {QDate(2026, 1, 15), QDate(2026, 1, 31), 0, 16},
        {QDate(2026, 1, 31), QDate(2026, 2, 28), 1, 28},
        {QDate(2026, 3, 31), QDate(2026, 1, 31), 2, 59},
        {QDate(2026, 1, 20), QDate(2026, 3, 19), 1, 58},
        {QDate(), QDate(2026, 1, 1), 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(MonthsBetween(c.a, c.b), c.meses) << c.a.toString().toStdString();
        EXPECT_EQ(DaysBetween(c.a, c.b), c.dias) << c.a.toString().toStdString();
    }
    // One minute short of 48 hours is one whole day, although the calendar dates are two apart.
    EXPECT_EQ(DaysBetween(QDateTime(QDate(2026, 1, 1), QTime(12, 0)), QDateTime(QDate(2026, 1, 3), QTime(11, 59))), 1);

    // Without a count the step is one month, and a day the target month lacks becomes its last
    // day; a negative count goes back under the same rule.
    EXPECT_EQ(IncMonth(QDate(2026, 1, 31)), QDate(2026, 2, 28));
    EXPECT_EQ(IncMonth(QDate(2024, 3, 31), -1), QDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(QDate(2026, 11, 15), 3), QDate(2027, 2, 15));
    EXPECT_EQ(StartOfTheMonth(QDate(2026, 2, 17)), QDate(2026, 2, 1));
    EXPECT_EQ(EndOfTheMonth(QDate(2024, 2, 17)), QDate(2024, 2, 29));
    EXPECT_EQ(EndOfTheMonth(QDate()), QDate());
    // With a time, the end of the month is its last millisecond, so an upper bound made from it
    // covers the whole last day.
    EXPECT_EQ(EndOfTheMonth(QDateTime(QDate(2026, 4, 3), QTime(8, 0))),
              QDateTime(QDate(2026, 4, 30), QTime(23, 59, 59, 999)));
    EXPECT_EQ(StartOfTheMonth(QDateTime(QDate(2026, 4, 3), QTime(8, 0))), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
}

} // namespace
