// Aligned exact SUM/TOTAL for the test connections.
#include "SomaAlinhadaTeste.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"

#include <sqlite3.h>

#include <cstring>

namespace SaldoTeste {
namespace {
// Exact SUM kept in an aligned copy of the aggregate state: the host's version reads its 128-bit
// state in place, and sqlite3_aggregate_context only guarantees 8-byte alignment.
struct EstadoSomaAlinhado
{
    Decimal::Bruto soma;
    qint64 quantidade;
};
void SomaAlinhada(sqlite3_context* ctx, sqlite3_value* v, int sinal)
{
    void* p = sqlite3_aggregate_context(ctx, sizeof(EstadoSomaAlinhado));
    if (!p || sqlite3_value_type(v) == SQLITE_NULL)
        return;
    EstadoSomaAlinhado e;
    std::memcpy(&e, p, sizeof e);
    const char* texto = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const Decimal d = sqlite3_value_type(v) == SQLITE_FLOAT ? Decimal::FromDouble(sqlite3_value_double(v), 2)
                                                            : Decimal::FromText(QString::fromUtf8(texto));
    e.soma += sinal * d.Raw();
    e.quantidade += sinal;
    std::memcpy(p, &e, sizeof e);
}
void SomaResultadoAlinhado(sqlite3_context* ctx)
{
    void* p = sqlite3_aggregate_context(ctx, 0);
    EstadoSomaAlinhado e{};
    if (p)
        std::memcpy(&e, p, sizeof e);
    if (e.quantidade == 0 && sqlite3_user_data(ctx))
        sqlite3_result_double(ctx, 0.0);   // total()
    else if (e.quantidade == 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, Decimal::FromRaw(e.soma).ToDouble());
}
} // namespace

void RegistrarSomaAlinhada(TnDMConexao& con)
{
    auto* db = static_cast<sqlite3*>(con.HandleSQLite());
    if (!db)
        return;
    static int marcaTotal = 1;
    for (void* total : {static_cast<void*>(nullptr), static_cast<void*>(&marcaTotal)})
        sqlite3_create_window_function(
            db, total ? "total" : "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, total,
            [](sqlite3_context* c, int, sqlite3_value** a) { SomaAlinhada(c, a[0], 1); }, SomaResultadoAlinhado,
            SomaResultadoAlinhado, [](sqlite3_context* c, int, sqlite3_value** a) { SomaAlinhada(c, a[0], -1); }, nullptr);
}

} // namespace SaldoTeste
