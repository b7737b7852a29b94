// Dates of the budget screens: a budget row stands for one month, typed as "mm/yyyy" and
// stored on the first day of that month.
#pragma once

#include <QDate>
#include <QString>

namespace VornOrcamento {
// "mm/yyyy" (or a full date) as the first day of its month; invalid when it is neither.
QDate DataMesAno(const QString& texto);
// "mm/yyyy".
QString MesAno(const QDate& data);
} // namespace VornOrcamento
