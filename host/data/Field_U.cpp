// Field accessors: conversions between the typed views (AsString, AsDecimal, ...) and the
// stored cell of the current row, texts through display formats and combo items.
#include "host/data/Field_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Formatacao_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NDataSetProvider_U.h"

#include <cmath>

namespace {

// Tries the formats in order and takes the first that yields a valid date. A format must match the
// whole trimmed text, so "05/03/2024 10:30" passes over the two longer formats and matches the
// third. When none matches, ok is false and the result is an invalid QDateTime.
QDateTime TextoParaDataHora(const QString& t, bool& ok)
{
    static const char* formatos[] = {"dd/MM/yyyy HH:mm:ss.zzz", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",
                                     "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "yyyy-MM-ddTHH:mm:ss.zzz",
                                     "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss",
                                     "yyyy-MM-dd"};
    const QString s = t.trimmed();
    for (const char* f : formatos) {
        QDateTime d = QDateTime::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy, so years before 1950 move up a century:
            // "05/03/24" is read as 1924 and becomes 2024, while "05/03/75" stays 1975.
            if (QLatin1String(f).startsWith(QLatin1String("dd/MM/yy")) && QLatin1String(f) == QLatin1String("dd/MM/yy")
                && d.date().year() < 1950)
                d = d.addYears(100);
            ok = true;
            return d;
        }
    }
    ok = false;
    return {};
}

// A date typed without a time: the date formats of TextoParaDataHora, in its order, read as
// dates (no trip through a local time of day); anything else as that reads it.
QDate TextoParaData(const QString& t, bool& ok)
{
    static const char* formatos[] = {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "yyyy-MM-dd"};
    const QString s = t.trimmed();
    for (const char* f : formatos) {
        QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            // The same 1950 pivot as in TextoParaDataHora; the two must agree, or one text would
            // give different years in a date field and in a timestamp field.
            if (QLatin1String(f) == QLatin1String("dd/MM/yy") && d.year() < 1950)
                d = d.addYears(100);
            ok = true;
            return d;
        }
    }
    // Text with a time ends up here: "05/03/2024 10:30" matches no date format, is read as a
    // timestamp and loses its time. On failure ok is set to false by that call and the date is
    // invalid.
    return TextoParaDataHora(s, ok).date();
}

// Being noreturn, it lets callers use a parsed value right after the failure check: once past "if
// (!d) ValorInvalido(...)", the optional is known to hold a value.
[[noreturn]] void ValorInvalido(const TField& f, const QVariant& v)
{
    throw Exception(QStringLiteral("'%1' não é um valor válido para o campo %2 (%3).")
                        .arg(v.toString(), f.FieldName(), Nutildata::NomeTipo(f.DataType())));
}

[[noreturn]] void ForaDoLimite(const TField& f, const Decimal& d)
{
    throw Exception(QStringLiteral("O valor %1 de %2 está fora do limite dos valores (até %3).")
                        .arg(d.ToStringBR(2), f.Caption(), Decimal::TextoLimiteMonetario()));
}

QString DecimalParaTexto(const Decimal& d)
{
    return FloatToStr(d);
}

} // namespace

// A negative column means that the field has no cell in the stored row: the readers then ask the
// dataset for a calculated value instead of indexing the row. The index is separate from the
// column and selects the slot of a calculated field.
TField::TField(TnClientDataSet* ds, const TFieldDef& def, int indice, int coluna)
    : m_ds(ds), m_nome(def.Name), m_tipo(def.DataType), m_kind(def.Kind), m_tamanho(def.Size),
      m_precisao(def.Precision), m_indice(indice), m_coluna(coluna)
{
    // The default must be set before the 64-bit test below, so that a decimal of undeclared
    // precision counts as one of 18 digits and can still qualify.
    if (m_tipo == ftFMTBcd && m_precisao <= 0)
        m_precisao = 18;
    // Eighteen digits fit in a signed 64-bit integer, whose maximum is about 9.22e18; nineteen may
    // not. The flag decides how a cell is written and whether it can be handed to another field
    // unchanged, so it must not change once rows hold data.
    m_decimal64 = m_tipo == ftFMTBcd && m_precisao <= 18 && m_tamanho <= Decimal::Escala;
    Required = def.Required;
    // Fields of other kinds start without provider flags. CopiarPropriedades can still overwrite
    // this afterwards with the flags of its source.
    if (m_kind != fkData)
        ProviderFlags = 0;
}

