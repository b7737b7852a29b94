// Exact decimal arithmetic on a scaled __int128; products and quotients go through a
// 256-bit intermediate so that no operand in range can overflow before rounding.
// Supported range: |value| < 10^28 (28 integer digits, 8 fraction digits).
#include "host/core/Decimal.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"

#include <QDebug>
#include <QHashFunctions>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

using U128 = unsigned __int128;
using I128 = __int128;

// `n` must not pass 38, since 10^39 does not fit in 128 bits; zero or a negative `n` gives 1.
constexpr U128 Pot10(int n)
{
    U128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// A raw value counts units of 1/kFator: with 8 places, 1.5 is held as 150000000.
constexpr U128 kFator = Pot10(Decimal::Escala);
constexpr U128 kLimite = Pot10(36);   // |raw| must stay below this

// The value is hi * 2^128 + lo.
struct U256
{
    U128 hi = 0;
    U128 lo = 0;
};

// Schoolbook multiplication on 64-bit halves, so each partial product fits in 128 bits. `meio`
// adds three terms below 2^64 and cannot wrap; its low half goes into `lo` and its carry into
// `hi`.
U256 Multiplicar(U128 a, U128 b)
{
    const U128 m = ~static_cast<std::uint64_t>(0);
    U128 a0 = a & m, a1 = a >> 64, b0 = b & m, b1 = b >> 64;
    U128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    U128 meio = (p00 >> 64) + (p01 & m) + (p10 & m);
    U256 r;
    r.lo = (p00 & m) | (meio << 64);
    r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (meio >> 64);
    return r;
}

// n / d with the remainder; d > 0.
U256 DividirResto(U256 n, U128 d, U128& resto)
{
    U256 q;
    // Native division covers small products; the bit-by-bit loop below is needed only when the
    // upper half is in use.
    if (n.hi == 0) {
        q.lo = n.lo / d;
        resto = n.lo % d;
        return q;
    }
    U128 r = 0;
    // Long division in base 2, from the top bit down. `r` is below `d` before each shift, so the
    // shifted value is below 2d and one subtraction brings it back under `d`.
    for (int i = 255; i >= 0; --i) {
        const U128 bit = i >= 128 ? (n.hi >> (i - 128)) & 1 : (n.lo >> i) & 1;
        // Keeps the bit that the shift pushes out of `r`. When it is set the true remainder
        // exceeds `d`, and the unsigned subtraction wraps to the right result.
        const bool vai = (r >> 127) != 0;
        r = (r << 1) | bit;
        if (vai || r >= d) {
            r -= d;
            if (i >= 128)
                q.hi |= U128(1) << (i - 128);
            else
                q.lo |= U128(1) << i;
        }
    }
    resto = r;
    return q;
}

[[noreturn]] void Estouro()
{
    throw Exception(QStringLiteral("Valor fora do intervalo suportado (até 28 dígitos inteiros)."));
}

// Negates in unsigned arithmetic, so even the lowest __int128, whose signed negation would
// overflow, has a magnitude.
U128 Modulo(I128 v) { return v < 0 ? U128(0) - U128(v) : U128(v); }

// The limit is checked before the cast: 10^36 is far below 2^127, so both signs fit in the signed
// type.
I128 ComSinal(U128 magnitude, bool negativo)
{
    if (magnitude >= kLimite)
        Estouro();
    return negativo ? -I128(magnitude) : I128(magnitude);
}

// Rounds n / d half away from zero, sign applied afterwards.
I128 DividirArredondando(U256 n, U128 d, bool negativo)
{
    U128 resto = 0;
    U256 q = DividirResto(n, d, resto);
    // Must be checked before the low half is used alone, or a huge quotient would pass as a small
    // one.
    if (q.hi != 0)
        Estouro();
    U128 mag = q.lo;
    // Same as 2 * resto >= d, without a doubling that could overflow. For 7 / 2 the remainder is 1
    // and 2 - 1 = 1, so 3 becomes 4; with the sign added later, -3.5 gives -4.
    if (resto >= d - resto)
        ++mag;
    return ComSinal(mag, negativo);
}

// Rounds or truncates a raw value to `casas` places and keeps the scale; negative `casas` reach
// tens, hundreds and so on. For 2.345 at 2 places, raw 234500000 has step 1000000 and remainder
// 500000, so it gives 235000000, which is 2.35. Truncation works on the magnitude and so goes
// toward zero.
I128 ArredondarBruto(I128 bruto, int casas, bool truncar)
{
    if (casas >= Decimal::Escala)
        return bruto;
    const int corte = Decimal::Escala - casas;
    // From 10^37 on, half a step exceeds any value in range, so the result is 0. This also keeps
    // Pot10 within its 128 bits.
    if (corte > 36)
        return 0;
    U128 mag = Modulo(bruto);
    // 64-bit arithmetic while the magnitude and its rounding step fit
    if (corte <= 18 && mag < (U128(1) << 62)) {
        // The magnitude is below 2^62 and the step at most 10^18, so adding one step cannot wrap
        // 64 bits.
        quint64 m = quint64(mag);
        const quint64 passo = quint64(Pot10(corte));
        const quint64 resto = m % passo;
        m -= resto;
        if (!truncar && resto >= passo - resto)
            m += passo;
        return ComSinal(m, bruto < 0);
    }
    const U128 passo = Pot10(corte);
    const U128 resto = mag % passo;
    mag -= resto;
    if (!truncar && resto >= passo - resto)
        mag += passo;
    return ComSinal(mag, bruto < 0);
}

// Digits of a value: its integer digits end at `inteiro + 40` (`inicioInteiro` says where they
// start) and `nFracao` of its 8 fraction digits are kept (`casas` fixed, at most 8, or -1 for as
// few as needed).
struct Digitos
{
    char16_t inteiro[40];
    char16_t fracao[Decimal::Escala];
    int inicioInteiro = 40;
    int nFracao = Decimal::Escala;
    bool negativo = false;

    // `casas` only cuts digits here and does not round, so callers pass a value already rounded to
    // those places. The sign is taken from that rounded value: -0.001 at 2 places arrives as 0 and
    // shows no minus.
    Digitos(I128 bruto, int casas)
    {
        negativo = bruto < 0;
        const U128 mag = Modulo(bruto);
        quint64 fp = 0;
        // Generic so that the same digit loop runs on 64 or 128 bits; the fraction part is below
        // `kFator` and fits in 64 bits either way.
        const auto separar = [&](auto m) {
            using T = decltype(m);
            T ip = m / T(kFator);
            fp = quint64(m % T(kFator));
            // Digits come out last first and fill the array backwards. do-while writes at least
            // one, so 0.5 has "0" as its integer part.
            do {
                inteiro[--inicioInteiro] = char16_t(u'0' + int(ip % 10));
                ip /= 10;
            } while (ip != 0);
        };
        // 64-bit arithmetic while the magnitude fits (every amount below about 184 billion)
        if (mag <= U128(std::numeric_limits<quint64>::max()))
            separar(quint64(mag));
        else
            separar(mag);
        // Writes all the places, zeros included: 0.05 leaves 5000000 in `fp` and becomes
        // "05000000".
        for (int i = Decimal::Escala - 1; i >= 0; --i) {
            fracao[i] = char16_t(u'0' + fp % 10);
            fp /= 10;
        }
        if (casas < 0) {
            while (nFracao > 0 && fracao[nFracao - 1] == u'0')
                --nFracao;
        } else if (casas < Decimal::Escala) {
            nFracao = casas;
        }
    }
    // Both views point into this object and must not outlive it.
    QStringView Inteiro() const { return QStringView(inteiro + inicioInteiro, 40 - inicioInteiro); }
    QStringView Fracao() const { return QStringView(fracao, nFracao); }
};

QString Agrupar(const QString& inteiro, QChar separador)
{
    QString r;
    r.reserve(inteiro.size() + inteiro.size() / 3);
    const qsizetype n = inteiro.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in where the digits left are a multiple of three: "1234567" gets one
        // before "234" and one before "567". The text must come without its sign, or "-123" would
        // become "-.123".
        if (i > 0 && (n - i) % 3 == 0)
            r.append(separador);
        r.append(inteiro[i]);
    }
    return r;
}

