// Lenient conversions between texts, numbers and dates, pt-BR forms first.
#include "host/core/Conversoes_U.h"

#include <QTime>
#include <cmath>

namespace {

// Only ASCII digits pass, while QChar::isDigit would also take the digits of other scripts. An
// empty text answers true, so a caller that needs at least one digit tests for that itself.
bool SoDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "1.234.567": the first group has 1 to 3 digits, every other one exactly 3.
bool GruposDeMilhar(QStringView inteiro)
{
    // Only the group lengths are checked here; NormalizarNumero checks that they hold digits once
    // the dots are gone. "1234.567" fails on its first group and "1.23.456" on its second.
    const auto grupos = inteiro.split(u'.');
    if (grupos.front().isEmpty() || grupos.front().size() > 3)
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3)
            return false;
    return true;
}

// Indexed by month - 1, so the order matters; MesExtenso checks the range before it indexes.
const char16_t* const kMeses[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
                                  u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};

// Nula is a readable text that means "no date". It is kept apart from Invalida because the callers
// answer a null date for the first and their default for the second.
enum class Leitura { Invalida, Nula, Valida };

// `data` is meaningful only when the answer is Valida: day zero, for one, leaves 30/12/1899 in it
// and answers Nula.
Leitura LerData(QStringView s, QDate& data)
{
    if (s == u"0")
        return Leitura::Nula;
    // The ISO form is recognised by its length and dashes before the split on "/", where it would
    // be refused for having a single part. An impossible date such as "2024-02-30" comes back
    // invalid from Qt.
    if (s.size() == 10 && s[4] == u'-' && s[7] == u'-') {
        data = QDate::fromString(s.toString(), Qt::ISODate);
        return data.isValid() ? Leitura::Valida : Leitura::Invalida;
    }
    const auto partes = s.split(u'/');
    if (partes.size() != 3)
        return Leitura::Invalida;
    // The digit test keeps out signs and blanks that toInt would accept, and four digits at most
    // cannot overflow an int.
    for (const auto& p : partes)
        if (p.isEmpty() || p.size() > 4 || !SoDigitos(p))
            return Leitura::Invalida;
    if (partes[0].size() > 2 || partes[1].size() > 2 || partes[2].size() == 3)
        return Leitura::Invalida;
    const int d = partes[0].toInt(), m = partes[1].toInt();
    int a = partes[2].toInt();
    // This must come before the two-digit year is expanded: "00/00/00" would otherwise become
    // month 0 of 2000 and be refused instead of read as null.
    if (d == 0 && m == 0 && a == 0)
        return Leitura::Nula;
    // The number of digits decides, not the value: "49" gives 2049 and "50" gives 1950, while
    // "0049" stays year 49.
    if (partes[2].size() <= 2)
        a += a < 50 ? 2000 : 1900;
    data = QDate(a, m, d);
    if (!data.isValid())
        return Leitura::Invalida;
    // Day zero of the old date count means "no date".
    if (data == QDate(1899, 12, 30))
        return Leitura::Nula;
    return Leitura::Valida;
}

bool LerHora(QStringView s, QTime& hora)
{
    QString t = s.toString();
    t.replace(u',', u'.');
    // fromString must match the whole text, so each precision needs its own format. "H" takes one
    // or two digits, so "9:05" is read by the last one. When none matches, `hora` is left invalid.
    for (const char* f : {"H:mm:ss.zzz", "H:mm:ss", "H:mm"}) {
        hora = QTime::fromString(t, QString::fromLatin1(f));
        if (hora.isValid())
            return true;
    }
    return false;
}

} // namespace

