// TnComandoSQLite: a positional statement prepared, bound and stepped on the SQLite engine.
#include "host/db/NComandoSQLite_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/ErroArquivoSQLite_p.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsqlite_U.h"

#include <QByteArray>
#include <QDateTime>
#include <QScopeGuard>

#include <sqlite3.h>

namespace {

// Prepares one SQL text on the connection's SQLite handle, keeps the compiled statement for many
// runs and reads its columns in place. Ligar fills the parameters and Executar steps through the
// rows, while Percorrer lets the engine call back for each row through a reader bound to parameter
// 1. The column readers go through Valor, which picks between the stepped row and the row
// Percorrer is handing over, so they have meaning only while a row is being answered. A refusal
// after preparation leaves through Falhou as a database error.
sqlite3* Db(void* p) { return static_cast<sqlite3*>(p); }
sqlite3_stmt* Stmt(void* p) { return static_cast<sqlite3_stmt*>(p); }

QString Mensagem(sqlite3* db)
{
    // The engine's buffer is overwritten by later calls on the handle, so the text is copied into
    // a QString at once.
    return QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(db)));
}

// Null as Qt's driver takes it: no value, or a null text, blob or timestamp.
bool Nulo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    default:
        return false;
    }
}

} // namespace

TnComandoSQLite::TnComandoSQLite(const TnDMConexao& con, const QString& sql)
    : m_con(con), m_db(con.HandleSQLite()), m_sql(sql)
{
    // The text is compiled from its UTF-8 bytes with an explicit length, and PERSISTENT tells the
    // engine that the statement will be kept for long.
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(Db(m_db), texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the statement is finalized
        // here; on a null pointer this does nothing.
        sqlite3_finalize(stmt);
        throw ErroSQLiteDoArquivo(Db(m_db), Mensagem(Db(m_db)), sqlite3_extended_errcode(Db(m_db)), QString::number(rc));
    }
    m_stmt = stmt;
    // One slot per parameter, sized once: Ligar hands the engine pointers into values held here,
    // and Parametros answers this size.
    m_valores.resize(size_t(sqlite3_bind_parameter_count(stmt)));
}

TnComandoSQLite::~TnComandoSQLite()
{
    sqlite3_finalize(Stmt(m_stmt));
}