bool TField::IsNumeric() const
{
    switch (m_tipo) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

// Tells whether the field shows as an amount: a decimal with places, or a float that was given a
// format. A field with items never does, because its value stands for a description.
bool TField::EhValor() const
{
    if (!Items.isEmpty())
        return false;
    return (m_tipo == ftFMTBcd && Scale() > 0) || (m_tipo == ftFloat && !DisplayFormat.isEmpty());
}

// An explicit format wins. Otherwise only an amount gets a built-in one; other fields get an empty
// format, which FormatarTexto takes as leave to show the item description or the plain text.
QString TField::FormatoExibicao() const
{
    if (!DisplayFormat.isEmpty() || !EhValor())
        return DisplayFormat;
    const int casas = m_tipo == ftFMTBcd ? Scale() : 2;
    // a scale the source did not declare (the largest): two places and what more the value holds
    if (casas >= Decimal::Escala)
        return QStringLiteral("#,##0.00") + QString(casas - 2, u'#');
    // One mandatory zero for each decimal place: a scale of 4 gives "#,##0.0000".
    return QStringLiteral("#,##0.") + QString(casas, u'0');
}

bool TField::IsText() const
{
    return m_tipo == ftString || m_tipo == ftFixedChar || m_tipo == ftMemo;
}

// Copies presentation, rules and lookup settings. The name, type, size, precision and position
// stay as constructed, and the OnValidate, OnGetText and OnSetText handlers are not carried over,
// so a caller that needs them must assign them itself.
void TField::CopiarPropriedades(const TField& o)
{
    DisplayLabel = o.DisplayLabel;
    Hint = o.Hint;
    DisplayFormat = o.DisplayFormat;
    EditFormat = o.EditFormat;
    EditMask = o.EditMask;
    ValidChars = o.ValidChars;
    Items = o.Items;
    Dicionario = o.Dicionario;
    LookupCadastro = o.LookupCadastro;
    AutoIncrementar = o.AutoIncrementar;
    CustomConstraint = o.CustomConstraint;
    ConstraintErrorMessage = o.ConstraintErrorMessage;
    Pagina = o.Pagina;
    ProviderFlags = o.ProviderFlags;
    Importar = o.Importar;
    Required = o.Required;
    ReadOnly = o.ReadOnly;
    Visible = o.Visible;
    Enabled = o.Enabled;
    DisplayWidth = o.DisplayWidth;
    KeyFields = o.KeyFields;
    LookupKeyFields = o.LookupKeyFields;
    LookupResultField = o.LookupResultField;
    LookupDataSet = o.LookupDataSet;
}

// Turns any incoming value into the field's own kind, or throws through ValorInvalido. An invalid
// QVariant is the only form of null here. The result is a value, not yet a cell: Armazenar passes
// it on to ArmazenarCarregado for storage.
QVariant TField::Converter(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const int tv = v.typeId();
    const bool ehTexto = tv == QMetaType::QString;
    // Empty text means null for number, date and logical fields too, so clearing an edit box does
    // not raise a conversion error.
    if (ehTexto && v.toString().isEmpty() && m_tipo != ftMemo)
        return {};
    switch (m_tipo) {
    case ftFixedChar:
    case ftString:
    case ftMemo: {
        QString s;
        if (tv == qMetaTypeId<Decimal>())
            s = DecimalParaTexto(v.value<Decimal>());
        else if (tv == QMetaType::QDate)
            s = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (tv == QMetaType::Double)
            s = DecimalParaTexto(Decimal::FromDouble(v.toDouble()));
        else
            s = v.toString();
        // Text set by code is cut to the field size without an error; typed text that is too long
        // is refused earlier, in ValorDigitado.
        if (m_tipo != ftMemo && m_tamanho > 0 && s.size() > m_tamanho)
            s.truncate(m_tamanho);
        if (s.isEmpty())
            return {};
        return s;
    }
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        qlonglong r = 0;
        bool ok = true;
        // A Decimal or a double with a fraction is rounded into a whole-number field, while text
        // with a fraction is refused: Decimal 2.7 becomes 3, but the text "2.7" is an error.
        if (tv == qMetaTypeId<Decimal>()) {
            r = v.value<Decimal>().Round(0).ToInt64();
        } else if (tv == QMetaType::Double || tv == QMetaType::Float) {
            const double d = v.toDouble();
            // beyond the 64-bit range the rounding would wrap
            ok = std::isfinite(d) && std::fabs(d) < 9223372036854775808.0;
            if (ok)
                r = qRound64(d);
        } else if (ehTexto) {
            const QString s = v.toString().trimmed();
            r = s.toLongLong(&ok);
            if (!ok) {
                // Accepts text written with decimals as long as they are all zero: "12.00" equals
                // its own rounding and gives 12, "12.5" does not and stays invalid.
                if (auto d = Decimal::Parse(s); d && d->Round(0) == *d) {
                    r = d->ToInt64();
                    ok = true;
                }
            }
        } else if (tv == QMetaType::Bool) {
            r = v.toBool() ? 1 : 0;
        } else {
            r = v.toLongLong(&ok);
        }
        if (!ok)
            ValorInvalido(*this, v);
        // The range checks come before the narrowing below, so the cast to int cannot change the
        // number.
        if (m_tipo == ftSmallint && (r < -32768 || r > 32767))
            ValorInvalido(*this, v);
        if (m_tipo == ftInteger && (r < INT_MIN || r > INT_MAX))
            ValorInvalido(*this, v);
        return m_tipo == ftLargeint ? QVariant(r) : QVariant(int(r));
    }
    case ftFloat: {
        if (tv == qMetaTypeId<Decimal>())
            return v.value<Decimal>().ToDouble();
        if (ehTexto) {
            auto d = Decimal::Parse(v.toString().trimmed());
            if (!d)
                ValorInvalido(*this, v);
            return d->ToDouble();
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            ValorInvalido(*this, v);
        return d;
    }
    case ftFMTBcd: {
        Decimal d;
        if (tv == qMetaTypeId<Decimal>()) {
            d = v.value<Decimal>();
        } else if (tv == QMetaType::Double || tv == QMetaType::Float) {
            // The double is brought to the field's scale as it is converted, so its binary tail
            // does not reach the decimal.
            d = Decimal::FromDouble(v.toDouble(), m_tamanho);
        } else if (ehTexto || tv == QMetaType::QByteArray) {
            auto p = Decimal::Parse(v.toString().trimmed());
            if (!p)
                ValorInvalido(*this, v);
            d = *p;
        } else {
            // What is left, such as integers and booleans, goes through a 64-bit integer.
            bool ok = false;
            const qlonglong i = v.toLongLong(&ok);
            if (!ok)
                ValorInvalido(*this, v);
            d = Decimal(i);
        }
        // Rounding comes before the limit check, so the amount tested is the one that would be
        // stored.
        d = d.Round(m_tamanho);
        VerificarLimiteMonetario(d);
        return QVariant::fromValue(d);
    }
    case ftDate: {
        // An invalid date becomes null instead of being stored as a date that cannot be shown.
        if (tv == QMetaType::QDate)
            return v.toDate().isValid() ? v : QVariant();
        if (tv == QMetaType::QDateTime)
            return v.toDateTime().date();
        bool ok = false;
        const QDate d = TextoParaData(v.toString(), ok);
        if (!ok)
            ValorInvalido(*this, v);
        return d;
    }
    case ftTimeStamp: {
        if (tv == QMetaType::QDateTime)
            return v.toDateTime().isValid() ? v : QVariant();
        // startOfDay gives the first moment that exists on that day, which is later than 00:00
        // where a clock change skips midnight.
        if (tv == QMetaType::QDate)
            return v.toDate().isValid() ? QVariant(v.toDate().startOfDay()) : QVariant();
        bool ok = false;
        const QDateTime d = TextoParaDataHora(v.toString(), ok);
        if (!ok)
            ValorInvalido(*this, v);
        return d;
    }
    case ftBlob:
        return v.toByteArray();
    case ftBoolean: {
        // Text outside this list is false, not an error. The comparison ignores case and
        // surrounding blanks.
        if (ehTexto) {
            const QString s = v.toString().trimmed().toUpper();
            return s == "1" || s == "S" || s == "SIM" || s == "TRUE" || s == "T" || s == "Y";
        }
        return v.toBool();
    }
    case ftUnknown:
        break;
    }
    return v;
}

void TField::VerificarLimiteMonetario(const Decimal& d) const
{
    // a result held only in memory is never stored: it takes what Decimal holds
    if (!Decimal::DentroLimiteMonetario(d) && Nutildata::ColunaGravada(*this))
        ForaDoLimite(*this, d);
}

// Gives the value in its stored form, whereas Value gives it in the form callers work with. A
// field without a column has its calculated value converted to the stored form, so both sources
// can be compared alike. With no row to read, the result is null.
QVariant TField::Interno() const
{
    if (m_coluna < 0)
        return TnClientDataSet::ArmazenarCarregado(*this, m_ds->ValorCalculado(*this));
    const std::vector<QVariant>* l = m_ds->LinhaLeitura();
    return l ? (*l)[size_t(m_coluna)] : QVariant();
}

// Reads the cell of the row the dataset offers for reading and turns it back into a value, since a
// cell may hold an amount in another form. No current row gives null, the same as an empty cell.
QVariant TField::Value() const
{
    if (m_coluna < 0)
        return m_ds->ValorCalculado(*this);
    const std::vector<QVariant>* l = m_ds->LinhaLeitura();
    return l ? m_ds->ValorDaCelula(*this, (*l)[size_t(m_coluna)]) : QVariant();
}

bool TField::IsNull() const
{
    if (m_coluna < 0)
        return !m_ds->ValorCalculado(*this).isValid();
    const std::vector<QVariant>* l = m_ds->LinhaLeitura();
    return !l || !(*l)[size_t(m_coluna)].isValid();
}

// Every setter ends here with a cell already in stored form; v must not be a raw value. Lookup
// fields are refused, calculated ones are accepted only while the dataset is calculating, and the
// rest go to the row being written.
void TField::GravarInterno(QVariant v)
{
    if (m_kind == fkLookup)
        throw Exception(QStringLiteral("O campo %1 é de consulta e não pode ser alterado.").arg(m_nome));
    if (m_kind == fkCalculated) {
        if (!m_ds->m_calculando)
            throw Exception(QStringLiteral("O campo calculado %1 só pode ser atribuído no cálculo.").arg(m_nome));
        // Calculated slots are indexed by field position, not by column, and hold values instead
        // of cells, hence the conversion back.
        m_ds->m_calc[size_t(m_indice)] = m_ds->ValorDaCelula(*this, v);
        return;
    }
    std::vector<QVariant>* l = m_ds->LinhaEscrita();
    QVariant& celula = (*l)[size_t(m_coluna)];
    if (!OnValidate) {
        celula = std::move(v);
        m_ds->CampoAlterado(this);
        return;
    }
    // The new value is put in place before OnValidate runs, so the handler sees it when it reads
    // the field. If the handler throws, the old cell is put back and CampoAlterado is not called.
    // The row is fetched again for that, as the handler may have changed the dataset and left the
    // earlier reference stale.
    QVariant anterior = celula;
    celula = std::move(v);
    try {
        OnValidate(this);
    } catch (...) {
        (*m_ds->LinhaEscrita())[size_t(m_coluna)] = anterior;
        throw;
    }
    m_ds->CampoAlterado(this);
}

// Builds the stored cell of a decimal. Fields of other types take the general route through
// Armazenar; a decimal field rounds to its own scale first, so that equal amounts are stored
// equally.
QVariant TField::CelulaDecimal(const Decimal& v) const
{
    // a decimal field stores the value straight, without a QVariant of Decimal in between
    if (m_tipo != ftFMTBcd)
        return Armazenar(QVariant::fromValue(v));
    const Decimal d = v.Round(m_tamanho);
    return m_decimal64 ? TnClientDataSet::ArmazenarDecimal(*this, d) : QVariant::fromValue(d);
}

// Converts a cell of another field into a cell of this one, by the cheapest route that is still
// right. The cell is reused only when type, scale, precision and storage form all match: with
// scales 2 and 4, the same stored content could mean different amounts.
QVariant TField::CelulaDe(const TField& origem, const QVariant& celula) const
{
    if (!celula.isValid())
        return QVariant();
    if (m_tipo == ftFMTBcd && origem.m_tipo == ftFMTBcd && m_tamanho == origem.m_tamanho
        && m_precisao == origem.m_precisao && m_decimal64 == origem.m_decimal64)
        return celula;
    // a cell other than a scaled amount holds its value's own kind (whole number, text, date)
    if (QVariant c; !origem.m_decimal64 && ArmazenarDireto(celula, c))
        return c;
    // Otherwise the cell is first read as a value by the source field's dataset, which knows its
    // form, and then stored anew by this field's rules.
    return Armazenar(origem.m_ds->ValorDaCelula(origem, celula));
}

// Fast path of Armazenar. True means the cell is ready, null included; false means that nothing
// was decided and the value must go through Converter. It can also throw, when a whole number is
// outside the range of the field's type.
bool TField::ArmazenarDireto(const QVariant& v, QVariant& celula) const
{
    if (!v.isValid() || v.isNull()) {
        celula = QVariant();
        return true;
    }
    const int tv = v.typeId();
    switch (m_tipo) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        if (tv != QMetaType::LongLong && tv != QMetaType::Int)
            return false;
        // The type was checked just above, so the content can be read in place; reading through
        // the wrong pointer type would be undefined behaviour.
        const qlonglong r = tv == QMetaType::Int ? qlonglong(*static_cast<const int*>(v.constData()))
                                                 : *static_cast<const qlonglong*>(v.constData());
        if ((m_tipo == ftSmallint && (r < -32768 || r > 32767)) || (m_tipo == ftInteger && (r < INT_MIN || r > INT_MAX)))
            ValorInvalido(*this, v);
        // Whole numbers of all three types are stored as 64-bit; the readers narrow them again by
        // field type.
        celula = QVariant(r);
        return true;
    }
    case ftFMTBcd: {
        if (tv != qMetaTypeId<Decimal>())
            return false;
        celula = CelulaDecimal(*static_cast<const Decimal*>(v.constData()));
        return true;
    }
    case ftString:
    case ftFixedChar: {
        if (tv != QMetaType::QString)
            return false;
        const QString* s = static_cast<const QString*>(v.constData());
        // Empty or overlong text is left to Converter, which turns the first into null and cuts
        // the second to size.
        if (s->isEmpty() || (m_tamanho > 0 && s->size() > m_tamanho))
            return false;
        celula = v;
        return true;
    }
    case ftDate:
        if (tv != QMetaType::QDate)
            return false;
        celula = static_cast<const QDate*>(v.constData())->isValid() ? v : QVariant();
        return true;
    case ftTimeStamp:
        if (tv != QMetaType::QDateTime)
            return false;
        celula = static_cast<const QDateTime*>(v.constData())->isValid() ? v : QVariant();
        return true;
    default:
        return false;
    }
}