// Converters run inside Qt code: they never throw (out of range gives 0).
template <typename T>
T SemExcecao(const Decimal& d)
{
    // The division drops the fraction toward zero, and the range is compared in 128 bits before
    // narrowing to T.
    const Decimal::Bruto i = d.Raw() / Decimal::Bruto(kFator);
    if (i > Decimal::Bruto(std::numeric_limits<T>::max()) || i < Decimal::Bruto(std::numeric_limits<T>::min()))
        return T(0);
    return T(i);
}

struct RegistroMetaTipo
{
    RegistroMetaTipo()
    {
        qRegisterMetaType<Decimal>("Decimal");
        QMetaType::registerConverter<Decimal, QString>([](const Decimal& d) { return d.ToString(); });
        QMetaType::registerConverter<QString, Decimal>([](const QString& s) { return Decimal::FromText(s); });
        QMetaType::registerConverter<Decimal, double>(&Decimal::ToDouble);
        // FromDouble throws for infinities, NaN and values out of range, hence the catch.
        QMetaType::registerConverter<double, Decimal>([](double v) {
            try {
                return Decimal::FromDouble(v);
            } catch (const Exception&) {
                return Decimal();
            }
        });
        QMetaType::registerConverter<Decimal, qlonglong>(&SemExcecao<qlonglong>);
        QMetaType::registerConverter<Decimal, int>(&SemExcecao<int>);
    }
};
// Its constructor registers the type and its converters during static initialisation.
const RegistroMetaTipo registro;

} // namespace

