// Exact decimal amounts: the one money type of the system.
// Values, debits, credits, balances and currency quotes are kept as a fixed-point
// number with 8 fraction digits (at least 18 integer digits), so no sum drifts.
// Supported range: |value| < 10^28; a result outside it throws Exception, never wraps.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>

class Decimal
{
public:
    static constexpr int Escala = 8;                 // fraction digits kept
    using Bruto = __int128;                          // value * 10^Escala

    constexpr Decimal() : m_bruto(0) {}
    Decimal(int v);
    Decimal(qint64 v);
    Decimal(long v) : Decimal(qint64(v)) {}          // qsizetype and friends, unambiguous

    // Rounded half away from zero to `casas` places (at most Escala).
    static Decimal FromDouble(double v, int casas = Escala);
    // Strict parse: "1234.56", "-0.1", "+3", "1.234,56" and "1234,56" (pt-BR) are accepted;
    // anything else gives nullopt. More than Escala fraction digits are rounded.
    static std::optional<Decimal> Parse(QStringView texto);
    // Lenient: empty or not a number gives `padrao`.
    static Decimal FromText(QStringView texto, const Decimal& padrao = Decimal());
    // Converts what a QVariant holds (Decimal, integers, double, text); null/invalid give `padrao`.
    static Decimal FromVariant(const QVariant& v, const Decimal& padrao = Decimal());
    static Decimal FromRaw(Bruto bruto);
    // Money range of both engines: what a stored REAL still keeps to the cent (|value| < 2^46).
    static Decimal LimiteMonetario() { return Decimal(qint64(1) << 46); }
    static bool DentroLimiteMonetario(const Decimal& v) { return v.Abs() < LimiteMonetario(); }
    // "70.368.744.177.663,99": the largest amount within the range, for messages.
    static QString TextoLimiteMonetario();

    Bruto Raw() const { return m_bruto; }
    // "1234.56": `casas` fixed places, or -1 for as few as the value needs.
    QString ToString(int casas = -1) const;
    // ToString()'s text written at `destino`, which has room for TamanhoTexto characters, without
    // a string of its own; answers its length.
    static constexpr int TamanhoTexto = 1 + 40 + 1 + Escala;
    int EscreverTexto(char16_t* destino) const;
    // pt-BR "1.234,56" with `casas` fixed places.
    QString ToStringBR(int casas = 2) const;
    double ToDouble() const;
    qint64 ToInt64() const;                          // truncated toward zero
    QVariant ToVariant() const;
    operator QVariant() const { return ToVariant(); }   // so a Decimal goes straight into a QVariantList

    Decimal Round(int casas) const;                  // half away from zero
    Decimal Trunc(int casas) const;                  // toward zero
    Decimal Abs() const;
    int Sign() const;                                // -1, 0, 1
    bool IsZero() const { return m_bruto == 0; }

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o);
    Decimal& operator-=(const Decimal& o);
    Decimal& operator*=(const Decimal& o);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    // Product rounded half away from zero to Escala places.
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    // Quotient rounded half away from zero to `casas` places; throws Exception on zero divisor.
    static Decimal Div(const Decimal& a, const Decimal& b, int casas = Escala);

    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
    {
        return a.m_bruto <=> b.m_bruto;
    }

private:
    Bruto m_bruto;   // no default member initializer: GCC 12 rejects it with the default arguments above
};

Q_DECLARE_METATYPE(Decimal)

size_t qHash(const Decimal& d, size_t seed = 0);
class QDebug;
QDebug operator<<(QDebug dbg, const Decimal& d);               // "Decimal(1234.56)"
std::ostream& operator<<(std::ostream& os, const Decimal& d);  // "1234.56" (test output)

namespace Nutil {
// Rounds half away from zero to `casas` places (amounts: 2).
Decimal RoundValor(const Decimal& valor, int casas = 2);
double RoundValor(double valor, int casas = 2);
} // namespace Nutil
