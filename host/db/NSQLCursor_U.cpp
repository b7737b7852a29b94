// TnSQLCursor: column metadata from the declared types and typed, exact values.
#include "host/db/NSQLCursor_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/ComandoSQL_p.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsqlite_U.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

// Steps through a query result and turns driver values into typed QVariants, mainly so that
// amounts reach the caller as Decimal and not as double. The constructor reads the column metadata
// into m_colunas while the command is at hand; Value, Row and FetchAll then go through Converter,
// which chooses a conversion by the column's tipo. Values belong to the row Next last reached and
// come back empty once the end of the rows has made Liberar hand the command back and clear
// m_comando. Column names, types and scales stay readable after that.
constexpr int OidNumeric = 1700;

QDate LerData(const QString& t)
{
    // Cutting at ten characters drops a time part, so "2024-03-05 00:00:00" still reads as 5 March
    // 2024.
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QDateTime LerDataHora(QString t)
{
    // Position 10 is where the date ends in "2024-03-05 14:30:00"; the blank there becomes the ISO
    // "T" before parsing.
    if (t.size() > 10 && t[10] == u' ')
        t[10] = u'T';
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    // A ten-character text has no time part; if the ISO parser gives nothing for it, the date
    // counts as midnight.
    if (!dt.isValid() && t.size() == 10)
        dt = QDateTime(LerData(t), QTime(0, 0));
    return dt;
}

// "[-]digits[.digits]", the text PostgreSQL sends for NUMERIC, read without the general
// number parser (which also takes grouping and decimal commas); false for anything else.
bool LerNumerico(const QString& t, Decimal& saida, int& casasLidas)
{
    const QChar* p = t.constData();
    const QChar* fim = p + t.size();
    const bool negativo = p < fim && *p == u'-';
    if (negativo)
        ++p;
    // The digits gather in one integer without the point: "12.5" leaves v = 125 and casasLidas =
    // 1.
    Decimal::Bruto v = 0;
    int inteiros = 0;
    for (; p < fim && p->unicode() >= u'0' && p->unicode() <= u'9'; ++p, ++inteiros)
        v = v * 10 + (p->unicode() - u'0');
    casasLidas = 0;
    if (p < fim && *p == u'.')
        for (++p; p < fim && p->unicode() >= u'0' && p->unicode() <= u'9'; ++p, ++casasLidas)
            v = v * 10 + (p->unicode() - u'0');
    // Any character left over ("1,234.5" stops at the comma, "1e5" at the "e") or a missing
    // integer part (".5") is refused, and ParaDecimal then falls back to Decimal::Parse. saida is
    // still untouched at this point.
    if (p != fim || inteiros == 0 || inteiros > 27 || casasLidas > Decimal::Escala)
        return false;
    // Pads to the fixed scale that FromRaw takes: 125 with one decimal read is multiplied by ten
    // Escala - 1 times.
    for (int i = casasLidas; i < Decimal::Escala; ++i)
        v *= 10;
    saida = Decimal::FromRaw(negativo ? -v : v);
    return true;
}

} // namespace

ColunaInfo InterpretarTipoDeclarado(const QString& declarado)
{
    ColunaInfo c;
    c.tipoDeclarado = declarado;
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Za-z ]+?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const auto m = re.match(declarado);
    // A text outside the "letters, optional (n) or (n,m)" form keeps tipo Desconhecido, with
    // tipoDeclarado still filled in.
    if (!m.hasMatch())
        return c;
    const QString base = m.captured(1).toUpper();
    const int a = m.captured(2).isEmpty() ? -1 : m.captured(2).toInt();
    const int b = m.captured(3).isEmpty() ? -1 : m.captured(3).toInt();
    if (base == u"NUMERIC" || base == u"DECIMAL") {
        c.tipo = TipoColuna::Decimal;
        c.tamanho = a;
        // NUMERIC(18,2) gives scale 2, NUMERIC(18) gives 0 as in SQL, and a bare NUMERIC gives -1,
        // which ParaDecimal takes as the full Decimal scale.
        c.escala = b >= 0 ? b : (a >= 0 ? 0 : -1);
    } else if (base.contains(u"INT")) {
        c.tipo = TipoColuna::Inteiro;
    } else if (base == u"REAL" || base.startsWith(u"DOUBLE") || base == u"FLOAT") {
        c.tipo = TipoColuna::Real;
    } else if (base == u"DATE") {
        c.tipo = TipoColuna::Data;
    } else if (base.startsWith(u"TIMESTAMP") || base == u"DATETIME") {
        c.tipo = TipoColuna::DataHora;
    } else if (base.contains(u"CHAR") || base == u"TEXT" || base == u"CLOB") {
        c.tipo = TipoColuna::Texto;
        c.tamanho = a;
    } else if (base == u"BLOB" || base == u"BYTEA") {
        c.tipo = TipoColuna::Binario;
    }
    return c;
}

