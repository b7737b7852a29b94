// Literals per dialect and the IN-list splitter.
#include "host/db/NutilValorSQL_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace {

// Writes QVariant values as SQL literal text and splits value lists into IN conditions. The public
// literal functions meet in Literal, which goes first by the type the value itself holds and
// consults the field type just for the remaining values, read as text; they differ in the dialect
// and in the filtro flag. QuebrarFiltro works apart from them: its text carries parameter names,
// and the values travel in params.
TipoConexao DialetoAtual()
{
    TnDMConexao* con = nDMConexao();
    return con ? con->PegarTipoCon() : TipoConexao::SQLite;
}

QString Cotar(const QString& texto)
{
    QString t = texto;
    // Doubling keeps an inner quote part of the text: D'Avila becomes 'D''Avila'.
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
            // Qt places two-digit years in the 1900s. "05/03/24" is read as 1924 and moved to
            // 2024, while "05/03/75" stays 1975.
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
    const auto d = Decimal::Parse(texto.trimmed());
    if (!d)
        throw Exception(QStringLiteral("Valor numérico inválido: \"%1\"").arg(texto));
    return d->ToString();
}

QString DataLiteral(const QDate& d, TipoConexao dialeto, bool filtro)
{
    const QString t = Cotar(d.toString(Qt::ISODate));
    // PostgreSQL literals carry the DATE keyword so that their type is explicit; filter texts stay
    // plain quoted.
    return (!filtro && dialeto == TipoConexao::PostgreSQL) ? QStringLiteral("DATE ") + t : t;
}

QString Literal(const QVariant& valor, int tipo, TipoConexao dialeto, bool filtro)
{
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("NULL");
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
        // Format 'f' avoids exponents and the shortest precision keeps 0.1 as 0.1.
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
    // From here the value is text and the field type decides: "12.50" goes through Decimal for a
    // numeric field, but is quoted when the type is unknown.
    if (EhNumerico(tipo))
        return NumeroDeTexto(texto);
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) {
        const QDate d = LerData(texto);
        if (!d.isValid())
            throw Exception(QStringLiteral("Data inválida: \"%1\"").arg(texto));
        return DataLiteral(d, dialeto, filtro);
    }
    return Cotar(texto);
}

bool Vazio(const QVariant& v)
{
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

namespace Wosfuncoes_u {

QString QuebrarFiltro(const QString& coluna, const QVariantList& valores, QVariantMap& params, int tamanhoBloco)
{
    Nutildb::ValidarIdentificador(coluna);
    if (tamanhoBloco < 1)
        tamanhoBloco = 500;
    QStringList blocos, atual;
    // Turns the names gathered so far into one "COL in (...)" block and starts the next; with
    // nothing gathered it adds no block.
    const auto fechar = [&] {
        if (!atual.isEmpty())
            blocos << QStringLiteral("%1 in (%2)").arg(coluna, atual.join(u','));
        atual.clear();
    };
    for (const QVariant& v : valores) {
        if (Vazio(v))
            continue;
        // The value goes into params and its placeholder into the text, so the query must run with
        // this same map.
        atual << Nutilinclusao::NovoParametro(params, v, QStringLiteral("qf"));
        if (atual.size() == tamanhoBloco)
            fechar();
    }
    // Closes the last, partly filled block: 1200 values at 500 per block end with one of 200.
    fechar();
    if (blocos.isEmpty())
        return QString();
    // The outer parentheses hold the "or" blocks together when the caller joins the result to
    // other conditions with "and".
    return u'(' + blocos.join(QLatin1String(" or ")) + u')';
}

} // namespace Wosfuncoes_u
