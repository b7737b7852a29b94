// The period splitter: consecutive one-day sub-periods covering the range.
#include "host/core/Excecoes.h"
#include "host/product/NDataPeriodo_U.h"

#include <gtest/gtest.h>

namespace {

QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

TEST(DataPeriodo, DiarioCobreOIntervalo)
{
    struct Caso { const char* nome; const char* inicial; const char* final_; int dias; };
    const Caso casos[] = {
        {"um dia", "2026-03-10", "2026-03-10", 1},
        {"um mês", "2026-02-01", "2026-02-28", 28},
        {"virada do ano", "2025-12-30", "2026-01-02", 4},
        {"invertido", "2026-03-10", "2026-03-09", 0},
        {"sem data", "2026-03-10", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<TnDataPeriodo> p = GerarDataPeriodo(D(c.inicial), D(c.final_), kPeriodoDiario);
        ASSERT_EQ(p.size(), c.dias);
        for (int i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].Seq, i + 1);
            EXPECT_EQ(p[i].DATAINICIAL, D(c.inicial).addDays(i));
            EXPECT_EQ(p[i].DATAFINAL, p[i].DATAINICIAL);
        }
    }
    EXPECT_THROW(GerarDataPeriodo(D("2026-01-01"), D("2026-01-31"), 9), Exception);
}

} // namespace