namespace Nutil {

QString NormalizarNumero(QStringView texto)
{
    QStringView s = texto.trimmed();
    bool negativo = false;
    // The sign comes off before the grouping test, which counts characters: "-100.000,00" would
    // otherwise show a first group of four. Only one sign is taken, so "--5" and "- 5" fail the
    // digit test below.
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negativo = s.front() == u'-';
        s = s.mid(1);
    }
    QString inteiro, fracao;
    const qsizetype virgula = s.indexOf(u',');
    if (virgula >= 0) {
        // pt-BR: comma for decimals, dots group thousands.
        QStringView i = s.left(virgula);
        // Grouping is optional: "1234,56" has no dot and skips the test, which its four digits
        // would fail.
        if (i.contains(u'.') && !GruposDeMilhar(i))
            return QString();
        inteiro = i.toString().remove(u'.');
        fracao = s.mid(virgula + 1).toString();
    } else {
        const qsizetype pontos = s.count(u'.');
        // A lone dot is the decimal point even with three digits after it: "1.234" stays 1.234
        // here, but is 1234 for NormalizarNumeroDigitado.
        if (pontos == 1) {
            const qsizetype p = s.indexOf(u'.');
            inteiro = s.left(p).toString();
            fracao = s.mid(p + 1).toString();
        } else {
            if (pontos > 1 && !GruposDeMilhar(s))
                return QString();
            inteiro = s.toString().remove(u'.');
        }
    }
    // One side may be missing: ",5" gives "0.5" and "5," gives "5". A second comma, or a dot after
    // the comma, is still in `fracao` and is refused here.
    if ((inteiro.isEmpty() && fracao.isEmpty()) || !SoDigitos(inteiro) || !SoDigitos(fracao))
        return QString();
    // Stopping at size - 1 keeps the last digit, so "000" becomes "0". Decimal::Parse limits the
    // count of integer digits and relies on the leading zeros being gone.
    qsizetype zeros = 0;
    while (zeros < inteiro.size() - 1 && inteiro[zeros] == u'0')
        ++zeros;
    inteiro.remove(0, zeros);
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    QString r = negativo ? QStringLiteral("-") + inteiro : inteiro;
    if (!fracao.isEmpty())
        r += u'.' + fracao;
    return r;
}

// Refuses the forms that NormalizarNumero would accept with another meaning, then hands it the
// rest. Without a comma the dots are removed first, because a lone one would be read as the
// decimal point: "1.000" goes on as "1000".
QString NormalizarNumeroDigitado(QStringView texto)
{
    QStringView s = texto.trimmed();
    // `corpo` is the text without its sign, for the checks only; `s` keeps the sign for the final
    // call.
    QStringView corpo = s;
    if (!corpo.isEmpty() && (corpo.front() == u'-' || corpo.front() == u'+'))
        corpo = corpo.mid(1);
    const qsizetype virgula = corpo.indexOf(u',');
    const QStringView inteiro = virgula < 0 ? corpo : corpo.left(virgula);
    const QStringView fracao = virgula < 0 ? QStringView() : corpo.mid(virgula + 1);
    // A comma must have digits after it, so "5," is refused here although NormalizarNumero takes
    // it.
    if (fracao.contains(u',') || fracao.contains(u'.') || (virgula >= 0 && fracao.isEmpty()))
        return QString();
    if (inteiro.contains(u'.') && !GruposDeMilhar(inteiro))
        return QString();
    // what is left is the plain pt-BR form that NormalizarNumero reads the same way
    return NormalizarNumero(virgula < 0 ? s.toString().remove(u'.') : s.toString());
}

} // namespace Nutil

int StrToIntDef(const QString& texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok, 10);
    return ok ? v : padrao;
}

qint64 StrToInt64Def(const QString& texto, qint64 padrao)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok, 10);
    return ok ? v : padrao;
}

double StrToFloatDef(const QString& texto, double padrao)
{
    const QString n = Nutil::NormalizarNumero(texto);
    if (!n.isEmpty())
        return n.toDouble();
    // Exponent forms ("1e5", "1,5E-3").
    QString t = texto.trimmed();
    if (!t.contains(u'e', Qt::CaseInsensitive))
        return padrao;
    if (!t.contains(u'.'))
        t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : padrao;
}

Decimal StrToDecimalDef(const QString& texto, const Decimal& padrao) { return Decimal::FromText(texto, padrao); }

double RoundTo(double valor, int digito)
{
    if (digito <= 0)
        return Nutil::RoundValor(valor, -digito);
    // The double RoundValor does not round to the left of the point, so the value is scaled down
    // and back: with `digito` 2, 1250 becomes 12.5, then 13, then 1300.
    const double passo = std::pow(10.0, digito);
    return Nutil::RoundValor(valor / passo, 0) * passo;
}

// Decimal::Round accepts negative places, so no scaling is needed: `digito` 2 asks for -2 places
// and turns 1250 into 1300.
Decimal RoundTo(const Decimal& valor, int digito) { return valor.Round(-digito); }

