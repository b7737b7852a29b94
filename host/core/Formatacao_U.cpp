// Number and date masks and printf-like formatting in pt-BR. Numbers are formatted from
// their decimal digits (never from the binary value), so rounding is what the user reads.
#include "host/core/Formatacao_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"

#include <QTime>
#include <cmath>

namespace {

// ---- numbers --------------------------------------------------------------------------

// A number as decimal digits: magnitude integer part (no leading zeros, "" for 0) and fraction.
struct Digitos
{
    bool negativo = false;
    QString inteiro;
    QString fracao;

    // An empty integer part and an empty fraction count as zero too, since DeTexto strips leading
    // zeros and leaves "" for 0.
    bool Zero() const
    {
        for (QChar c : inteiro + fracao)
            if (c != u'0')
                return false;
        return true;
    }
};

// Splits text that is already canonical and checks nothing: "-12.50" gives negativo, "12" and
// "50", and "0.5" gives "" and "5". Callers must pass plain digits with "." as the point, without
// exponent or grouping.
Digitos DeTexto(const QString& canonico)   // "[-]int[.frac]"
{
    Digitos d;
    QStringView s = canonico;
    if (!s.isEmpty() && s.front() == u'-') {
        d.negativo = true;
        s = s.mid(1);
    }
    const qsizetype p = s.indexOf(u'.');
    d.inteiro = (p < 0 ? s : s.left(p)).toString();
    if (p >= 0)
        d.fracao = s.mid(p + 1).toString();
    while (!d.inteiro.isEmpty() && d.inteiro.front() == u'0')
        d.inteiro.remove(0, 1);
    return d;
}

// Half away from zero to `casas` fraction digits (the fraction comes out exactly that long).
Digitos Arredondar(Digitos d, int casas)
{
    if (d.fracao.size() <= casas) {
        d.fracao = d.fracao.leftJustified(casas, u'0');
        return d;
    }
    // The first dropped digit alone decides. The digits are a magnitude without sign, so rounding
    // up here moves away from zero for negative values too.
    const bool sobe = d.fracao[casas] >= u'5';
    // Integer and fraction digits are joined so that a carry can cross the point. 9.995 to 2
    // places: "999" rounds up, the nines become "000", a "1" is put in front, and "1000" splits
    // into "10" and "00".
    QString todos = d.inteiro + d.fracao.left(casas);
    if (sobe) {
        qsizetype i = todos.size() - 1;
        for (; i >= 0 && todos[i] == u'9'; --i)
            todos[i] = u'0';
        if (i >= 0)
            todos[i] = QChar(todos[i].unicode() + 1);
        else
            todos.prepend(u'1');
    }
    // Split from the right, because a carry may have made the text one digit longer.
    d.inteiro = todos.left(todos.size() - casas);
    d.fracao = todos.right(casas);
    while (!d.inteiro.isEmpty() && d.inteiro.front() == u'0')
        d.inteiro.remove(0, 1);
    return d;
}

// One piece of a parsed section, in mask order; texto is filled for Literal only.
struct Item
{
    enum Tipo { Literal, Zero, Opcional, Ponto } tipo;
    QString texto;
};

struct Secao
{
    QList<Item> itens;
    bool milhar = false;
    int inteiros = 0;        // placeholders before the point
    int minInteiros = 0;     // from the first "0" on
    int fracoes = 0;         // placeholders after the point
    int minFracoes = 0;      // up to the last "0"
    // Stays false for a section of pure text, which then gets no automatic minus sign in
    // FormatarDigitos.
    bool temDigitos = false;
};

// Cuts the mask at each ";" outside quotes. The quotes stay in the pieces because AnalisarSecao
// still needs them to recognise literals. The list has at least one element, even for an empty
// mask.
QStringList SepararSecoes(const QString& mascara)
{
    QStringList r{QString()};
    QChar aspas;
    for (QChar c : mascara) {
        // A null aspas means outside quotes. Inside, only the same quote character closes, so the
        // other kind is ordinary text.
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspas = c;
        } else if (c == u';') {
            r.append(QString());
            continue;
        }
        r.back().append(c);
    }
    return r;
}