// No range check is needed: even the largest qint64 gives a raw value near 9.2 * 10^26. The cast
// comes before the product, so it is computed in 128 bits.
Decimal::Decimal(int v) : m_bruto(Bruto(v) * Bruto(kFator)) {}
Decimal::Decimal(qint64 v) : m_bruto(Bruto(v) * Bruto(kFator)) {}

// The range check for raw results: rounding, sums, differences and quotients pass through here, so
// a Decimal they return stays below the limit.
Decimal Decimal::FromRaw(Bruto bruto)
{
    if (Modulo(bruto) >= kLimite)
        Estouro();
    Decimal d;
    d.m_bruto = bruto;
    return d;
}

// Going through text rounds what the number shows, not its binary value: 1.005 is stored slightly
// below 1.005, yet gives 1.01 at 2 places. The 'f' format avoids exponents, which Parse refuses,
// so a failed Parse here means out of range. `casas` is clamped to 0..Escala.
Decimal Decimal::FromDouble(double v, int casas)
{
    if (!std::isfinite(v))
        throw Exception(QStringLiteral("Valor numérico inválido."));
    if (v == 0)
        return Decimal();
    // The shortest text that reads back as the same double is the value the user meant.
    const QString texto = QString::number(v, 'f', QLocale::FloatingPointShortest);
    auto d = Parse(texto);
    if (!d)
        Estouro();
    return d->Round(qBound(0, casas, Escala));
}

std::optional<Decimal> Decimal::Parse(QStringView texto)
{
    const QString n = Nutil::NormalizarNumero(texto);
    if (n.isEmpty())
        return std::nullopt;
    QStringView s = n;
    const bool negativo = s.front() == u'-';
    if (negativo)
        s = s.mid(1);
    const qsizetype ponto = s.indexOf(u'.');
    const QStringView inteiro = ponto < 0 ? s : s.left(ponto);
    const QStringView fracao = ponto < 0 ? QStringView() : s.mid(ponto + 1);
    // Leading zeros are already gone, so this counts real digits. With 28 of them plus the 8
    // places, `mag` stays below 10^36 and cannot wrap.
    if (inteiro.size() > 28)
        return std::nullopt;
    U128 mag = 0;
    for (QChar c : inteiro)
        mag = mag * 10 + U128(c.unicode() - u'0');
    // Missing places are filled with zeros: "1.5" runs from 15 to 150000000.
    for (int i = 0; i < Escala; ++i)
        mag = mag * 10 + U128(i < fracao.size() ? fracao[i].unicode() - u'0' : 0);
    // Digits beyond the scale: half away from zero on the first one dropped.
    if (fracao.size() > Escala && fracao[Escala] >= u'5')
        ++mag;
    // Only the rounding just above can reach the limit, as with 28 nines followed by nine decimal
    // nines.
    if (mag >= kLimite)
        return std::nullopt;
    Decimal d;
    d.m_bruto = negativo ? -I128(mag) : I128(mag);
    return d;
}

