// Exact SUM/TOTAL, ROUNDVALOR and the session parameters for SQLite, and the REAL <-> Decimal
// conversions.
#include "host/db/Nutilsqlite_U.h"

#include "host/core/Nutil_U.h"

#include <QByteArray>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Nutilsqlite {
namespace {

using Bruto = Decimal::Bruto;

constexpr Bruto Pot10(int n)
{
    Bruto r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// Raw value (scale Escala) of a decimal text "[-]ddd[.ddd]", rounded to `casas`.
bool TextoParaBruto(const char* p, const char* fim, int casas, Bruto& saida)
{
    bool negativo = false;
    if (p < fim && (*p == '-' || *p == '+')) {
        negativo = *p == '-';
        ++p;
    }
    Bruto inteiro = 0;
    int digitos = 0;
    while (p < fim && *p >= '0' && *p <= '9') {
        if (++digitos > 29)
            return false;
        inteiro = inteiro * 10 + (*p - '0');
        ++p;
    }
    Bruto fracao = 0;
    int lidas = 0;
    bool arredondar = false;
    if (p < fim && *p == '.') {
        ++p;
        while (p < fim && *p >= '0' && *p <= '9') {
            if (lidas < casas)
                fracao = fracao * 10 + (*p - '0');
            else if (lidas == casas)
                arredondar = *p >= '5';
            ++lidas;
            ++p;
        }
    }
    if (p != fim || (digitos == 0 && lidas == 0))
        return false;
    for (int i = lidas; i < casas; ++i)
        fracao *= 10;
    Bruto v = inteiro * Pot10(casas) + fracao + (arredondar ? 1 : 0);
    v *= Pot10(Decimal::Escala - casas);
    saida = negativo ? -v : v;
    return true;
}

void BrutoParaTexto(Bruto v, char* buf, size_t& tam)
{
    // "-ddd.dddddddd"
    char tmp[64];
    int n = 0;
    const bool negativo = v < 0;
    if (negativo)
        v = -v;
    for (int i = 0; i <= Decimal::Escala || v > 0; ++i) {
        if (i == Decimal::Escala)
            tmp[n++] = '.';
        tmp[n++] = char('0' + int(v % 10));
        v /= 10;
    }
    size_t k = 0;
    if (negativo)
        buf[k++] = '-';
    while (n > 0)
        buf[k++] = tmp[--n];
    tam = k;
}

bool ValorParaBruto(sqlite3_value* v, Bruto& saida, bool& real)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        saida = Bruto(sqlite3_value_int64(v)) * Pot10(Decimal::Escala);
        real = false;
        return true;
    case SQLITE_FLOAT: {
        Decimal d;
        real = true;
        if (!DoubleParaDecimal(sqlite3_value_double(v), Decimal::Escala, d))
            return false;
        saida = d.Raw();
        return true;
    }
    case SQLITE_NULL:
        return false;
    default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        real = true;
        if (!t || !TextoParaBruto(t, t + n, Decimal::Escala, saida))
            saida = 0;
        return true;
    }
    }
}

// SQLite's aggregate memory is only 8-byte aligned: the 128-bit sum is kept as bytes.
struct EstadoSoma
{
    unsigned char soma[sizeof(Bruto)];
    sqlite3_int64 quantidade;
    sqlite3_int64 reais;

    Bruto Soma() const
    {
        Bruto v;
        std::memcpy(&v, soma, sizeof v);
        return v;
    }
    void SetSoma(Bruto v) { std::memcpy(soma, &v, sizeof v); }
};

// Adds (sinal 1) or removes (sinal -1, window frames) one value.
void SomaAcumular(sqlite3_context* ctx, sqlite3_value* valor, int sinal)
{
    auto* e = static_cast<EstadoSoma*>(sqlite3_aggregate_context(ctx, sizeof(EstadoSoma)));
    Bruto b = 0;
    bool real = false;
    if (!e || !ValorParaBruto(valor, b, real))
        return;
    e->SetSoma(e->Soma() + sinal * b);
    e->quantidade += sinal;
    if (real)
        e->reais += sinal;
}

void SomaPasso(sqlite3_context* ctx, int, sqlite3_value** args) { SomaAcumular(ctx, args[0], 1); }
void SomaInverso(sqlite3_context* ctx, int, sqlite3_value** args) { SomaAcumular(ctx, args[0], -1); }

// ROUNDVALOR of a REAL: its decimal rounded to `casas` places, back as the nearest double (the
// value as it is when it has no decimal form).
double ArredondarReal(double v, int casas)
{
    Decimal d;
    return DoubleParaDecimal(v, casas, d) ? DecimalParaDouble(d) : v;
}

