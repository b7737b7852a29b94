// Decimal: parsing, formatting, rounding, exact products and quotients, range limits.
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks Decimal through text: case tables hold literals, D parses them, and each result is
// compared with another parsed literal, a formatted string or an expected exception. Parse,
// ToString and equality therefore carry the later arithmetic tests, so a failure in the parsing
// tests should be looked at first. D reports a literal that does not parse as a test failure and
// goes on with zero, which lets the rest of the table run. The last test leaves numbers aside and
// checks the exception classes, their extra fields and the mapping of database errors to codes.
Decimal D(const char* texto)
{
    auto d = Decimal::Parse(QString::fromUtf8(texto));
    if (!d)
        ADD_FAILURE() << "texto de teste inválido: " << texto;
    return d.value_or(Decimal());
}

TEST(Decimal, ParseAccepts)
{
    // A comma is the decimal separator when present, and the points before it only group. Without
    // a comma a single point is decimal, as in 1234.56, while repeated points group, so 1.234.567
    // is 1234567. Rounding looks at the ninth digit alone: 0.123456784999 has a 4 there and stays
    // 0.12345678, with no carry coming from the 999 behind it.
    struct Caso { const char* texto; const char* esperado; } casos[] = {
        {"1234.56", "1234.56"},
        {"-0.1", "-0.1"},
        {"+3", "3"},
        {"1.234,56", "1234.56"},
        {"1234,56", "1234.56"},
        {" 12 ", "12"},
        {"1.234.567", "1234567"},
        {"-1.234.567,8", "-1234567.8"},
        {",5", "0.5"},
        {".25", "0.25"},
        {"0000012", "12"},
        {"-0", "0"},
        {"0,123456785", "0.12345679"},      // ninth digit rounds half away from zero
        {"-0,000000005", "-0.00000001"},
        {"0.123456784999", "0.12345678"},
        {"999999999999999999.99999999", "999999999999999999.99999999"},
        {"9999999999999999999999999999.99999999", "9999999999999999999999999999.99999999"},
    };
    for (const auto& c : casos) {
        auto d = Decimal::Parse(QString::fromUtf8(c.texto));
        // The assertion must stop the test here, because the next line dereferences the optional
        // and that is undefined when it is empty.
        ASSERT_TRUE(d.has_value()) << c.texto;
        EXPECT_EQ(d->ToString(), QString::fromUtf8(c.esperado)) << c.texto;
    }
}

TEST(Decimal, ParseRefuses)
{
    // Grouping is checked strictly: after the first point each group needs three digits, so
    // 12.34,56 and 1.2345,6 are refused instead of being read as some nearby number. A comma
    // followed by a point is refused as well, and so are exponents, inner blanks and a sign or
    // separator without digits.
    const char* casos[] = {
        "", "  ", "abc", "1,234.56", "1.23.4", "12,34,5", "12.34,56", "1.2345,6", "1e5", "--1", "+-1",
        "1 2", "-", ".", ",", "R$ 1,00", "0x10",
        "10000000000000000000000000000",      // 29 integer digits
        "9999999999999999999999999999.999999995",  // rounds beyond the range
    };
    for (const char* t : casos)
        EXPECT_FALSE(Decimal::Parse(QString::fromUtf8(t)).has_value()) << t;
    // FromText returns the caller's fallback for text that does not parse, and empty text counts
    // as such.
    EXPECT_EQ(Decimal::FromText(u"x", Decimal(7)), Decimal(7));
    EXPECT_EQ(Decimal::FromText(u"", Decimal(7)), Decimal(7));
}

TEST(Decimal, TextFormsRoundTrip)
{
    // None of these values has more than eight decimal places, so writing them with eight loses
    // nothing. Parse returns an optional, so a form it refuses compares unequal to d and fails
    // here too.
    const char* valores[] = {"0", "0.01", "-0.01", "1234567.89", "-999999999999999999.99",
                             "0.00000001", "5.12345678", "-100", "123456789012345678.91"};
    for (const char* t : valores) {
        const Decimal d = D(t);
        EXPECT_EQ(Decimal::Parse(d.ToString()), d) << t;
        EXPECT_EQ(Decimal::Parse(d.ToStringBR(-1)), d) << t;
        EXPECT_EQ(Decimal::Parse(d.ToStringBR(8)), d) << t;
    }
}