// Turns a section into items plus the counts that Montar needs to align digits. "#,##0.00" gives
// milhar, inteiros 4, minInteiros 1, fracoes 2 and minFracoes 2.
Secao AnalisarSecao(const QString& texto)
{
    Secao s;
    bool depoisDoPonto = false;
    int primeiroZero = -1;
    auto literal = [&s](QStringView t) {
        if (!s.itens.isEmpty() && s.itens.back().tipo == Item::Literal)
            s.itens.back().texto += t;
        else
            s.itens.append({Item::Literal, t.toString()});
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = texto.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal.
            const qsizetype ate = fim < 0 ? texto.size() : fim;
            literal(QStringView(texto).mid(i + 1, ate - i - 1));
            i = ate;
        } else if (c == u'0' || c == u'#') {
            s.temDigitos = true;
            s.itens.append({c == u'0' ? Item::Zero : Item::Opcional, QString()});
            if (depoisDoPonto) {
                ++s.fracoes;
                // Overwritten at each "0", so it ends at the position of the last one: "0.0#"
                // keeps at least 1 fraction digit and shows up to 2.
                if (c == u'0')
                    s.minFracoes = s.fracoes;
            } else {
                // Read before the increment below, so it is the zero-based position of the first
                // "0" among the integer placeholders.
                if (c == u'0' && primeiroZero < 0)
                    primeiroZero = s.inteiros;
                ++s.inteiros;
            }
        } else if (c == u'.' && !depoisDoPonto) {
            depoisDoPonto = true;
            s.itens.append({Item::Ponto, QString()});
        } else if (c == u'.') {
            // a second point is ignored
        } else if (c == u',') {
            // The comma sets a flag for the whole section and leaves no item; its position in the
            // mask does not matter.
            s.milhar = true;
        } else {
            literal(QStringView(&c, 1));
        }
    }
    // Placeholders after the first "0" count as required even when written "#": "#0#" gives 3 - 1
    // = 2 digits at least.
    s.minInteiros = primeiroZero < 0 ? 0 : s.inteiros - primeiroZero;
    return s;
}

// Expects d already rounded to s.fracoes places by Arredondar, since fraction digits beyond the
// placeholders would simply not be written.
QString Montar(const Secao& s, const Digitos& d, bool sinal)
{
    QString inteiro = d.inteiro.rightJustified(s.minInteiros, u'0');
    QString fracao = d.fracao;
    // Drops trailing zeros that only "#" placeholders would show: 1.50 in "0.0#" becomes "1,5".
    while (fracao.size() > s.minFracoes && fracao.back() == u'0')
        fracao.chop(1);

    QString r;
    if (sinal)
        r.append(u'-');
    const qsizetype n = inteiro.size();
    // Writes one integer digit, then a "." if the number of digits still to come is a multiple of
    // three. Grouping thus depends on the digits and not on where the mask has its comma.
    auto digito = [&](qsizetype i) {
        r.append(inteiro[i]);
        const qsizetype resto = n - 1 - i;
        if (s.milhar && resto > 0 && resto % 3 == 0)
            r.append(u'.');
    };
    int k = 0, kf = 0;
    bool inteiroEscrito = false;
    for (const Item& it : s.itens) {
        switch (it.tipo) {
        case Item::Literal:
            r.append(it.texto);
            break;
        case Item::Zero:
        case Item::Opcional:
            // Until all integer placeholders are used up the item belongs to the integer part;
            // after that it takes a fraction digit.
            if (k < s.inteiros) {
                // Right-aligned; the first placeholder takes every extra digit.
                const qsizetype j = k - (s.inteiros - n);
                // For 1234567 in "#,##0" there are 4 placeholders and 7 digits, so the first has j
                // = 3 and writes "1.234."; the other three write 5, 6 and 7. For 12, j is negative
                // at the first two placeholders and they write nothing.
                if (k == 0)
                    for (qsizetype i = 0; i <= j && i < n; ++i)
                        digito(i);
                else if (j >= 0)
                    digito(j);
                ++k;
                inteiroEscrito = true;
            } else {
                if (kf < fracao.size())
                    r.append(fracao[kf]);
                ++kf;
            }
            break;
        case Item::Ponto:
            // A mask such as ".00" has no integer placeholder, so the integer digits are written
            // here: 12.5 gives "12,50".
            if (!inteiroEscrito)
                for (qsizetype i = 0; i < n; ++i)
                    digito(i);
            inteiroEscrito = true;
            // When the optional fraction was trimmed away the comma goes too: 5 in "0.##" is "5".
            if (!fracao.isEmpty())
                r.append(u',');
            break;
        }
    }
    return r;
}