// An exact sum as SQL's: an INTEGER when no value was real, else the nearest double, first
// rounded to `casas` places as ROUNDVALOR rounds a REAL (casas < 0: not rounded).
void ResultadoSoma(sqlite3_context* ctx, Bruto soma, bool reais, int casas = -1)
{
    if (!reais) {
        const Bruto inteiro = soma / Pot10(Decimal::Escala);
        if (inteiro > std::numeric_limits<sqlite3_int64>::max() || inteiro < std::numeric_limits<sqlite3_int64>::min())
            sqlite3_result_error(ctx, "integer overflow", -1);
        else
            sqlite3_result_int64(ctx, sqlite3_int64(inteiro));
        return;
    }
    const double total = DecimalParaDouble(Decimal::FromRaw(soma));
    sqlite3_result_double(ctx, casas >= 0 ? ArredondarReal(total, casas) : total);
}

void SomaResultado(sqlite3_context* ctx, bool final)
{
    const bool total = sqlite3_user_data(ctx) != nullptr;
    auto* e = static_cast<EstadoSoma*>(sqlite3_aggregate_context(ctx, final ? 0 : sizeof(EstadoSoma)));
    if (!e || e->quantidade == 0) {
        if (total)
            sqlite3_result_double(ctx, 0.0);
        else
            sqlite3_result_null(ctx);
        return;
    }
    ResultadoSoma(ctx, e->Soma(), total || e->reais != 0);
}

void SomaFinal(sqlite3_context* ctx) { SomaResultado(ctx, true); }
void SomaValor(sqlite3_context* ctx) { SomaResultado(ctx, false); }

void RoundValorSql(sqlite3_context* ctx, int argc, sqlite3_value** args)
{
    int casas = 2;
    if (argc > 1) {
        if (sqlite3_value_type(args[1]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        casas = sqlite3_value_int(args[1]);
    }
    casas = std::clamp(casas, 0, Decimal::Escala);
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(args[0]));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, ArredondarReal(sqlite3_value_double(args[0]), casas));
        return;
    default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
        Bruto b = 0;
        if (!t || !TextoParaBruto(t, t + sqlite3_value_bytes(args[0]), casas, b)) {
            sqlite3_result_value(ctx, args[0]);
            return;
        }
        sqlite3_result_double(ctx, DecimalParaDouble(Decimal::FromRaw(b)));
        return;
    }
    }
}

// VORN_CENTAVOS(x): whole cents of x rounded as ROUNDVALOR(x, 2) rounds it (INTEGER; NULL for
// NULL or a text that is no number), for sums kept exactly in integers.
void CentavosSql(sqlite3_context* ctx, int, sqlite3_value** args)
{
    constexpr Bruto escala = Pot10(Decimal::Escala - 2);
    Bruto b = 0;
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        b = Bruto(sqlite3_value_int64(args[0])) * Pot10(Decimal::Escala);
        break;
    case SQLITE_FLOAT: {
        Decimal d;
        if (!DoubleParaDecimal(sqlite3_value_double(args[0]), 2, d)) {
            sqlite3_result_error(ctx, "VORN_CENTAVOS: valor fora da faixa", -1);
            return;
        }
        b = d.Raw();
        break;
    }
    default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
        if (!t || !TextoParaBruto(t, t + sqlite3_value_bytes(args[0]), 2, b)) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    }
    const Bruto centavos = b / escala;
    if (centavos > std::numeric_limits<sqlite3_int64>::max() || centavos < std::numeric_limits<sqlite3_int64>::min()) {
        sqlite3_result_error(ctx, "integer overflow", -1);
        return;
    }
    sqlite3_result_int64(ctx, sqlite3_int64(centavos));
}

// The session parameters of one connection, freed with it.
using ParametrosSessao = QHash<QByteArray, QByteArray>;

QByteArray TextoDe(sqlite3_value* v)
{
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QByteArray(t, sqlite3_value_bytes(v)) : QByteArray();
}

void LerParametro(sqlite3_context* ctx, int, sqlite3_value** args)
{
    const auto* p = static_cast<const ParametrosSessao*>(sqlite3_user_data(ctx));
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    if (!t || p->isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto it = p->constFind(QByteArray::fromRawData(t, sqlite3_value_bytes(args[0])));
    if (it == p->cend())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, it->constData(), int(it->size()), SQLITE_TRANSIENT);
}

void DefinirParametro(sqlite3_context* ctx, int, sqlite3_value** args)
{
    auto* p = static_cast<ParametrosSessao*>(sqlite3_user_data(ctx));
    if (sqlite3_value_type(args[0]) == SQLITE_NULL)
        p->clear();
    else if (const QByteArray valor = TextoDe(args[1]); valor.isEmpty())
        p->remove(TextoDe(args[0]));
    else
        p->insert(TextoDe(args[0]), valor);
    sqlite3_result_null(ctx);
}

void ApagarParametros(void* p) { delete static_cast<ParametrosSessao*>(p); }

} // namespace

bool DoubleParaDecimal(double v, int casas, Decimal& saida)
{
    if (!std::isfinite(v) || std::fabs(v) >= 1e29)
        return false;
    casas = std::clamp(casas, 0, Decimal::Escala);
    // whole cents without the text
    if (long long c = 0; casas >= 2 && CentavosExatos(v, c)) {
        saida = Decimal::FromRaw(Bruto(c) * Pot10(Decimal::Escala - 2));
        return true;
    }
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    Bruto b = 0;
    if (!TextoParaBruto(buf, r.ptr, casas, b))
        return false;
    saida = Decimal::FromRaw(b);
    return true;
}