QVariant TField::Armazenar(const QVariant& v) const
{
    // a value already of the field's own kind is stored as it is (checked, rounded), without
    // a conversion and a second pass for the storage
    if (QVariant celula; ArmazenarDireto(v, celula))
        return celula;
    return TnClientDataSet::ArmazenarCarregado(*this, Converter(v));
}

// The order matters: the value is converted and checked in full before GravarInterno asks for the
// row to write, so a refused value leaves the row alone.
void TField::SetValue(const QVariant& v) { GravarInterno(Armazenar(v)); }

void TField::Clear()
{
    GravarInterno(QVariant());
}

// The text form for code, without display formats or item descriptions. Null gives an empty
// string.
QString TField::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return QString();
    switch (m_tipo) {
    case ftFMTBcd:
        return DecimalParaTexto(v.value<Decimal>());
    case ftFloat:
        return DecimalParaTexto(Decimal::FromDouble(v.toDouble()));
    case ftDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case ftTimeStamp: {
        const QDateTime d = v.toDateTime();
        // Midnight is shown as a date alone: 05/03/2024 00:00:00 gives "05/03/2024". The seconds
        // are the finest part kept, so milliseconds are lost in this text.
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case ftBoolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftBlob:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

void TField::SetAsString(const QString& v) { SetValue(v); }

int TField::AsInteger() const
{
    const qint64 r = AsLargeInt();
    // A larger number is an error instead of wrapping; use AsLargeInt for 64-bit fields.
    if (r < INT_MIN || r > INT_MAX)
        ValorInvalido(*this, Value());
    return int(r);
}

void TField::SetAsInteger(int v) { SetValue(v); }

qint64 TField::AsLargeInt() const
{
    // a stored whole-number cell is read as it is
    if (m_coluna >= 0 && (m_tipo == ftSmallint || m_tipo == ftInteger || m_tipo == ftLargeint)) {
        const std::vector<QVariant>* l = m_ds->LinhaLeitura();
        if (!l)
            return 0;
        const QVariant& c = (*l)[size_t(m_coluna)];
        if (!c.isValid())
            return 0;
        return m_tipo == ftLargeint ? c.toLongLong() : qint64(int(c.toLongLong()));
    }
    const QVariant v = Value();
    if (!v.isValid())
        return 0;
    if (m_tipo == ftFMTBcd)
        return v.value<Decimal>().Round(0).ToInt64();
    if (m_tipo == ftFloat) {
        const double d = v.toDouble();
        // The bound is 2^63, one more than the largest qint64 and exact as a double. NaN needs the
        // isfinite test, since any comparison with it is false and it would pass the second one.
        if (!std::isfinite(d) || std::fabs(d) >= 9223372036854775808.0)
            ValorInvalido(*this, v);
        return qRound64(d);
    }
    if (IsText()) {
        bool ok = false;
        // Stored text must be a whole number: "12" is read, while "12.5" throws instead of being
        // rounded as a decimal field would be.
        const qint64 r = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            ValorInvalido(*this, v);
        return r;
    }
    return v.toLongLong();
}

void TField::SetAsLargeInt(qint64 v) { SetValue(QVariant(qlonglong(v))); }

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return 0;
    if (m_tipo == ftFMTBcd)
        return v.value<Decimal>().ToDouble();
    if (IsText()) {
        auto d = Decimal::Parse(v.toString().trimmed());
        if (!d)
            ValorInvalido(*this, v);
        return d->ToDouble();
    }
    return v.toDouble();
}

void TField::SetAsFloat(double v) { SetValue(v); }

Decimal TField::AsDecimal() const
{
    // a stored decimal cell is read as it is, without a QVariant of Decimal in between
    if (m_tipo == ftFMTBcd && m_coluna >= 0) {
        const std::vector<QVariant>* l = m_ds->LinhaLeitura();
        return l ? TnClientDataSet::DecimalDaCelula(*this, (*l)[size_t(m_coluna)]) : Decimal();
    }
    const QVariant v = Value();
    if (!v.isValid())
        return Decimal();
    if (m_tipo == ftFMTBcd)
        return v.value<Decimal>();
    if (IsText()) {
        auto d = Decimal::Parse(v.toString().trimmed());
        if (!d)
            ValorInvalido(*this, v);
        return *d;
    }
    return Decimal::FromVariant(v);
}

// Skips the conversion that SetValue does, because the value already is a Decimal; events and
// change tracking still run in GravarInterno.
void TField::SetAsDecimal(const Decimal& v) { GravarInterno(CelulaDecimal(v)); }

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return {};
    if (m_tipo == ftDate)
        return v.toDate().startOfDay();
    if (m_tipo == ftTimeStamp)
        return v.toDateTime();
    // Other field types are read through their text, and text that matches no known date format is
    // an error, not an invalid date.
    bool ok = false;
    const QDateTime d = TextoParaDataHora(v.toString(), ok);
    if (!ok)
        ValorInvalido(*this, v);
    return d;
}

