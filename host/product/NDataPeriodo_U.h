// Period splitter of the host: a date range cut into consecutive sub-periods, for the
// processes that work one bookkeeping date (or one stretch) at a time.
#pragma once

#include <QDate>
#include <QList>

// One sub-period: DATAINICIAL .. DATAFINAL, numbered from 1 in date order.
struct TnDataPeriodo
{
    int Seq = 0;
    QDate DATAINICIAL;
    QDate DATAFINAL;
};

// Kind of cut of GerarDataPeriodo.
enum : int { kPeriodoDiario = 4 };

// The sub-periods of [inicial, final] for `tipo` (4: one per day). None when a date is
// null or the range is reversed; an Exception for a kind it does not know.
QList<TnDataPeriodo> GerarDataPeriodo(const QDate& inicial, const QDate& final_, int tipo);