// Picks the section, rounds and assembles. For -1234.5 in "#,##0.00;(#,##0.00)" the negative
// section applies, the digits become "1234" and "50", and the result is "(1.234,50)". An empty
// second or third section counts as absent.
QString FormatarDigitos(const QString& mascara, const Digitos& valor)
{
    const QStringList textos = SepararSecoes(mascara);
    const Secao positiva = AnalisarSecao(textos[0]);
    std::optional<Secao> negativa, zero;
    if (textos.size() > 1 && !textos[1].isEmpty())
        negativa = AnalisarSecao(textos[1]);
    if (textos.size() > 2 && !textos[2].isEmpty())
        zero = AnalisarSecao(textos[2]);

    const Secao* secao = valor.negativo && negativa ? &*negativa : &positiva;
    Digitos d = Arredondar(valor, secao->fracoes);
    // Zero is tested after rounding, so -0.004 in "0.00" prints "0,00" without a sign.
    if (d.Zero()) {
        secao = zero ? &*zero : &positiva;
        // Starts again from empty digits because the zero section may have another number of
        // fraction places than the one used for rounding.
        d = Arredondar(Digitos{}, secao->fracoes);
        return Montar(*secao, d, false);
    }
    // The minus is added only when a negative value falls back to the positive section; a negative
    // section of its own must show the sign itself.
    return Montar(*secao, d, d.negativo && secao == &positiva && secao->temDigitos);
}

// The shortest digits that read back as the same double, so 1.005 rounds to 1.01 at two places
// although its binary value lies slightly below. The 'f' form avoids an exponent, which DeTexto
// cannot read.
QString TextoDouble(double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); }

QString NaoFinito(double v) { return std::isnan(v) ? QStringLiteral("NAN") : (v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF")); }

// ---- dates ----------------------------------------------------------------------------

const char16_t* const kDias[] = {u"domingo",     u"segunda-feira", u"terça-feira", u"quarta-feira",
                                 u"quinta-feira", u"sexta-feira",  u"sábado"};
const char16_t* const kDiasCurtos[] = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};
const char16_t* const kMesesCurtos[] = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                        u"jul", u"ago", u"set", u"out", u"nov", u"dez"};

QString Dois(int v) { return QString::number(v).rightJustified(2, u'0'); }

bool ComecaCom(const QString& s, qsizetype i, const char* token)
{
    return QStringView(s).mid(i).startsWith(QLatin1String(token), Qt::CaseInsensitive);
}

QString DiaDaSemana(const QDate& d, bool curto)
{
    const int i = d.dayOfWeek() % 7;   // Qt: 1 Monday .. 7 Sunday
    return QString::fromUtf16(curto ? kDiasCurtos[i] : kDias[i]);
}