QString Decimal::TextoLimiteMonetario()
{
    // Raw 1000000 is 0.01, so this shows the amount one cent below the monetary limit.
    return (LimiteMonetario() - FromRaw(Bruto(1000000))).ToStringBR(2);
}

Decimal Decimal::FromText(QStringView texto, const Decimal& padrao)
{
    auto d = Parse(texto);
    return d ? *d : padrao;
}

// `padrao` covers null variants, unreadable texts and types not listed; a double that is not
// finite or out of range throws from FromDouble instead.
Decimal Decimal::FromVariant(const QVariant& v, const Decimal& padrao)
{
    if (!v.isValid() || v.isNull())
        return padrao;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return Decimal(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return Decimal(qint64(v.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned 64-bit values may exceed qint64, so they are scaled directly in 128 bits.
        return FromRaw(Bruto(v.toULongLong()) * Bruto(kFator));
    case QMetaType::Double:
    case QMetaType::Float:
        return FromDouble(v.toDouble());
    case QMetaType::QString:
        return FromText(v.toString(), padrao);
    case QMetaType::QByteArray:
        return FromText(QString::fromUtf8(v.toByteArray()), padrao);
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    return padrao;
}

namespace {

// "-1234.56" from the digits, at `destino`; answers its length.
int Escrever(const Digitos& d, char16_t* destino)
{
    // No terminator is written; the caller uses the length. A value in range needs up to 38
    // characters: sign, 28 digits, point and 8 places.
    char16_t* p = destino;
    if (d.negativo)
        *p++ = u'-';
    p = std::copy(d.inteiro + d.inicioInteiro, d.inteiro + 40, p);
    if (d.nFracao > 0) {
        *p++ = u'.';
        p = std::copy(d.fracao, d.fracao + d.nFracao, p);
    }
    return int(p - destino);
}

} // namespace

QString Decimal::ToString(int casas) const
{
    // Any negative `casas` means the shortest exact text, not rounding to tens as in Round.
    // Otherwise the value is rounded first, since Digitos only cuts.
    const Digitos d(casas >= 0 ? ArredondarBruto(m_bruto, casas, false) : m_bruto, casas);
    char16_t texto[TamanhoTexto];
    QString s(reinterpret_cast<const QChar*>(texto), Escrever(d, texto));
    // Places beyond the scale are plain zeros: 1.5 at 10 places is "1.50000000" plus "00".
    if (casas > Escala)
        s += QString(casas - Escala, u'0');
    return s;
}

int Decimal::EscreverTexto(char16_t* destino) const { return Escrever(Digitos(m_bruto, -1), destino); }

QString Decimal::ToStringBR(int casas) const
{
    const Digitos d(casas >= 0 ? ArredondarBruto(m_bruto, casas, false) : m_bruto, casas);
    // Grouped before the minus is added, as Agrupar counts characters. 1234567.5 at 2 places gives
    // "1.234.567,50".
    QString s = Agrupar(d.Inteiro().toString(), u'.');
    if (d.negativo)
        s.prepend(u'-');
    if (d.nFracao > 0) {
        s += u',';
        s += d.Fracao();
    }
    if (casas > Escala)
        s += QString(casas - Escala, u'0');
    return s;
}

double Decimal::ToDouble() const
{
    // Below 2^53 both operands are exact doubles and IEEE division rounds correctly;
    // beyond, through the text so the double is still the nearest one.
    constexpr I128 kExato = I128(1) << 53;
    // Raw 2^53 is a value of about 90 million.
    if (m_bruto < kExato && m_bruto > -kExato)
        return double(std::int64_t(m_bruto)) / double(kFator);
    return ToString().toDouble();
}

// Drops the fraction toward zero, so -2.9 gives -2. Out of range throws, unlike the converters
// registered above, which give 0.
qint64 Decimal::ToInt64() const
{
    const Bruto i = m_bruto / Bruto(kFator);
    if (i > Bruto(std::numeric_limits<qint64>::max()) || i < Bruto(std::numeric_limits<qint64>::min()))
        Estouro();
    return qint64(i);
}

QVariant Decimal::ToVariant() const { return QVariant::fromValue(*this); }

// Rounding up may reach the limit, as from 28 nines with a fraction, and then throws; Trunc never
// grows the magnitude.
Decimal Decimal::Round(int casas) const { return FromRaw(ArredondarBruto(m_bruto, casas, false)); }
Decimal Decimal::Trunc(int casas) const { return FromRaw(ArredondarBruto(m_bruto, casas, true)); }
Decimal Decimal::Abs() const { return FromRaw(m_bruto < 0 ? -m_bruto : m_bruto); }
int Decimal::Sign() const { return m_bruto < 0 ? -1 : (m_bruto > 0 ? 1 : 0); }

Decimal Decimal::operator-() const { return FromRaw(-m_bruto); }

// FromRaw checks the result before the assignment, so on overflow the exception leaves this value
// unchanged.
Decimal& Decimal::operator+=(const Decimal& o)
{
    *this = FromRaw(m_bruto + o.m_bruto);   // both below 10^36: the sum cannot wrap
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& o)
{
    *this = FromRaw(m_bruto - o.m_bruto);
    return *this;
}

// Both raw values carry the scale, so the product carries it twice and is divided by `kFator`
// once. For 1.5 * 0.1, 150000000 * 10000000 / 10^8 = 15000000, which is 0.15.
Decimal& Decimal::operator*=(const Decimal& o)
{
    const bool negativo = (m_bruto < 0) != (o.m_bruto < 0);
    m_bruto = DividirArredondando(Multiplicar(Modulo(m_bruto), Modulo(o.m_bruto)), kFator, negativo);
    return *this;
}

Decimal Decimal::Div(const Decimal& a, const Decimal& b, int casas)
{
    if (b.m_bruto == 0)
        throw Exception(QStringLiteral("Divisão por zero."));
    casas = qBound(0, casas, Escala);
    // a/b = A/B; at `casas` places: round(A * 10^casas / B), then rescale.
    const bool negativo = (a.m_bruto < 0) != (b.m_bruto < 0);
    // The scales of the two raw values cancel out. 10 / 3 at 2 places is 10^9 * 100 / (3 * 10^8),
    // rounded to 333; times the step 10^6 it becomes 333000000, which is 3.33.
    const I128 q = DividirArredondando(Multiplicar(Modulo(a.m_bruto), Pot10(casas)), Modulo(b.m_bruto), negativo);
    const U128 passo = Pot10(Escala - casas);
    // Checked before the product below, which could overflow __int128 for a large quotient.
    if (Modulo(q) >= kLimite / passo)
        Estouro();
    return FromRaw(q * I128(passo));
}

// A value has a single raw form, so "1.5" and "1.50" hash alike. Both halves of the 128 bits take
// part.
size_t qHash(const Decimal& d, size_t seed)
{
    const U128 u = U128(d.Raw());
    return qHashMulti(seed, quint64(u >> 64), quint64(u));
}

QDebug operator<<(QDebug dbg, const Decimal& d)
{
    QDebugStateSaver salvar(dbg);
    // Passed as a C string because QDebug would put quotes around a QString.
    dbg.nospace() << "Decimal(" << d.ToString().toUtf8().constData() << ')';
    return dbg;
}

std::ostream& operator<<(std::ostream& os, const Decimal& d) { return os << d.ToString().toStdString(); }

namespace Nutil {

Decimal RoundValor(const Decimal& valor, int casas) { return valor.Round(casas); }

double RoundValor(double valor, int casas)
{
    // Beyond 10^27 a double has no fraction digits left to round.
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e27)
        return valor;
    // The 10^27 bound above keeps the value within the Decimal range, so FromDouble does not throw
    // here. It clamps `casas`, so negative places round to a whole number.
    return Decimal::FromDouble(valor, casas).ToDouble();
}

} // namespace Nutil