void TField::SetAsDateTime(const QDateTime& v) { SetValue(v.isValid() ? QVariant(v) : QVariant()); }

QDate TField::AsDate() const
{
    // a date field holds a QDate: no trip through a local time of day
    if (m_tipo == ftDate) {
        const QVariant v = Value();
        return v.isValid() ? v.toDate() : QDate();
    }
    return AsDateTime().date();
}

void TField::SetAsDate(const QDate& v) { SetValue(v.isValid() ? QVariant(v) : QVariant()); }

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return false;
    if (IsText()) {
        const QString s = v.toString().trimmed().toUpper();
        return s == "1" || s == "S" || s == "SIM" || s == "TRUE" || s == "T";
    }
    if (m_tipo == ftFMTBcd)
        return !v.value<Decimal>().IsZero();
    return v.toBool();
}

void TField::SetAsBoolean(bool v)
{
    // Text fields hold the flag as "1" or "0", and AsBoolean reads "1" back as true. Numeric
    // fields receive the bool and Converter makes it 1 or 0.
    if (IsText())
        SetValue(v ? QStringLiteral("1") : QStringLiteral("0"));
    else
        SetValue(v);
}

QByteArray TField::AsBytes() const
{
    const QVariant v = Value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

// Only a null array clears the field; an empty array that is not null is passed on as a value.
void TField::SetAsBytes(const QByteArray& v) { SetValue(v.isNull() ? QVariant() : QVariant(v)); }

// Reads the row's original image when it has one, otherwise the present values, so an unchanged
// row gives its current value. Fields without a column keep no history and give their current
// value.
QVariant TField::OldValue() const
{
    if (m_coluna < 0)
        return Value();
    nhdata::Registro* r = m_ds->RegistroAtual();
    if (!r)
        return {};
    const std::vector<QVariant>& origem = r->orig ? *r->orig : r->v;
    return m_ds->ValorDaCelula(*this, origem[size_t(m_coluna)]);
}

// Null means that the value did not change, but also that it was changed to null; compare OldValue
// with Value to tell the two apart.
QVariant TField::NewValue() const
{
    const QVariant atual = Value();
    const QVariant antigo = OldValue();
    const bool igual = (!atual.isValid() && !antigo.isValid())
                       || (atual.isValid() && antigo.isValid() && atual == antigo);
    return igual ? QVariant() : atual;
}

QString TField::FormatarTexto(const QString& formato) const
{
    if (IsNull())
        return QString();
    // An item description is used only when no format is given. With the item "Sim=S", a stored
    // "S" shows as "Sim".
    if (!Items.isEmpty() && formato.isEmpty())
        return DescricaoItem(AsString());
    if (formato.isEmpty())
        return AsString();
    if (IsNumeric())
        return FormatFloat(formato, AsDecimal());
    if (m_tipo == ftDate || m_tipo == ftTimeStamp)
        return FormatDateTime(formato, AsDateTime());
    return AsString();
}

QString TField::Text() const
{
    QString t = FormatarTexto(EditFormat);
    // The handler receives the text already formatted and may replace it. The last argument tells
    // it which text is wanted: false for editing, true in DisplayText.
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), t, false);
    return t;
}