// Walks the mask token by token; the composite tokens (ddddd and longer, t, c) call this method
// again with a fixed mask.
QString Formatar(const QString& mascara, const QDate& data, const QTime& hora)
{
    // Looked up ahead of the loop because an "h" usually stands before the am/pm marker that
    // switches it to the 12-hour clock.
    const bool ampm = mascara.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                      mascara.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    QString r;
    bool depoisDaHora = false;
    for (qsizetype i = 0; i < mascara.size();) {
        const QChar c = mascara[i];
        const QChar l = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = mascara.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? mascara.size() : fim;
            r += QStringView(mascara).mid(i + 1, ate - i - 1);
            i = ate + 1;
            continue;
        }
        if (l == u'a' && ComecaCom(mascara, i, "am/pm")) {
            const bool tarde = hora.hour() >= 12;
            // The letters are copied from the mask, so their case is kept: at 15h "AM/PM" gives
            // "PM" and "am/pm" gives "pm".
            const QString t = mascara.mid(i + (tarde ? 3 : 0), 2);
            r += t;
            i += 5;
            continue;
        }
        if (l == u'a' && ComecaCom(mascara, i, "a/p")) {
            r += mascara[i + (hora.hour() >= 12 ? 2 : 0)];
            i += 3;
            continue;
        }
        qsizetype n = 1;
        // A run of the same letter, in either case, is one token and its length n selects the
        // form. Other characters are taken one at a time.
        if (QStringLiteral("dmyhnszt").contains(l))
            while (i + n < mascara.size() && mascara[i + n].toLower() == l)
                ++n;
        bool ehHora = false;
        switch (l.unicode()) {
        case u'd':
            if (n == 1)
                r += QString::number(data.day());
            else if (n == 2)
                r += Dois(data.day());
            else if (n == 3 || n == 4)
                r += DiaDaSemana(data, n == 3);
            else if (n == 5)
                r += Formatar(QStringLiteral("dd/mm/yyyy"), data, hora);
            else
                r += Formatar(QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"), data, hora);
            break;
        case u'm':
            // In "dd/mm/yyyy hh:mm" the first "mm" is the month and the second the minutes,
            // because depoisDaHora is set by then. Three or more letters are a month name in
            // either position.
            if (depoisDaHora && n <= 2)
                r += n == 1 ? QString::number(hora.minute()) : Dois(hora.minute());
            else if (n == 1)
                r += QString::number(data.month());
            else if (n == 2)
                r += Dois(data.month());
            else if (n == 3)
                r += QString::fromUtf16(kMesesCurtos[data.month() - 1]);
            else
                r += MesExtenso(data.month()).toLower();
            break;
        case u'y':
            r += n <= 2 ? Dois(data.year() % 100) : QString::number(data.year()).rightJustified(4, u'0');
            break;
        case u'h': {
            int h = hora.hour();
            if (ampm) {
                // Hour 0 and hour 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            r += n == 1 ? QString::number(h) : Dois(h);
            ehHora = true;
            break;
        }
        case u'n':
            r += n == 1 ? QString::number(hora.minute()) : Dois(hora.minute());
            break;
        case u's':
            r += n == 1 ? QString::number(hora.second()) : Dois(hora.second());
            break;
        case u'z':
            r += n < 3 ? QString::number(hora.msec()) : QString::number(hora.msec()).rightJustified(3, u'0');
            break;
        case u't':
            r += Formatar(n == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), data, hora);
            break;
        case u'c':
            r += Formatar(QStringLiteral("dd/mm/yyyy"), data, hora);
            // At exactly midnight the time is left out, which also makes "c" print just the date
            // for a plain QDate.
            if (hora != QTime(0, 0))
                r += Formatar(QStringLiteral(" hh:nn:ss"), data, hora);
            break;
        default:
            r += c;
            i += n;
            continue;   // separators keep an hour's claim on a following "m"
        }
        // Only an hour token sets the flag and the other tokens clear it, so in "hh:nn mm" the
        // "mm" is a month again.
        depoisDaHora = ehHora;
        i += n;
    }
    return r;
}

// ---- Format ---------------------------------------------------------------------------

[[noreturn]] void FormatoInvalido(const QString& formato)
{
    throw Exception(QStringLiteral("Formato '%1' inválido ou incompatível com o argumento").arg(formato));
}

// Reads a whole number from an argument; false means that it is not one, and nothing is rounded to
// make it fit. A Decimal of 12.00 passes, 12.50 does not.
bool Inteiro(const QVariant& v, qint64& saida)
{
    const int id = v.metaType().id();
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        if (d.Trunc(0) != d)
            return false;
        saida = d.ToInt64();
        return true;
    }
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double x = v.toDouble();
        // The 9e18 bound stays below 2^63 (about 9.22e18), since casting a double outside the
        // qint64 range is undefined.
        if (!std::isfinite(x) || x != std::floor(x) || std::fabs(x) > 9e18)
            return false;
        saida = qint64(x);
        return true;
    }
    if (id == QMetaType::QString) {
        bool ok = false;
        saida = v.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    bool ok = false;
    saida = v.toLongLong(&ok);
    // Invalid and null values are refused even if the conversion itself reports success, so they
    // cannot pass as 0.
    return ok && v.isValid() && !v.isNull();
}