QDate StrToDateDef(const QString& texto, const QDate& padrao)
{
    const QString s = texto.trimmed();
    if (s.isEmpty())
        return padrao;
    QDate d;
    switch (LerData(s, d)) {
    case Leitura::Valida:
        return d;
    case Leitura::Nula:
        return QDate();
    case Leitura::Invalida:
        break;
    }
    return padrao;
}

QDateTime StrToDateTimeDef(const QString& texto, const QDateTime& padrao)
{
    const QString s = texto.trimmed();
    if (s.isEmpty())
        return padrao;
    // The first blank separates date and time, which suits dates of different lengths such as
    // "1/2/24 10:30". The "T" counts only at index 10, right after a full ISO date.
    qsizetype corte = s.indexOf(u' ');
    if (corte < 0 && s.size() > 10 && s[10] == u'T')
        corte = 10;
    const QStringView parteData = corte < 0 ? QStringView(s) : QStringView(s).left(corte);
    const QStringView parteHora = corte < 0 ? QStringView() : QStringView(s).mid(corte + 1).trimmed();
    QDate d;
    const Leitura l = LerData(parteData, d);
    if (l == Leitura::Invalida)
        return padrao;
    QTime h(0, 0);
    if (!parteHora.isEmpty() && !LerHora(parteHora, h))
        return padrao;
    // Tested after the time, so "0 10:00" gives a null timestamp while "0 xx" gives `padrao`.
    if (l == Leitura::Nula)
        return QDateTime();
    return QDateTime(d, h);
}