QString TField::DisplayText() const
{
    // a decimal without a format of its own shows in pt-BR with its scale ("231.454,40")
    QString t = FormatarTexto(FormatoExibicao());
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), t, true);
    return t;
}

void TField::SetText(const QString& texto)
{
    // Read-only is enforced here, on typed text; SetValue and the typed setters do not check it,
    // so code can still fill such a field.
    if (ReadOnly && m_kind == fkData)
        throw EnField(m_nome, QStringLiteral("%1 é somente leitura: o valor informado não é aceito.").arg(Caption()));
    // A handler takes over completely: neither ValorDigitado nor the translation of errors below
    // runs for it.
    if (OnSetText) {
        OnSetText(this, texto);
        return;
    }
    try {
        SetValue(ValorDigitado(texto));
    } catch (const EnField&) {
        // An error that already names its field passes unchanged; the next handler gives the
        // field's name to the others.
        throw;
    } catch (const Exception& e) {
        // a value the field refuses is an error at the field
        throw EnField(m_nome, e.Message());
    }
}

QVariant TField::ValorDigitado(const QString& texto) const
{
    // Both the description and the stored value are accepted: with "Sim=S", typing "Sim" gives
    // "S", and typing "S" finds no such description, comes back unchanged and is then found among
    // the values.
    if (!Items.isEmpty()) {
        const QString v = ValorItem(texto);
        if (v.isEmpty())
            return QVariant();
        QStringList valores;
        for (const QString& item : Items) {
            const int p = item.indexOf('=');
            valores << (p < 0 ? item : item.mid(p + 1));
        }
        if (!valores.contains(v))
            throw EnField(m_nome, QStringLiteral("\"%1\" não é uma opção de %2 (%3).")
                                      .arg(texto, Caption(), valores.join(QStringLiteral(", "))));
        return v;
    }
    if (IsNumeric() && !texto.trimmed().isEmpty()) {
        // typed numbers are pt-BR: "1.234,56"
        const QString n = Nutil::NormalizarNumeroDigitado(texto);
        if (n.isEmpty())
            throw EnField(m_nome, QStringLiteral("\"%1\" não é um número válido para %2: use vírgula para os decimais "
                                                 "e ponto para os milhares (1.234,56).")
                                      .arg(texto.trimmed(), Caption()));
        const qsizetype ponto = n.indexOf('.');
        QStringView fracao = ponto < 0 ? QStringView() : QStringView(n).mid(ponto + 1);
        // Worked example at scale 2: "1.234,50" has the fraction "50", which shrinks to "5" and
        // counts one place. "5,00" counts none, so even a whole-number field takes it.
        while (!fracao.isEmpty() && fracao.back() == u'0')   // trailing zeros lose nothing
            fracao.chop(1);
        const qsizetype casas = fracao.size();
        // Extra places are refused here because SetValue would round them away unnoticed: at scale
        // 2, "1,234" has three places and is an error. Whole-number fields allow none.
        const int permitidas = m_tipo == ftFMTBcd ? m_tamanho : m_tipo == ftFloat ? Decimal::Escala : 0;
        if (casas > permitidas)
            throw EnField(m_nome, QStringLiteral("%1: O valor informado tem mais casas decimais que o campo permite.")
                                      .arg(Caption()));
        // typed amounts keep the money range in any dataset
        if (const auto d = m_tipo == ftFMTBcd ? Decimal::Parse(n) : std::nullopt; d && !Decimal::DentroLimiteMonetario(*d))
            ForaDoLimite(*this, *d);
        return n;
    }
    // Typed text beyond the size is an error, so the user does not lose the end of it to the cut
    // made in Converter.
    if (IsText() && m_tipo != ftMemo && m_tamanho > 0 && texto.size() > m_tamanho)
        throw EnField(m_nome, QStringLiteral("%1 aceita no máximo %2 caracteres.").arg(Caption()).arg(m_tamanho));
    return texto;
}