// The decimal digits of a numeric argument, or nullopt.
std::optional<Digitos> Numero(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return DeTexto(v.value<Decimal>().ToString());
    const int id = v.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float) {
        if (!std::isfinite(v.toDouble()))
            return std::nullopt;
        // Goes through decimal text like the other kinds, so that Format and FormatFloat round a
        // double alike.
        return DeTexto(TextoDouble(v.toDouble()));
    }
    if (id == QMetaType::QString) {
        const QString n = Nutil::NormalizarNumero(v.toString());
        if (n.isEmpty())
            return std::nullopt;
        return DeTexto(n);
    }
    qint64 i = 0;
    if (!Inteiro(v, i))
        return std::nullopt;
    return DeTexto(QString::number(i));
}

QString Fixo(const Digitos& d, int casas, bool milhar, const QString& prefixo)
{
    QString mascara = QStringLiteral("\"") + prefixo + QStringLiteral("\"") +
                      (milhar ? QStringLiteral("#,##0") : QStringLiteral("0"));
    if (casas > 0)
        mascara += u'.' + QString(casas, u'0');
    return FormatarDigitos(mascara, d);
}

QString Cientifico(const QVariant& v, int precisao)
{
    const double x = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().ToDouble() : v.toDouble();
    // precisao counts significant digits while 'E' counts those after the point, hence the minus
    // one: 1234.5 with precision 5 gives "1.2345E+03".
    QString t = QString::number(x, 'E', qBound(1, precisao, 18) - 1);
    // Exponent with at least three digits, as in "1,2345E+003".
    const qsizetype e = t.indexOf(u'E');
    if (e >= 0) {
        // Skips the "E" and its sign, so that the zeros go between sign and digits: "03" becomes
        // "003".
        QString exp = t.mid(e + 2);
        t = t.left(e + 2) + exp.rightJustified(3, u'0');
    }
    return t.replace(u'.', u',');
}

} // namespace

QString FormatFloat(const QString& mascara, const Decimal& valor)
{
    if (mascara.isEmpty())
        return FloatToStr(valor);
    return FormatarDigitos(mascara, DeTexto(valor.ToString()));
}

QString FormatFloat(const QString& mascara, double valor)
{
    // Must come before the digit path, because infinity and NaN have no decimal digits for DeTexto
    // to split.
    if (!std::isfinite(valor))
        return NaoFinito(valor);
    if (mascara.isEmpty())
        return FloatToStr(valor);
    return FormatarDigitos(mascara, DeTexto(TextoDouble(valor)));
}

QString FormatFloat(const QString& mascara, qint64 valor) { return FormatFloat(mascara, Decimal(valor)); }
QString FormatFloat(const QString& mascara, int valor) { return FormatFloat(mascara, Decimal(valor)); }

QString FormatDateTime(const QString& mascara, const QDateTime& dataHora)
{
    if (!dataHora.isValid())
        return QString();
    return Formatar(mascara, dataHora.date(), dataHora.time());
}

QString FormatDateTime(const QString& mascara, const QDate& data)
{
    if (!data.isValid())
        return QString();
    return Formatar(mascara, data, QTime(0, 0));
}