void TnComandoSQLite::Ligar(int i, const QVariant& valor)
{
    // The message counts from 1 as SQL does: i = 3 on a statement of 3 parameters is reported as
    // parameter 4 of 3.
    if (i < 0 || size_t(i) >= m_valores.size())
        throw Exception(QStringLiteral("Parâmetro %1 fora do comando (%2 parâmetros).").arg(i + 1).arg(m_valores.size()));
    sqlite3_stmt* s = Stmt(m_stmt);
    const int p = i + 1;
    int rc;
    // the kinds every row carries, bound without a converted copy (as ValorParaBind converts them);
    // a typed null goes the long way
    const int tipo = valor.typeId();
    const bool numero = tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double
        || tipo == qMetaTypeId<Decimal>();
    // The engine copies numbers as they are bound, so this path leaves the slot in m_valores
    // untouched.
    if (numero && !valor.isNull()) {
        if (tipo == QMetaType::Int)
            rc = sqlite3_bind_int(s, p, *static_cast<const int*>(valor.constData()));
        else if (tipo == QMetaType::LongLong)
            rc = sqlite3_bind_int64(s, p, *static_cast<const qlonglong*>(valor.constData()));
        else if (tipo == QMetaType::Double)
            rc = sqlite3_bind_double(s, p, *static_cast<const double*>(valor.constData()));
        else
            rc = sqlite3_bind_double(s, p, Nutilsqlite::DecimalParaDouble(*static_cast<const Decimal*>(valor.constData())));
        if (rc != SQLITE_OK)
            Falhou(rc);
        return;
    }
    // Text and blobs are bound as SQLITE_STATIC, which makes the engine read our memory while it
    // steps. The converted value therefore lives in the member slot until the next Ligar of the
    // same parameter, not in a local.
    QVariant& v = m_valores[size_t(i)];
    // a text goes as it is, as ValorParaBind leaves it
    v = tipo == QMetaType::QString ? valor : m_con.ValorParaBind(valor);
    if (Nulo(v)) {
        rc = sqlite3_bind_null(s, p);
    } else {
        switch (v.typeId()) {
        case QMetaType::QByteArray: {
            const auto* b = static_cast<const QByteArray*>(v.constData());
            // An empty blob that is not null arrives here and is stored with length zero, whereas
            // a null one was bound as NULL above.
            rc = sqlite3_bind_blob(s, p, b->constData(), int(b->size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = sqlite3_bind_int(s, p, v.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(s, p, *static_cast<const double*>(v.constData()));
            break;
        // An unsigned value may not fit in 32 signed bits: 4294967295 stays positive only when
        // bound as 64 bits.
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(s, p, v.toLongLong());
            break;
        case QMetaType::QDateTime:
            v = static_cast<const QDateTime*>(v.constData())->toString(Qt::ISODateWithMs);
            [[fallthrough]];
        default:
            if (v.typeId() != QMetaType::QString)
                v = v.toString();
            {
                const auto* t = static_cast<const QString*>(v.constData());
                // The length is given in bytes and each UTF-16 unit takes two, so a text of 4
                // units is bound with 8.
                rc = sqlite3_bind_text16(s, p, t->utf16(), int(t->size() * 2), SQLITE_STATIC);
            }
            break;
        }
    }
    if (rc != SQLITE_OK)
        Falhou(rc);
}

int TnComandoSQLite::Executar(const std::function<void()>& linha)
{
    sqlite3_stmt* s = Stmt(m_stmt);
    // the statement is left ready for the next run, whatever happens while its rows are read
    struct Reinicio
    {
        // Resetting on the way out also covers an exception thrown by the row callback; without it
        // the next Ligar would be refused because the statement is still running.
        sqlite3_stmt* s;
        bool ativo = true;
        ~Reinicio()
        {
            if (ativo)
                sqlite3_reset(s);
        }
    } reinicio{s};
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            if (linha)
                linha();
            continue;
        }
        if (rc == SQLITE_DONE)
            break;
        // as Qt's driver: the statement reset, then the connection's message and code read
        reinicio.ativo = false;
        // The guard is switched off because the reset happens here, and its result is the code of
        // the step that failed.
        Falhou(sqlite3_reset(s));
    }
    // The engine keeps this count from the last insert, update or delete of the connection, so it
    // says nothing about a select.
    return sqlite3_changes(Db(m_db));
}

void TnComandoSQLite::Percorrer(const std::function<void()>& linha)
{
    if (m_valores.empty())
        throw Exception(QStringLiteral("O comando não tem o parâmetro do leitor de linhas: ") + m_sql);
    Nutilsqlite::LeitorLinhas leitor;
    leitor.linha = [this, &linha](void* const* valores, int n) {
        m_linha = valores;
        m_colunasLinha = n;
        linha();
    };
    sqlite3_stmt* s = Stmt(m_stmt);
    if (const int rc = sqlite3_bind_pointer(s, 1, &leitor, Nutilsqlite::TipoLeitorLinhas, nullptr); rc != SQLITE_OK)
        Falhou(rc);
    // Executar has already reset the statement when this runs, so parameter 1 can be rebound. The
    // pointer to the local reader must not outlive this call, and a null m_linha sends Valor back
    // to the stepped row.
    const auto fim = qScopeGuard([this, s] {
        m_linha = nullptr;
        sqlite3_bind_null(s, 1);
    });
    // the statement's one row (the aggregate's) is stepped as any other statement's; a refusal
    // raised by the reader's exception gives way to that exception
    try {
        Executar();
    } catch (...) {
        if (leitor.erro)
            std::rethrow_exception(leitor.erro);
        throw;
    }
}

void* TnComandoSQLite::Valor(int coluna) const
{
    // a column's value read in place: each connection is used by one thread at a time
    if (!m_linha)
        return sqlite3_column_value(Stmt(m_stmt), coluna);
    if (coluna < 0 || coluna >= m_colunasLinha)
        throw Exception(QStringLiteral("Coluna %1 fora da linha lida (%2 colunas).").arg(coluna).arg(m_colunasLinha));
    return m_linha[coluna];
}

qint64 TnComandoSQLite::Inteiro(int coluna) const
{
    return sqlite3_value_int64(static_cast<sqlite3_value*>(Valor(coluna)));
}

bool TnComandoSQLite::Nula(int coluna) const
{
    return sqlite3_value_type(static_cast<sqlite3_value*>(Valor(coluna))) == SQLITE_NULL;
}

QString TnComandoSQLite::Texto(int coluna) const
{
    // the stored UTF-8 converted once, by Qt
    auto* v = static_cast<sqlite3_value*>(Valor(coluna));
    // The text is asked for before its length: the first call may convert the value to UTF-8, and
    // the byte count must be that of the converted form.
    const unsigned char* t = sqlite3_value_text(v);
    if (!t)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v));
}

