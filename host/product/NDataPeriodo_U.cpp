// Period splitter of the host.
#include "host/product/NDataPeriodo_U.h"

#include "host/core/Excecoes.h"

QList<TnDataPeriodo> GerarDataPeriodo(const QDate& inicial, const QDate& final_, int tipo)
{
    if (tipo != kPeriodoDiario)
        throw Exception(QStringLiteral("Tipo de período inválido: %1").arg(tipo));
    QList<TnDataPeriodo> periodos;
    if (!inicial.isValid() || !final_.isValid() || inicial > final_)
        return periodos;
    periodos.reserve(int(inicial.daysTo(final_)) + 1);
    int seq = 0;
    for (QDate d = inicial; d <= final_; d = d.addDays(1))
        periodos.append({++seq, d, d});
    return periodos;
}
