// Literals and filter builders over the inclusion syntax.
#include "host/db/Nutilinclusao_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace {

// Turns values and selection texts into SQL literals and conditions. Literal is the shared core:
// it goes by the value's own type first and by the requested type only for what is left, such as
// texts. Values are written into the SQL, not bound, so the condition builders validate the column
// name, while Literal quotes texts and rewrites numeric texts from their parsed value. Where no
// dialect is passed in, it comes from the host connection, or is SQLite when there is none.
// MontarInclusao goes the other way, from values to the text FiltroInclusion reads.
TipoConexao DialetoAtual()
{
    TnDMConexao* con = nDMConexao();
    return con ? con->PegarTipoCon() : TipoConexao::SQLite;
}

QString Cotar(const QString& texto)
{
    QString t = texto;
    // Doubling the quote keeps it inside the literal: D'Or becomes 'D''Or'.
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

bool EhInteiro(int tipo)
{
    switch (tipo) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool EhNumerico(int tipo)
{
    return EhInteiro(tipo) || tipo == QMetaType::Double || tipo == QMetaType::Float || tipo == qMetaTypeId<Decimal>();
}

QDate LerData(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy", "dd/MM/yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy, so years below 1950 move up a century: 15/03/49
            // becomes 2049, while 15/03/50 stays 1950.
            if (qstrcmp(formato, "dd/MM/yy") == 0 && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return QDate();
}

// Number written again from its parsed value; Exception when the text is not a number.
QString NumeroDeTexto(const QString& texto)
{
    // The result enters the SQL without quotes, so the text itself is never passed on, only what
    // the parsed value writes.
    const auto d = Decimal::Parse(texto.trimmed());
    if (!d)
        throw Exception(QStringLiteral("Valor numérico inválido: \"%1\"").arg(texto));
    return d->ToString();
}

QString DataLiteral(const QDate& d, TipoConexao dialeto, bool filtro)
{
    const QString t = Cotar(d.toString(Qt::ISODate));
    // With `filtro` the date stays a bare quoted text in both dialects. Otherwise PostgreSQL gets
    // a typed literal, DATE '2024-03-05', and SQLite the plain '2024-03-05'.
    return (!filtro && dialeto == TipoConexao::PostgreSQL) ? QStringLiteral("DATE ") + t : t;
}

QString Literal(const QVariant& valor, int tipo, TipoConexao dialeto, bool filtro)
{
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("NULL");
    // The value's own type wins over `tipo`: a QDate stays a date literal even when a number is
    // asked for.
    const int atual = valor.metaType().id();
    if (atual == qMetaTypeId<Decimal>())
        return valor.value<Decimal>().ToString();
    if (EhInteiro(atual))
        return QString::number(valor.toLongLong());
    switch (atual) {
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fixed notation with the shortest digits that read back to the same value: no exponent,
        // and always "." as the decimal mark.
        return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return DataLiteral(valor.toDate(), dialeto, filtro);
    case QMetaType::QDateTime: {
        const QString t = Cotar(valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        return (!filtro && dialeto == TipoConexao::PostgreSQL) ? QStringLiteral("TIMESTAMP ") + t : t;
    }
    default:
        break;
    }
    const QString texto = valor.toString();
    if (EhNumerico(tipo))
        return NumeroDeTexto(texto);
    // Texts are read as a day only, also when QDateTime is asked for, so one that carries a time
    // matches no format in LerData and throws.
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) {
        const QDate d = LerData(texto);
        if (!d.isValid())
            throw Exception(QStringLiteral("Data inválida: \"%1\"").arg(texto));
        return DataLiteral(d, dialeto, filtro);
    }
    return Cotar(texto);
}

int TipoDoFiltro(TipoFiltro tipo)
{
    switch (tipo) {
    case TipoFiltro::Numero:
        return qMetaTypeId<Decimal>();
    case TipoFiltro::Data:
        return QMetaType::QDate;
    default:
        return QMetaType::QString;
    }
}

QString ValorFiltro(const QVariant& v, TipoFiltro tipo)
{
    // Texts of a text filter stay texts even when they look like numbers.
    const QVariant valor = tipo == TipoFiltro::Texto && v.isValid() && !v.isNull() ? QVariant(v.toString()) : v;
    // `filtro` is false even though this serves filters, so PostgreSQL dates come out typed, as
    // DATE '2024-03-05'.
    return Literal(valor, TipoDoFiltro(tipo), DialetoAtual(), false);
}

bool Vazio(const QVariant& v)
{
    // A blank text counts as empty, but the number 0 and false do not.
    return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

} // namespace

namespace Nutil {

QString ValorParaSQL(const QVariant& valor, int tipo, TipoConexao dialeto)
{
    return Literal(valor, tipo, dialeto, false);
}

QString ValorParaSQL(const QVariant& valor, int tipo)
{
    return Literal(valor, tipo, DialetoAtual(), false);
}

QString ValorParaFiltro(const QVariant& valor, int tipo)
{
    return Literal(valor, tipo, DialetoAtual(), true);
}

} // namespace Nutil

namespace Nutilinclusao {

QString FilterInterval(const QString& selecao, const QString& coluna, bool comAnd, TipoFiltro tipo)
{
    const QString c = FiltroInclusion(coluna, selecao, tipo);
    if (c.isEmpty())
        return QString();
    // The leading " and " lets the result be appended to an existing condition; an empty selection
    // adds nothing, so no "and" is left hanging.
    return comAnd ? QStringLiteral(" and ") + c : c;
}

} // namespace Nutilinclusao

// Reads a selection of values and ".." intervals separated by ";". As a text filter, "A;C;F..H"
// gives (col in ('A','C') or col between 'F' and 'H'). Blank items are skipped, and a selection
// with nothing in it gives an empty text, meaning no condition.
QString FiltroInclusion(const QString& coluna, const QString& selecao, TipoFiltro tipo)
{
    Nutildb::ValidarIdentificador(coluna);
    QStringList valores, faixas;
    for (const QString& item : selecao.split(u';', Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        if (t.isEmpty())
            continue;
        const qsizetype ponto = t.indexOf(QLatin1String(".."));
        if (ponto >= 0) {
            const QString a = t.left(ponto).trimmed();
            const QString b = t.mid(ponto + 2).trimmed();
            // Both ends are required, so "5.." throws. The ends are not put in order: "20..10" is
            // passed on as typed and matches no row as a numeric interval.
            if (a.isEmpty() || b.isEmpty())
                throw Exception(QStringLiteral("Intervalo inválido na seleção: \"%1\"").arg(t));
            faixas << QStringLiteral("%1 between %2 and %3").arg(coluna, ValorFiltro(a, tipo), ValorFiltro(b, tipo));
        } else {
            valores << ValorFiltro(t, tipo);
        }
    }
    QStringList partes;
    if (valores.size() == 1)
        partes << QStringLiteral("%1 = %2").arg(coluna, valores.first());
    else if (valores.size() > 1)
        partes << QStringLiteral("%1 in (%2)").arg(coluna, valores.join(u','));
    partes << faixas;
    if (partes.isEmpty())
        return QString();
    // The parentheses keep the "or" parts together when the caller joins the result to other
    // conditions with "and".
    return u'(' + partes.join(QLatin1String(" or ")) + u')';
}

QString FiltroIgual(const QString& coluna, const QVariant& valor, TipoFiltro tipo)
{
    Nutildb::ValidarIdentificador(coluna);
    // "= NULL" matches no row in SQL, hence "is null". A blank text is not treated as null here,
    // unlike in the range filters below.
    if (!valor.isValid() || valor.isNull())
        return coluna + QStringLiteral(" is null");
    return QStringLiteral("%1 = %2").arg(coluna, ValorFiltro(valor, tipo));
}

QString FiltroMaiorIgual(const QString& coluna, const QVariant& valor, TipoFiltro tipo)
{
    Nutildb::ValidarIdentificador(coluna);
    // An empty bound gives an empty text, which means no limit on this side. The column is checked
    // before that, so a bad name throws even without a value.
    return Vazio(valor) ? QString() : QStringLiteral("%1 >= %2").arg(coluna, ValorFiltro(valor, tipo));
}

QString FiltroMenorIgual(const QString& coluna, const QVariant& valor, TipoFiltro tipo)
{
    Nutildb::ValidarIdentificador(coluna);
    return Vazio(valor) ? QString() : QStringLiteral("%1 <= %2").arg(coluna, ValorFiltro(valor, tipo));
}

QString FiltroEntre(const QString& coluna, const QVariant& inicio, const QVariant& fim, TipoFiltro tipo)
{
    // A missing end leaves the range open on that side. With both missing, FiltroMenorIgual gets
    // the empty `fim` and returns an empty text.
    if (Vazio(inicio))
        return FiltroMenorIgual(coluna, fim, tipo);
    if (Vazio(fim))
        return FiltroMaiorIgual(coluna, inicio, tipo);
    Nutildb::ValidarIdentificador(coluna);
    return QStringLiteral("%1 between %2 and %3").arg(coluna, ValorFiltro(inicio, tipo), ValorFiltro(fim, tipo));
}

namespace Nutilvariants {

QString MontarInclusao(const QVariantList& valores)
{
    QStringList partes;
    for (const QVariant& v : valores) {
        if (Vazio(v))
            continue;
        const int t = v.metaType().id();
        // Numbers go through Literal to get a plain form without exponent; the dialect passed
        // makes no difference to them. Texts stay unquoted because FiltroInclusion quotes them
        // when it reads the selection.
        partes << (EhNumerico(t) ? Literal(v, t, TipoConexao::SQLite, true) : v.toString().trimmed());
    }
    return partes.join(u';');
}

} // namespace Nutilvariants

namespace Wosfuncoes_u {

QString QuebrarFiltro(const QString& coluna, const QVariantList& valores, int tamanhoBloco, TipoFiltro tipo)
{
    Nutildb::ValidarIdentificador(coluna);
    // A size below 1 would never equal the count of a block, and all values would end up in a
    // single list.
    if (tamanhoBloco < 1)
        tamanhoBloco = 500;
    QStringList blocos, atual;
    for (const QVariant& v : valores) {
        if (Vazio(v))
            continue;
        atual << ValorFiltro(v, tipo);
        // Full blocks are closed here and the remainder after the loop: 1200 values with a size of
        // 500 give lists of 500, 500 and 200, joined by "or".
        if (atual.size() == tamanhoBloco) {
            blocos << QStringLiteral("%1 in (%2)").arg(coluna, atual.join(u','));
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        blocos << QStringLiteral("%1 in (%2)").arg(coluna, atual.join(u','));
    // No usable value gives no condition at all, not one that matches nothing; a caller that wants
    // no rows must handle that case itself.
    if (blocos.isEmpty())
        return QString();
    return u'(' + blocos.join(QLatin1String(" or ")) + u')';
}

} // namespace Wosfuncoes_u