QString DateToStr(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString DateTimeToStr(const QDateTime& dataHora)
{
    return dataHora.isValid() ? dataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString TimeToStr(const QTime& hora)
{
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString IntToStr(qint64 valor) { return QString::number(valor); }

QString FloatToStr(double valor)
{
    // 15 significant digits, as a user reads a double ("0,3", not "0,30000000000000004").
    return QString::number(valor, 'g', 15).replace(u'.', u',');
}

QString FloatToStr(const Decimal& valor) { return valor.ToString().replace(u'.', u','); }

QString BoolToStr(bool valor) { return valor ? QStringLiteral("1") : QStringLiteral("0"); }

bool StrToBoolDef(const QString& texto, bool padrao)
{
    // toUpper also handles accented letters, so "não" matches "NÃO".
    const QString t = texto.trimmed().toUpper();
    for (const char16_t* v : {u"1", u"S", u"SIM", u"T", u"TRUE", u"Y", u"YES"})
        if (t == QStringView(v))
            return true;
    for (const char16_t* v : {u"0", u"N", u"NAO", u"NÃO", u"F", u"FALSE", u"NO"})
        if (t == QStringView(v))
            return false;
    return padrao;
}

QString nVarToStr(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    // The type id of Decimal is assigned at run time, so it cannot be a case label below.
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().ToString();
    // Booleans and dates are handled apart because QVariant::toString would give "true"/"false"
    // and ISO dates.
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(valor.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return BoolToStr(valor.toBool());
    case QMetaType::QDate:
        return DateToStr(valor.toDate());
    case QMetaType::QDateTime:
        return DateTimeToStr(valor.toDateTime());
    case QMetaType::QTime:
        return TimeToStr(valor.toTime());
    default:
        return valor.toString();
    }
}

Decimal VarToDecimal(const QVariant& valor, const Decimal& padrao) { return Decimal::FromVariant(valor, padrao); }

QString Trim(const QString& texto) { return texto.trimmed(); }
QString UpperCase(const QString& texto) { return texto.toUpper(); }
QString LowerCase(const QString& texto) { return texto.toLower(); }

QString Copy(const QString& texto, qsizetype inicio, qsizetype quantos)
{
    // A start before the text moves to 1 without shortening `quantos`: Copy("ABC", 0, 2) gives
    // "AB".
    if (inicio < 1)
        inicio = 1;
    if (quantos <= 0 || inicio > texto.size())
        return QString();
    return texto.mid(inicio - 1, quantos);
}

qsizetype Pos(const QString& parte, const QString& texto)
{
    // indexOf answers -1 when absent, which becomes 0. An empty `parte` would be found at index 0
    // and answer 1, hence the test.
    return parte.isEmpty() ? 0 : texto.indexOf(parte) + 1;
}

QString StringOfChar(QChar c, qsizetype quantos) { return quantos > 0 ? QString(quantos, c) : QString(); }

QString PegarProximoToken(QString& texto, const QString& separador)
{
    // An empty separator takes the whole text. "a;b" gives "a" and leaves "b"; ";b" gives an empty
    // token with text still left, so a loop should test `texto`, not the token.
    const qsizetype p = separador.isEmpty() ? -1 : texto.indexOf(separador);
    QString token;
    if (p < 0) {
        token = texto;
        texto.clear();
    } else {
        token = texto.left(p);
        texto.remove(0, p + separador.size());
    }
    return token;
}

QString PreencherEsquerda(const QString& texto, qsizetype largura, QChar c)
{
    // "42" at width 5 with "0" gives "00042". The cut keeps the leftmost characters, so "12345" at
    // width 3 gives "123". A negative width counts as 0 and gives an empty text.
    return texto.rightJustified(qMax<qsizetype>(largura, 0), c, true);
}

QString PreencherDireita(const QString& texto, qsizetype largura, QChar c)
{
    return texto.leftJustified(qMax<qsizetype>(largura, 0), c, true);
}

QString MesExtenso(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromUtf16(kMeses[mes - 1]) : QString();
}

QString MesExtenso(const QDate& data) { return data.isValid() ? MesExtenso(data.month()) : QString(); }

QString PegarDescricaoTrimestre(int trimestre)
{
    return trimestre >= 1 && trimestre <= 4 ? QStringLiteral("%1º Trimestre").arg(trimestre) : QString();
}

QString PegarDescricaoTrimestre(const QDate& data)
{
    // Integer division maps months 1-3 to 1 and 10-12 to 4: March is 5 / 3 = 1, April is 6 / 3 =
    // 2.
    return data.isValid() ? PegarDescricaoTrimestre((data.month() + 2) / 3) : QString();
}

QString PegarDescricaoSemestre(int semestre)
{
    return semestre >= 1 && semestre <= 2 ? QStringLiteral("%1º Semestre").arg(semestre) : QString();
}

QString PegarDescricaoSemestre(const QDate& data)
{
    // June is 11 / 6 = 1 and July is 12 / 6 = 2.
    return data.isValid() ? PegarDescricaoSemestre((data.month() + 5) / 6) : QString();
}

int MonthsBetween(const QDate& a, const QDate& b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    const QDate& ini = a <= b ? a : b;
    const QDate& fim = a <= b ? b : a;
    int meses = (fim.year() - ini.year()) * 12 + fim.month() - ini.month();
    // The last month counts only when complete: 15/01 to 14/03 starts as 2, but 15/03 is past the
    // end, so it is 1. addMonths clamps the day, so 31/01 to 28/02 is one month. One step back is
    // enough, as both dates compared fall in the same month.
    if (ini.addMonths(meses) > fim)
        --meses;
    return meses;
}

QDate IncMonth(const QDate& data, int meses) { return data.addMonths(meses); }

QDate StartOfTheMonth(const QDate& data) { return data.isValid() ? QDate(data.year(), data.month(), 1) : QDate(); }

QDate EndOfTheMonth(const QDate& data)
{
    return data.isValid() ? QDate(data.year(), data.month(), data.daysInMonth()) : QDate();
}

QDateTime StartOfTheMonth(const QDateTime& dataHora)
{
    return dataHora.isValid() ? QDateTime(StartOfTheMonth(dataHora.date()), QTime(0, 0)) : QDateTime();
}

QDateTime EndOfTheMonth(const QDateTime& dataHora)
{
    return dataHora.isValid() ? QDateTime(EndOfTheMonth(dataHora.date()), QTime(23, 59, 59, 999)) : QDateTime();
}

qint64 DaysBetween(const QDate& a, const QDate& b)
{
    return a.isValid() && b.isValid() ? std::llabs(a.daysTo(b)) : 0;
}

qint64 DaysBetween(const QDateTime& a, const QDateTime& b)
{
    // Counts full periods of 24 hours (86400000 ms), not calendar days: 23:00 to 01:00 of the next
    // day gives 0, where the QDate overload gives 1.
    return a.isValid() && b.isValid() ? std::llabs(a.msecsTo(b)) / 86400000 : 0;
}
