// Exact sums of amounts in SQL: whole cents on SQLite, numeric on PostgreSQL.
#include "host/db/Nutilsomavalor_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"

namespace Nutilsomavalor {
namespace {
// the raw value of one cent
constexpr Decimal::Bruto kCentavo = [] {
    Decimal::Bruto r = 1;
    for (int i = 2; i < Decimal::Escala; ++i)
        r *= 10;
    return r;
}();
} // namespace

QString Soma(const TnDMConexao& con, const QString& expressao)
{
    return con.EhSQLite() ? QStringLiteral("sum(VORN_CENTAVOS(%1))").arg(expressao)
                          : QStringLiteral("sum(%1)").arg(expressao);
}

Decimal Ler(const TnDMConexao& con, const TnSQLCursor& cursor, int coluna)
{
    const QVariant v = cursor.Value(coluna);
    if (!v.isValid() || v.isNull())
        return Decimal();
    if (con.EhSQLite())
        return Decimal::FromRaw(Decimal::Bruto(v.toLongLong()) * kCentavo);
    Decimal d;
    return cursor.ValorDecimal(coluna, d) ? d : Decimal::FromVariant(v);
}

} // namespace Nutilsomavalor
