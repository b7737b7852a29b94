// Dates of the budget screens.
#include "core/queries/VornUtilOrcamento_U.h"

#include "host/core/Conversoes_U.h"

namespace VornOrcamento {

// Turns typed month text into the first day of that month and back, trying a two-digit month, then
// a one-digit month, then a full date.
QDate DataMesAno(const QString& texto)
{
    const QString s = texto.trimmed();
    // Without a day in the format, Qt takes day 1.
    const QDate mes = QDate::fromString(s, QStringLiteral("MM/yyyy"));
    if (mes.isValid())
        return mes;
    const QDate data = QDate::fromString(s, QStringLiteral("M/yyyy"));
    if (data.isValid())
        return data;
    const QDate completa = StrToDateDef(s);
    return completa.isValid() ? QDate(completa.year(), completa.month(), 1) : QDate();
}

QString MesAno(const QDate& data) { return data.toString(QStringLiteral("MM/yyyy")); }

} // namespace VornOrcamento