QDate TnComandoSQLite::Data(int coluna) const
{
    auto* v = static_cast<sqlite3_value*>(Valor(coluna));
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return QDate::fromString(Texto(coluna).left(10), Qt::ISODate);
    const unsigned char* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    // Reads the digits of the half-open range from de to ate, or answers -1 when another character
    // is found.
    const auto digitos = [t](int de, int ate) {
        int v = 0;
        for (int i = de; i < ate; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    if (n >= 10 && t[4] == '-' && t[7] == '-') {
        // "2024-03-15 10:00" gives 2024, 3 and 15 from positions 0-3, 5-6 and 8-9, without
        // building a QString.
        const int a = digitos(0, 4), m = digitos(5, 7), d = digitos(8, 10);
        if (a >= 0 && m >= 0 && d >= 0)
            return QDate(a, m, d);
    }
    return QDate::fromString(Texto(coluna).left(10), Qt::ISODate);
}

bool TnComandoSQLite::ValorDecimal(int coluna, int casas, Decimal& saida) const
{
    auto* v = static_cast<sqlite3_value*>(Valor(coluna));
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        // A whole number is exact already, so casas plays no part here.
        saida = Decimal(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        saida = Nutilsqlite::DoubleParaDecimal(sqlite3_value_double(v), casas);
        return true;
    case SQLITE_TEXT: {
        const auto d = Decimal::Parse(Texto(coluna));
        if (!d)
            return false;
        saida = d->Round(casas);
        return true;
    }
    default:
        return false;
    }
}

bool TnComandoSQLite::Centavos(int coluna, qint64& centavos) const
{
    auto* v = static_cast<sqlite3_value*>(Valor(coluna));
    switch (sqlite3_value_type(v)) {
    case SQLITE_FLOAT: {
        long long c = 0;
        if (!Nutilsqlite::CentavosExatos(sqlite3_value_double(v), c))
            return false;
        centavos = c;
        return true;
    }
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(v);
        // 12 becomes 1200 cents. When the product does not fit in 64 bits the answer is false and
        // centavos must not be used.
        return !__builtin_mul_overflow(n, sqlite3_int64(100), &centavos);
    }
    default:
        return false;
    }
}

void TnComandoSQLite::Falhou(int codigo) const
{
    // The extended code tells the kinds of constraint apart; the caller's code serves only when
    // the handle reports none.
    const int ext = sqlite3_extended_errcode(Db(m_db));
    throw ErroSQLiteDoArquivo(Db(m_db), Mensagem(Db(m_db)), ext != 0 ? ext : codigo, QString::number(ext != 0 ? ext : codigo));
}