TnSQLCursor::TnSQLCursor(TnDMConexao* con, ComandoSQL* comando) : m_con(con), m_comando(comando)
{
    // Has to come before the release below, because the metadata is read from m_comando.
    LerColunas();
    // A statement without rows starts at its end, so Next returns false at once.
    if (!m_comando->q.isSelect()) {
        m_fim = true;
        Liberar();
    }
}

TnSQLCursor::~TnSQLCursor()
{
    Liberar();
}

void TnSQLCursor::Liberar()
{
    // Clearing the pointer makes repeated calls harmless, so the constructor, Next and the
    // destructor can each release without giving the command back twice. While a command is held,
    // m_con must still exist.
    if (m_comando) {
        m_con->Devolver(m_comando);
        m_comando = nullptr;
    }
}

void TnSQLCursor::LerColunas()
{
    const QSqlRecord rec = m_comando->q.record();
    sqlite3_stmt* stmt = nullptr;
    if (m_con->EhSQLite()) {
        const QVariant h = m_comando->q.result()->handle();
        // The driver's handle is a QVariant holding the sqlite3_stmt pointer; the type name is
        // checked before the cast. If it does not match, stmt stays null and the driver's own
        // field types are used below.
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            stmt = *static_cast<sqlite3_stmt* const*>(h.constData());
    }
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        ColunaInfo c;
        if (stmt) {
            // SQLite gives a null decltype for expressions such as SUM(X), so those columns stay
            // Desconhecido and are converted by the type of each value.
            const char* decl = sqlite3_column_decltype(stmt, i);
            if (decl)
                c = InterpretarTipoDeclarado(QString::fromUtf8(decl));
        } else {
            switch (f.metaType().id()) {
            case QMetaType::Double:
                // NUMERIC and floating-point columns both arrive as Double here; the type OID
                // tells exact amounts from real ones.
                if (f.typeID() == OidNumeric) {
                    c.tipo = TipoColuna::Decimal;
                    c.tamanho = f.length() > 0 ? f.length() : -1;
                    // The precision counts only together with a known length; otherwise the scale
                    // stays -1 and values are not cut to a guessed number of places.
                    c.escala = f.precision() >= 0 && f.length() > 0 ? f.precision() : -1;
                } else {
                    c.tipo = TipoColuna::Real;
                }
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                c.tipo = TipoColuna::Inteiro;
                break;
            case QMetaType::QDate:
                c.tipo = TipoColuna::Data;
                break;
            case QMetaType::QDateTime:
                c.tipo = TipoColuna::DataHora;
                break;
            case QMetaType::QByteArray:
                c.tipo = TipoColuna::Binario;
                break;
            case QMetaType::QString:
                c.tipo = TipoColuna::Texto;
                c.tamanho = f.length() > 0 ? f.length() : -1;
                break;
            default:
                break;
            }
        }
        c.nome = f.name().toUpper();
        m_colunas.append(c);
    }
}

bool TnSQLCursor::Next()
{
    if (m_fim || !m_comando)
        return false;
    if (m_comando->q.next())
        return true;
    const QSqlError erro = m_comando->q.lastError();
    // Set before the error is handled, so the cursor stays at its end whichever way this call
    // finishes.
    m_fim = true;
    if (erro.isValid() && erro.type() != QSqlError::NoError) {
        ComandoSQL* c = m_comando;
        // The SQL text is copied because the command is given back before LancarErro needs it.
        const QString sql = c->sql;
        Liberar();
        m_con->LancarErro(erro, sql);
    }
    Liberar();
    return false;
}

QStringList TnSQLCursor::FieldNames() const
{
    QStringList nomes;
    for (const ColunaInfo& c : m_colunas)
        nomes << c.nome;
    return nomes;
}