Decimal DoubleParaDecimal(double v, int casas)
{
    Decimal d;
    DoubleParaDecimal(v, casas, d);
    return d;
}

double DecimalParaDouble(const Decimal& d)
{
    // m / 10^k with both exact in a double is correctly rounded by IEEE division.
    Bruto raw = d.Raw();
    int k = Decimal::Escala;
    while (k > 0 && raw % 10 == 0) {
        raw /= 10;
        --k;
    }
    constexpr Bruto limite = Bruto(1) << 53;
    if (raw < limite && raw > -limite)
        return double(static_cast<long long>(raw)) / double(static_cast<long long>(Pot10(k)));
    char buf[64];
    size_t tam = 0;
    BrutoParaTexto(d.Raw(), buf, tam);
    double saida = 0;
    std::from_chars(buf, buf + tam, saida);
    return saida;
}

namespace {

// VORN_SOMAR(a, b): ROUNDVALOR(sum(V), 2) over the two values, without the subquery (the stored
// balances add an amount to a row with it): NULLs left out, NULL when both are, an INTEGER when
// both are integers.
void SomarValoresSql(sqlite3_context* ctx, int argc, sqlite3_value** args)
{
    Bruto soma = 0;
    int quantidade = 0;
    bool reais = false;
    for (int i = 0; i < argc; ++i) {
        Bruto b = 0;
        bool real = false;
        if (!ValorParaBruto(args[i], b, real))
            continue;
        soma += b;
        ++quantidade;
        reais = reais || real;
    }
    if (quantidade == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultadoSoma(ctx, soma, reais, 2);
}

// The rows handed to a LeitorLinhas inside the engine: no step of the statement per row
void LinhasPasso(sqlite3_context* ctx, int n, sqlite3_value** valores)
{
    // the reader's pointer checked once per run of the statement, then kept in its aggregate memory
    auto** guardado = static_cast<LeitorLinhas**>(sqlite3_aggregate_context(ctx, sizeof(LeitorLinhas*)));
    if (!guardado) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (!*guardado && n > 0)
        *guardado = static_cast<LeitorLinhas*>(sqlite3_value_pointer(valores[0], TipoLeitorLinhas));
    LeitorLinhas* leitor = *guardado;
    if (!leitor) {
        sqlite3_result_error(ctx, "VORN_LINHAS sem leitor", -1);
        return;
    }
    try {
        leitor->linha(reinterpret_cast<void* const*>(valores + 1), n - 1);
    } catch (...) {
        leitor->erro = std::current_exception();
        sqlite3_result_error(ctx, "VORN_LINHAS interrompido", -1);
    }
}

void LinhasFinal(sqlite3_context* ctx)
{
    sqlite3_result_null(ctx);
}

// VORN_SEMACENTO(x): the text of x without accents and in lower case (NULL for NULL), as the
// filter boxes compare texts.
void SemAcentoSql(sqlite3_context* ctx, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const QByteArray r = Nutil::LimparAcentuacao(QString::fromUtf8(t, sqlite3_value_bytes(args[0]))).toLower().toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

} // namespace

void RegistrarFuncoes(void* handle)
{
    auto* db = static_cast<sqlite3*>(handle);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    static int marcaTotal = 1;
    sqlite3_create_window_function(db, "sum", 1, flags, nullptr, SomaPasso, SomaFinal, SomaValor,
                                   SomaInverso, nullptr);
    sqlite3_create_window_function(db, "total", 1, flags, &marcaTotal, SomaPasso, SomaFinal,
                                   SomaValor, SomaInverso, nullptr);
    sqlite3_create_function_v2(db, "ROUNDVALOR", 1, flags, nullptr, RoundValorSql, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "ROUNDVALOR", 2, flags, nullptr, RoundValorSql, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "VORN_CENTAVOS", 1, flags, nullptr, CentavosSql, nullptr,
                               nullptr, nullptr);
    // Not deterministic: a trigger reads the value of the moment. The setter owns the state.
    auto* parametros = new ParametrosSessao;
    sqlite3_create_function_v2(db, "VORN_PARAMETRO", 1, SQLITE_UTF8, parametros, LerParametro, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "VORN_PARAMETRO", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, parametros,
                               DefinirParametro, nullptr, nullptr, ApagarParametros);
    sqlite3_create_function_v2(db, "VORN_LINHAS", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr, LinhasPasso,
                               LinhasFinal, nullptr);
    sqlite3_create_function_v2(db, "VORN_SOMAR", 2, flags, nullptr, SomarValoresSql, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "VORN_SEMACENTO", 1, flags, nullptr, SemAcentoSql, nullptr, nullptr, nullptr);
}

} // namespace Nutilsqlite
