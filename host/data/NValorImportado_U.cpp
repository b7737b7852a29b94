// Imported values set as typed ones, and the generators of imported keys.
#include "host/data/NValorImportado_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/Nutilsequence_U.h"

#include <QDate>
#include <QDateTime>

namespace Nutilimportacao {

// Decimal is tested before the built-in types because it is a registered custom type, and doubles
// are turned into Decimal first, so both give their digits the same way before the point becomes a
// comma.
QString TextoDigitado(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    const int tipo = valor.typeId();
    if (tipo == qMetaTypeId<Decimal>())
        return valor.value<Decimal>().ToString().replace(QLatin1Char('.'), QLatin1Char(','));
    if (tipo == QMetaType::Double || tipo == QMetaType::Float)
        return Decimal::FromDouble(valor.toDouble()).ToString().replace(QLatin1Char('.'), QLatin1Char(','));
    if (tipo == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (tipo == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return valor.toString();
}

void Atribuir(TField& campo, const QVariant& valor)
{
    const QString texto = TextoDigitado(valor);
    if (texto.contains(QChar(0)))
        throw EnField(campo.FieldName(),
                      QStringLiteral("%1 contém um caractere nulo (byte 0): o valor não é aceito.").arg(campo.Caption()));
    // An empty text clears the field just as a null does, so a blank cell in the file never
    // reaches SetText.
    if (texto.isEmpty()) {
        campo.Clear();
        return;
    }
    campo.SetText(texto);
}

QString NomeSequence(const TField& campo)
{
    // A field that holds no key yet has no number to raise a generator past, so it also gives an
    // empty name.
    if (campo.AutoIncrementar.isEmpty() || campo.IsNull() || !campo.IsNumeric() || !campo.DataSet())
        return QString();
    bool falta = false;
    const TnClientDataSet* ds = campo.DataSet();
    // The callback can only hand values back, so a missing column or a null is noted in `falta`,
    // and one is enough to discard the whole name.
    const QString nome = Nutilsequence::ExpandirNomeSequence(campo.AutoIncrementar, [&](const QString& n) {
        const TField* c = ds->FindField(n);
        const QVariant v = c ? c->Value() : QVariant();
        falta = falta || v.isNull();
        return v;
    });
    return falta ? QString() : nome;
}

} // namespace Nutilimportacao