// Items are "description=value", split at the first "=", or a lone text that serves as both. The
// first match wins, and a value not in the list is returned as it is, so unexpected stored data
// stays visible.
QString TField::DescricaoItem(const QString& valor) const
{
    for (const QString& item : Items) {
        const int p = item.indexOf('=');
        if (p < 0) {
            if (item == valor)
                return item;
        } else if (item.mid(p + 1) == valor) {
            return item.left(p);
        }
    }
    return valor;
}

// The reverse of DescricaoItem, with an exact, case-sensitive match. Text that is no description
// comes back unchanged, and ValorDigitado then checks it against the values.
QString TField::ValorItem(const QString& descricao) const
{
    for (const QString& item : Items) {
        const int p = item.indexOf('=');
        if (p >= 0 && item.left(p) == descricao)
            return item.mid(p + 1);
    }
    return descricao;
}

namespace Nutildata {

// Both separators can be mixed and empty parts vanish: "A; B,,C" gives A, B and C. The order is
// kept and duplicates are not removed.
QStringList ListaCampos(const QString& campos)
{
    QStringList r;
    for (const QString& parte : campos.split(';', Qt::SkipEmptyParts))
        for (const QString& c : parte.split(',', Qt::SkipEmptyParts))
            if (!c.trimmed().isEmpty())
                r << c.trimmed();
    return r;
}

QString NomeTipo(TFieldType t)
{
    switch (t) {
    case ftFixedChar:
        return QStringLiteral("texto fixo");
    case ftString:
        return QStringLiteral("texto");
    case ftMemo:
        return QStringLiteral("memo");
    case ftSmallint:
        return QStringLiteral("inteiro pequeno");
    case ftInteger:
        return QStringLiteral("inteiro");
    case ftLargeint:
        return QStringLiteral("inteiro grande");
    case ftFloat:
        return QStringLiteral("real");
    case ftFMTBcd:
        return QStringLiteral("decimal");
    case ftDate:
        return QStringLiteral("data");
    case ftTimeStamp:
        return QStringLiteral("data e hora");
    case ftBlob:
        return QStringLiteral("binário");
    case ftBoolean:
        return QStringLiteral("lógico");
    case ftUnknown:
        break;
    }
    return QStringLiteral("desconhecido");
}

// Maps a declared column type to a field type by its name, ignoring case. The tests run from
// specific to general, so their order matters; a name that none recognises, such as "VARCHAR(40)",
// becomes ftString.
TFieldType TipoDeclarado(const QString& tipo, int precisao, int escala)
{
    const QString t = tipo.trimmed().toUpper();
    auto tem = [&](const char* p) { return t.contains(QLatin1String(p)); };
    // Without decimals, the smallest integer type that surely holds the digits is chosen: 4 digits
    // (9999) fit 16 bits, 9 digits fit 32 bits and 18 fit 64 bits. A scale, more than 18 digits or
    // an undeclared precision of 0 keeps the decimal type, so (9,0) is ftInteger and (9,2) is
    // ftFMTBcd.
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")))
        return (escala > 0 || precisao > 18 || precisao == 0) ? ftFMTBcd : (precisao <= 4 ? ftSmallint : precisao <= 9 ? ftInteger : ftLargeint);
    if (tem("BIGINT") || t == "INT8")
        return ftLargeint;
    if (tem("SMALLINT") || t == "INT2")
        return ftSmallint;
    // Must follow the two tests above: BIGINT, SMALLINT, INT8 and INT2 all contain "INT" and would
    // become ftInteger.
    if (tem("INT"))
        return ftInteger;
    if (tem("TIMESTAMP") || tem("DATETIME"))
        return ftTimeStamp;
    if (t == "DATE")
        return ftDate;
    if (tem("BOOL"))
        return ftBoolean;
    if (tem("DOUBLE") || tem("REAL") || tem("FLOAT"))
        return ftFloat;
    if (t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("BPCHAR")) || t.startsWith(QLatin1String("CHARACTER(")))
        return ftFixedChar;
    // Tested before BLOB, so that "BLOB SUB_TYPE TEXT" is read as text and not as bytes.
    if (tem("TEXT") || tem("CLOB"))
        return ftMemo;
    if (tem("BLOB") || tem("BYTEA"))
        return ftBlob;
    return ftString;
}

} // namespace Nutildata