TEST(Decimal, Formats)
{
    // A casas of -1 writes the shortest form without trailing zeros, and a count above eight pads
    // with zeros, as 1.5 with ten places shows. The sign is settled after rounding: -0.005 becomes
    // -0.01, but -0.001 becomes plain 0.00. One raw unit is 0.00000001, which puts 2^64 units at
    // 184467440737.09551616.
    struct Caso { const char* valor; int casas; const char* ponto; const char* br; } casos[] = {
        {"1234567.891", 2, "1234567.89", "1.234.567,89"},
        {"-1234.5", 2, "-1234.50", "-1.234,50"},
        {"0", 2, "0.00", "0,00"},
        {"-0.001", 2, "0.00", "0,00"},         // no "-0,00"
        {"-0.005", 2, "-0.01", "-0,01"},
        {"999.5", 0, "1000", "1.000"},
        {"123", -1, "123", "123"},
        {"0.10", -1, "0.1", "0,1"},
        {"-7.25", -1, "-7.25", "-7,25"},
        {"1.5", 10, "1.5000000000", "1,5000000000"},
        {"100000", 1, "100000.0", "100.000,0"},
        // both sides of 2^64 raw units
        {"184467440737.09551615", -1, "184467440737.09551615", "184.467.440.737,09551615"},
        {"-184467440737.09551616", 2, "-184467440737.10", "-184.467.440.737,10"},
        {"184467440737.09551617", 8, "184467440737.09551617", "184.467.440.737,09551617"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(D(c.valor).ToString(c.casas), QString::fromUtf8(c.ponto)) << c.valor;
        EXPECT_EQ(D(c.valor).ToStringBR(c.casas), QString::fromUtf8(c.br)) << c.valor;
        // EscreverTexto takes no number of places and writes the shortest form, so it can only be
        // compared with the -1 cases. Its return value bounds the view, which keeps the unwritten
        // rest of the buffer out of the comparison.
        if (c.casas == -1) {
            char16_t texto[Decimal::TamanhoTexto];
            EXPECT_EQ(QStringView(texto, D(c.valor).EscreverTexto(texto)), QString::fromUtf8(c.ponto)) << c.valor;
        }
    }
}

TEST(Decimal, RoundAndTrunc)
{
    // Round takes halves away from zero on both sides, so 14.5 gives 15 and -14.5 gives -15, while
    // Trunc cuts toward zero. A negative casas works to the left of the decimal point: 15 with -1
    // goes to tens, 20 rounded and 10 cut.
    struct Caso { const char* valor; int casas; const char* arred; const char* trunc; } casos[] = {
        {"2.675", 2, "2.68", "2.67"},
        {"2.665", 2, "2.67", "2.66"},
        {"-2.675", 2, "-2.68", "-2.67"},
        {"0.005", 2, "0.01", "0"},
        {"-0.005", 2, "-0.01", "0"},
        {"0.00499999", 2, "0", "0"},
        {"-0.00499999", 2, "0", "0"},
        {"1.2345", 3, "1.235", "1.234"},
        {"14.5", 0, "15", "14"},
        {"-14.5", 0, "-15", "-14"},
        {"15", -1, "20", "10"},
        {"1.23456789", 8, "1.23456789", "1.23456789"},
        {"999999999999999999.995", 2, "1000000000000000000", "999999999999999999.99"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(D(c.valor).Round(c.casas), D(c.arred)) << c.valor << " " << c.casas;
        EXPECT_EQ(D(c.valor).Trunc(c.casas), D(c.trunc)) << c.valor << " " << c.casas;
        // RoundValor on a Decimal has to agree with Round, including for zero and negative places.
        EXPECT_EQ(Nutil::RoundValor(D(c.valor), c.casas), D(c.arred)) << c.valor;
    }
}

TEST(Decimal, Arithmetic)
{
    EXPECT_EQ(D("999999999999999999.99") + D("0.01"), D("1000000000000000000"));
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ(D("-5.25") - D("4.75"), D("-10"));
    EXPECT_EQ(-D("3.5"), D("-3.5"));
    EXPECT_EQ(D("-3.5").Abs(), D("3.5"));
    EXPECT_EQ(D("-3.5").Sign(), -1);
    EXPECT_EQ(Decimal().Sign(), 0);
    EXPECT_LT(D("-0.01"), D("0"));
    EXPECT_GT(D("1000000000000000000"), D("999999999999999999.99999999"));
    EXPECT_EQ(Decimal(7), D("7"));
    EXPECT_EQ(Decimal(qsizetype(12)), D("12"));
    // This value is close to the lower end of qint64, about -9.22e18, and must pass through
    // without going by way of a double, which could not hold every integer of that size.
    EXPECT_EQ(Decimal(qint64(-9000000000000000000LL)).ToString(), "-9000000000000000000");
    // ToInt64 drops the fraction toward zero; rounding or flooring would give -13.
    EXPECT_EQ(D("-12.99").ToInt64(), -12);
    // ToDouble gives the double nearest to the exact value, on both sides of 2^53 raw units.
    struct CasoDouble { const char* texto; double esperado; } duplos[] = {
        {"1234.56", 1234.56}, {"-0.1", -0.1}, {"0.00000001", 1e-8}, {"90071992.54740991", 90071992.54740991},
        {"123456789012345678.91", 123456789012345678.91}, {"-999999999999999999.99", -999999999999999999.99},
    };
    // The comparison is exact on purpose: a result off by one last binary digit must fail.
    for (const auto& c : duplos)
        EXPECT_EQ(D(c.texto).ToDouble(), c.esperado) << c.texto;

    // A million cents add up exactly.
    Decimal soma;
    // 0.01 has no finite binary form, so a double would drift over this loop. Here each step adds
    // 1,000,000 raw units, and a million steps give 10^12, which is exactly 10000.
    const Decimal centavo = D("0.01");
    for (int i = 0; i < 1000000; ++i)
        soma += centavo;
    EXPECT_EQ(soma, D("10000"));
}

TEST(Decimal, ProductsAreExactBeforeRounding)
{
    // The full product is formed first and rounded once to eight places: 0.00000001 * 0.5 is half
    // a unit and goes up to 0.00000001, while 0.49999999 of a unit goes to 0. In the
    // 99999999.99999999 case the raw operands multiply to about 10^42, more than 128 bits can
    // hold, so the intermediate needs a wider form even though the result fits.
    struct Caso { const char* a; const char* b; const char* produto; const char* dois; } casos[] = {
        // 18-digit amount times an 8-digit quote
        {"123456789012345678.91", "5.12345678", "632525522702331972.31514251", "632525522702331972.32"},
        {"-123456789012345678.91", "5.12345678", "-632525522702331972.31514251", "-632525522702331972.32"},
        {"987654321098765432.10", "0.00012345", "121925925939642.59259275", "121925925939642.59"},
        {"999999999999999999.99", "99999999.99999999", "99999999999999989999000000", "99999999999999989999000000"},
        {"0.00000001", "0.5", "0.00000001", "0"},       // half of the last place rounds away
        {"-0.00000001", "0.5", "-0.00000001", "0"},
        {"0.00000001", "0.49999999", "0", "0"},
        {"2", "-3.5", "-7", "-7"},
        {"0", "123.45", "0", "0"},
    };
    for (const auto& c : casos) {
        const Decimal p = D(c.a) * D(c.b);
        EXPECT_EQ(p, D(c.produto)) << c.a << " * " << c.b;
        // Without a number of places RoundValor uses two, which takes 632525522702331972.31514251
        // to 632525522702331972.32.
        EXPECT_EQ(Nutil::RoundValor(p), D(c.dois)) << c.a << " * " << c.b;
        // Swapping the operands must not change the rounded result.
        EXPECT_EQ(D(c.b) * D(c.a), p);
    }
}

TEST(Decimal, DivisionRounds)
{
    // The quotient is rounded once at the requested place, halves away from zero: 1/8 is 0.125 and
    // gives 0.13, and 7/2 with no places gives 4. The sign comes from both operands and does not
    // affect the size of the result. Dividing the largest 28-digit integer by itself checks that
    // scaling the dividend up does not overflow.
    struct Caso { const char* a; const char* b; int casas; const char* q; } casos[] = {
        {"10", "3", 2, "3.33"},
        {"2", "3", 2, "0.67"},
        {"-2", "3", 2, "-0.67"},
        {"2", "-3", 2, "-0.67"},
        {"-2", "-3", 2, "0.67"},
        {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.13"},
        {"1", "3", 8, "0.33333333"},
        {"2", "3", 8, "0.66666667"},
        {"7", "2", 0, "4"},
        {"123456789012345678.91", "5.12345678", 8, "24096385372913339.75300949"},
        {"9999999999999999999999999999", "9999999999999999999999999999", 8, "1"},
        {"0.00000001", "9999999999999999999999999999", 8, "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Decimal::Div(D(c.a), D(c.b), c.casas), D(c.q)) << c.a << " / " << c.b;
    // A zero divisor throws here; Nutil::Dividir is the variant that answers zero instead.
    EXPECT_THROW(Decimal::Div(D("1"), Decimal(), 2), Exception);
}

TEST(Decimal, OverflowIsRefused)
{
    // The largest value has 28 integer digits and eight decimals, or 10^36 - 1 raw units, and the
    // range is symmetric, so -maximo is still valid.
    const Decimal maximo = D("9999999999999999999999999999.99999999");
    EXPECT_THROW(maximo + D("0.00000001"), Exception);
    EXPECT_THROW(-maximo - D("0.00000001"), Exception);
    // 10^20 * 10^8 is 10^28, the first integer with 29 digits.
    EXPECT_THROW(D("100000000000000000000") * D("100000000"), Exception);
    EXPECT_THROW(Decimal::Div(maximo, D("0.1"), 2), Exception);
    // Rounding can leave the range as well: all the nines carry over into 10^28.
    EXPECT_THROW(maximo.Round(0), Exception);
    EXPECT_THROW(Decimal::FromDouble(1e30), Exception);
    EXPECT_THROW(Decimal::FromDouble(std::nan("")), Exception);
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::infinity()), Exception);
    // 10^19 is a valid Decimal but is above the qint64 limit of about 9.22e18, so the conversion
    // throws rather than wrapping.
    EXPECT_THROW(D("10000000000000000000").ToInt64(), Exception);
    // 2^126 is about 8.5e37. It fits the raw integer type but lies outside the 36-digit range, so
    // FromRaw has to check the value itself.
    EXPECT_THROW(Decimal::FromRaw(-(Decimal::Bruto(1) << 126)), Exception);
    // The raw product before rescaling is about 10^44, yet the result is in range; only the final
    // value may decide about refusal.
    EXPECT_NO_THROW(maximo * Decimal(1));
}

TEST(Decimal, FromDoubleUsesTheDecimalText)
{
    // 2.675 is stored in binary slightly below its text, so rounding the stored value would give
    // 2.67. Going through the short decimal text sees a real half and gives 2.68; 1.005 behaves
    // alike. The noise in 0.1 + 0.2 lies far beyond the eighth place and disappears.
    struct Caso { double v; int casas; const char* esperado; } casos[] = {
        {2.675, 2, "2.68"}, {1.005, 2, "1.01"}, {-0.125, 2, "-0.13"}, {1.115, 2, "1.12"},
        {0.285, 2, "0.29"}, {0.1 + 0.2, 8, "0.3"}, {-2.5, 0, "-3"}, {1e-12, 8, "0"},
        {123456789.12345678, 8, "123456789.12345678"}, {1e20, 2, "100000000000000000000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Decimal::FromDouble(c.v, c.casas), D(c.esperado)) << c.v;
}

TEST(Decimal, RoundValorDouble)
{
    // The double overload follows the same half-away rule and must return the double nearest to
    // the decimal result. 1e300 is beyond Decimal's range, where FromDouble throws, but here it
    // comes back unchanged.
    struct Caso { double v; int casas; double esperado; } casos[] = {
        {2.675, 2, 2.68}, {1.005, 2, 1.01}, {-0.125, 2, -0.13}, {-1.005, 2, -1.01}, {0.285, 2, 0.29},
        {1.115, 2, 1.12}, {2.5, 0, 3}, {-2.5, 0, -3}, {0.1 + 0.2, 2, 0.3}, {1234.5678, 3, 1234.568},
        {1e300, 2, 1e300}, {0, 2, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nutil::RoundValor(c.v, c.casas), c.esperado) << c.v;
    // NaN passes through and needs isnan, since it does not compare equal even to itself.
    EXPECT_TRUE(std::isnan(Nutil::RoundValor(std::nan(""))));
}

TEST(Decimal, Variants)
{
    const Decimal d = D("1234.56");
    const QVariant v = d.ToVariant();
    // The variant holds a Decimal itself, not a double or a string, so no digits are lost while it
    // is carried around.
    EXPECT_EQ(v.metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(v.toString(), "1234.56");
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234.56);
    EXPECT_EQ(v, D("1234.56").ToVariant());
    EXPECT_NE(v, D("1234.57").ToVariant());
    // These conversions rely on converters between Decimal and the Qt types. Text follows the same
    // separator rules as Parse, and a double goes by its short decimal text.
    EXPECT_EQ(QVariant(QStringLiteral("1.234,56")).value<Decimal>(), d);
    EXPECT_EQ(QVariant(2.675).value<Decimal>(), D("2.675"));
    EXPECT_EQ(D("-12.9").ToVariant().toInt(), -12);
    // 99999999999 does not fit in 32 bits, so toInt answers 0 while toLongLong below still has the
    // value.
    EXPECT_EQ(D("99999999999").ToVariant().toInt(), 0);        // converters never throw
    EXPECT_EQ(D("99999999999").ToVariant().toLongLong(), 99999999999LL);
    EXPECT_EQ(QVariant(1e300).value<Decimal>(), Decimal());
    EXPECT_EQ(QVariant::compare(D("1").ToVariant(), D("2").ToVariant()), QPartialOrdering::Less);

    // The fallback is -1 so that it cannot be mistaken for a converted zero: a null int must give
    // -1, not 0. The qulonglong case is above the qint64 maximum and would turn negative if it
    // were read as signed.
    struct Caso { QVariant v; const char* esperado; } casos[] = {
        {QVariant(), "-1"},
        {QVariant(QMetaType::fromType<int>()), "-1"},
        {QVariant(QString()), "-1"},
        {QVariant(QStringLiteral("abc")), "-1"},
        {QVariant(3), "3"},
        {QVariant(qlonglong(-9000000000000000000LL)), "-9000000000000000000"},
        {QVariant(qulonglong(18000000000000000000ULL)), "18000000000000000000"},
        {QVariant(2.675), "2.675"},
        {QVariant(true), "1"},
        {QVariant(QStringLiteral("-0,5")), "-0.5"},
        {QVariant(QByteArray("12.5")), "12.5"},
        {d.ToVariant(), "1234.56"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Decimal::FromVariant(c.v, Decimal(-1)), D(c.esperado)) << c.v.toString().toStdString();
}

TEST(Decimal, Hash)
{
    // Both texts parse to the same value, and equal values must hash alike or lookups in a QHash
    // would miss them. The next line checks that the sign takes part in the hash.
    EXPECT_EQ(qHash(D("1.5")), qHash(D("1.50")));
    EXPECT_NE(qHash(D("1.5")), qHash(D("-1.5")));
}

} // namespace

TEST(Excecoes, KindsAndMessages)
{
    try {
        // Catching by reference to the base keeps the whole EnField, so the cast below can reach
        // Campo; catching by value would slice it off.
        throw EnField(QStringLiteral("CONTACTB"), QStringLiteral("Conta não informada"));
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Conta não informada"));
        EXPECT_STREQ(e.what(), "Conta não informada");
        EXPECT_EQ(dynamic_cast<const EnField&>(e).Campo(), "CONTACTB");
    }
    EXPECT_THROW(Abort(), EAbort);

    // The expected codes are written as plain numbers so that reordering the enum or changing the
    // mapping makes this test fail.
    struct Caso { TipoErroBanco tipo; int esperado; } casos[] = {
        {TipoErroBanco::Outro, 0}, {TipoErroBanco::ChavePrimaria, 1}, {TipoErroBanco::ChaveEstrangeira, 2},
        {TipoErroBanco::NaoEncontrado, 3}, {TipoErroBanco::Unico, 4},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nutilexception::ErroBanco(EDatabaseError(QStringLiteral("x"), c.tipo, QStringLiteral("T"))),
                  c.esperado);
    // An exception that is not an EDatabaseError also gives 0, the same code as Outro, so 0 alone
    // does not tell the two apart.
    EXPECT_EQ(Nutilexception::ErroBanco(Exception(QStringLiteral("x"))), 0);
    EXPECT_EQ(Nutilexception::ErroBanco(std::runtime_error("x")), 0);
    // The arguments are message, kind, table, constraint and native code, and the last two may be
    // left out, as in the loop above. Several are plain strings, so the checks below would catch a
    // swapped pair.
    const EDatabaseError e(QStringLiteral("m"), TipoErroBanco::Unico, QStringLiteral("LCTOCTB"),
                           QStringLiteral("UK_X"), QStringLiteral("23505"));
    EXPECT_EQ(e.Tabela(), "LCTOCTB");
    EXPECT_EQ(e.Restricao(), "UK_X");
    EXPECT_EQ(e.CodigoNativo(), "23505");
    const EnLinkDM l(QStringLiteral("TVornDMPlanoEspec"), QStringLiteral("m"), QStringLiteral("s"));
    EXPECT_EQ(l.ClasseCadastro(), "TVornDMPlanoEspec");
    EXPECT_EQ(l.Sugestao(), "s");
    EXPECT_EQ(EnParam(QStringLiteral("pData"), QStringLiteral("m")).Parametro(), "pData");
}