int TnSQLCursor::IndexOf(const QString& nome) const
{
    // With duplicate names, as a join can produce, the first column wins; later ones are reachable
    // by index.
    for (int i = 0; i < m_colunas.size(); ++i) {
        if (m_colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TnSQLCursor::Value(int i) const
{
    if (!m_comando || i < 0 || i >= m_colunas.size())
        return QVariant();
    return Converter(i);
}

QVariant TnSQLCursor::Value(const QString& nome) const
{
    const int i = IndexOf(nome);
    if (i < 0)
        throw Exception(QStringLiteral("Campo não encontrado no resultado: %1").arg(nome));
    // An unknown name throws, while an index out of range gives an empty QVariant.
    return Value(i);
}

QVariantList TnSQLCursor::Row() const
{
    QVariantList r;
    r.reserve(m_colunas.size());
    for (int i = 0; i < m_colunas.size(); ++i)
        r << Value(i);
    return r;
}

QList<QVariantList> TnSQLCursor::FetchAll()
{
    // Begins after the current row, so rows already passed by Next are not included.
    QList<QVariantList> linhas;
    while (Next())
        linhas << Row();
    return linhas;
}

bool TnSQLCursor::ParaDecimal(const QVariant& v, const ColunaInfo& c, Decimal& saida)
{
    // The column's scale is capped at what Decimal can hold; an unknown scale uses all of it.
    const int casas = c.escala >= 0 ? std::min(c.escala, Decimal::Escala) : Decimal::Escala;
    const int tipo = v.metaType().id();
    if (tipo == QMetaType::Double) {
        saida = Nutilsqlite::DoubleParaDecimal(v.toDouble(), casas);
        return true;
    }
    if (tipo == QMetaType::LongLong || tipo == QMetaType::Int) {
        // Whole numbers have no decimals to round, so the scale plays no part.
        saida = Decimal(v.toLongLong());
        return true;
    }
    if (tipo == QMetaType::QString) {
        int lidas = 0;
        if (LerNumerico(*static_cast<const QString*>(v.constData()), saida, lidas)) {
            // With scale 2, "12.345" has three decimals and is rounded, while "12.5" skips the
            // extra step.
            if (lidas > casas)
                saida = saida.Round(casas);
            return true;
        }
    }
    const auto d = Decimal::Parse(v.toString());
    if (!d)
        return false;
    saida = d->Round(casas);
    return true;
}

bool TnSQLCursor::ValorDecimal(int i, Decimal& saida) const
{
    if (!m_comando || i < 0 || i >= m_colunas.size())
        return false;
    const ColunaInfo& c = m_colunas[i];
    // Besides NUMERIC columns, untyped SQLite expressions pass, and of those just the REAL values
    // are answered further down.
    if (c.tipo != TipoColuna::Decimal && (c.tipo != TipoColuna::Desconhecido || !m_con->EhSQLite()))
        return false;
    const QVariant v = m_comando->q.value(i);
    if (!v.isValid() || v.isNull())
        return false;
    if (c.tipo == TipoColuna::Decimal)
        return ParaDecimal(v, c, saida);
    // an expression on SQLite: a REAL is the decimal it shows (as Value reads it)
    if (v.metaType().id() != QMetaType::Double)
        return false;
    saida = Nutilsqlite::DoubleParaDecimal(v.toDouble(), Decimal::Escala);
    return true;
}

Decimal TnSQLCursor::LerDecimal(int i) const
{
    Decimal d;
    if (ValorDecimal(i, d))
        return d;
    // Reached for integer or text columns, for nulls and for amounts that ParaDecimal refused.
    const QVariant v = Value(i);
    return v.isNull() ? Decimal() : Decimal::FromText(v.toString());
}

QVariant TnSQLCursor::Converter(int i) const
{
    const QVariant v = m_comando->q.value(i);
    if (v.isNull() || !v.isValid())
        return QVariant();
    const ColunaInfo& c = m_colunas[i];
    const int tipo = v.metaType().id();
    switch (c.tipo) {
    case TipoColuna::Decimal: {
        Decimal d;
        // A value that cannot be read as a number is returned as the driver gave it, not lost as
        // null; the date cases below do the same.
        return ParaDecimal(v, c, d) ? QVariant::fromValue(d) : v;
    }
    case TipoColuna::Data:
        if (tipo == QMetaType::QDate)
            return v;
        if (tipo == QMetaType::QString) {
            const QDate d = LerData(v.toString());
            return d.isValid() ? QVariant(d) : v;
        }
        return v;
    case TipoColuna::DataHora:
        if (tipo == QMetaType::QDateTime)
            return v;
        if (tipo == QMetaType::QString) {
            const QDateTime d = LerDataHora(v.toString());
            return d.isValid() ? QVariant(d) : v;
        }
        return v;
    case TipoColuna::Inteiro:
        // Narrower integers and booleans are widened to 64 bits, so callers meet one integer type;
        // true becomes 1.
        if (tipo == QMetaType::Int || tipo == QMetaType::Bool || tipo == QMetaType::UInt)
            return QVariant(v.toLongLong());
        return v;
    case TipoColuna::Desconhecido:
        // Expressions on SQLite: a REAL is read as the decimal it shows.
        if (tipo == QMetaType::Double && m_con->EhSQLite())
            return QVariant::fromValue(Nutilsqlite::DoubleParaDecimal(v.toDouble(), Decimal::Escala));
        if (tipo == QMetaType::Int)
            return QVariant(v.toLongLong());
        return v;
    default:
        return v;
    }
}