// Copies plain text and replaces each placeholder, parsing its parts strictly in the order index,
// "-", width, precision, type. proximo is the next argument to use and is shared by values, "*"
// measures and "*:" indexes.
QString Format(const QString& formato, const QVariantList& argumentos)
{
    QString r;
    qsizetype proximo = 0;
    auto argumento = [&](qsizetype indice) -> const QVariant& {
        if (indice < 0 || indice >= argumentos.size())
            FormatoInvalido(formato);
        return argumentos[indice];
    };
    // Moves i past the digits it reads. Without digits it answers 0, so "%.f" means no fraction
    // places.
    auto numeroInteiro = [&](qsizetype& i) {
        int v = 0;
        while (i < formato.size() && formato[i].isDigit())
            v = v * 10 + (formato[i++].unicode() - u'0');
        return v;
    };
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c != u'%') {
            r.append(c);
            continue;
        }
        if (++i >= formato.size())
            FormatoInvalido(formato);
        if (formato[i] == u'%') {
            r.append(u'%');
            continue;
        }
        // [index:][-][width][.precision]type
        int largura = -1, precisao = -1;
        bool esquerda = false;
        if (formato[i] == u'*') {
            if (i + 1 < formato.size() && formato[i + 1] == u':') {
                qint64 n = 0;
                if (!Inteiro(argumento(proximo++), n))
                    FormatoInvalido(formato);
                // An explicit index also moves the sequence: in "%1:s %s" the second placeholder
                // takes argument 2.
                proximo = n;
                i += 2;
            }
        } else if (formato[i].isDigit()) {
            const qsizetype inicio = i;
            const int n = numeroInteiro(i);
            if (i < formato.size() && formato[i] == u':') {
                proximo = n;
                ++i;
            } else {
                // Digits without a ":" were a width, as in "%10s", so i goes back and they are
                // read again below.
                i = inicio;
            }
        }
        if (i < formato.size() && formato[i] == u'-') {
            esquerda = true;
            ++i;
        }
        auto medida = [&]() {
            if (i < formato.size() && formato[i] == u'*') {
                ++i;
                qint64 n = 0;
                if (!Inteiro(argumento(proximo++), n))
                    FormatoInvalido(formato);
                return int(n);
            }
            return numeroInteiro(i);
        };
        if (i < formato.size() && (formato[i].isDigit() || formato[i] == u'*'))
            largura = medida();
        if (i < formato.size() && formato[i] == u'.') {
            ++i;
            precisao = medida();
        }
        if (i >= formato.size())
            FormatoInvalido(formato);
        // Taken after the measures, so "%*.*f" consumes width, precision and value in that order.
        const QVariant& v = argumento(proximo++);
        QString texto;
        switch (formato[i].toLower().unicode()) {
        case u'd':
        case u'u': {
            qint64 n = 0;
            if (!Inteiro(v, n))
                FormatoInvalido(formato);
            // The magnitude is padded before the sign is added: -42 with "%.5d" gives "-00042".
            texto = QString::number(n < 0 ? -n : n);
            if (precisao > 0)
                texto = texto.rightJustified(precisao, u'0');
            if (n < 0)
                texto.prepend(u'-');
            break;
        }
        case u'x': {
            qint64 n = 0;
            if (!Inteiro(v, n))
                FormatoInvalido(formato);
            // A negative number shows its 64-bit two's complement, so -1 gives sixteen F digits.
            texto = QString::number(quint64(n), 16).toUpper();
            if (precisao > 0)
                texto = texto.rightJustified(precisao, u'0');
            break;
        }
        case u'f':
        case u'n':
        case u'm': {
            const auto d = Numero(v);
            if (!d)
                FormatoInvalido(formato);
            const QChar t = formato[i].toLower();
            texto = Fixo(*d, precisao < 0 ? 2 : precisao, t != u'f', t == u'm' ? QStringLiteral("R$ ") : QString());
            break;
        }
        case u'e':
            // Numero serves only as a check here; the digits come from Cientifico, which works on
            // a double.
            if (!Numero(v))
                FormatoInvalido(formato);
            texto = Cientifico(v, precisao < 0 ? 15 : precisao);
            break;
        case u'g': {
            if (!Numero(v))
                FormatoInvalido(formato);
            texto = v.metaType() == QMetaType::fromType<Decimal>() ? FloatToStr(v.value<Decimal>())
                                                                    : FloatToStr(v.toDouble());
            break;
        }
        case u's':
            texto = nVarToStr(v);
            if (precisao >= 0)
                texto.truncate(precisao);
            break;
        default:
            FormatoInvalido(formato);
        }
        // Width is a minimum: longer text is not cut. For %s it is the precision that truncates.
        if (largura > texto.size())
            texto = esquerda ? texto.leftJustified(largura) : texto.rightJustified(largura);
        r += texto;
    }
    return r;
}
