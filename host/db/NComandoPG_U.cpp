// TnComandoPG: a positional statement prepared on the PostgreSQL server and run with libpq.
#include "host/db/NComandoPG_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>

namespace {

// Prepares one SQL text as a named statement on the PostgreSQL server and runs it as often as
// needed through libpq. The constructor prepares it under a name made from this counter, Ligar
// writes each value into a buffer that lasts between runs, and Executar sends the buffers. While
// Executar walks the rows, its callback reads the current one through Inteiro; the result is
// released before Executar returns. The destructor frees the server statement, so the connection
// must outlive the object.
QAtomicInt g_proximo = 0;

PGconn* Conn(void* p) { return static_cast<PGconn*>(p); }
PGresult* Res(void* p) { return static_cast<PGresult*>(p); }

// '?' outside quotes becomes $1, $2, ...; `n` counts them.
QByteArray Numerados(const QString& sql, int& n)
{
    QString s;
    s.reserve(sql.size() + 16);
    QChar aspa;
    n = 0;
    for (const QChar c : sql) {
        // A doubled quote inside a literal closes and reopens it, so the scan stays in step: a = ?
        // AND b = '?' becomes a = $1 AND b = '?' with n = 1.
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
        } else if (c == u'\'' || c == u'"') {
            aspa = c;
        } else if (c == u'?') {
            s += u'$' + QString::number(++n);
            continue;
        }
        s += c;
    }
    return s.toUtf8();
}

// The refusal as Qt's driver reports it: the session's message with the state code.
QSqlError ErroQt(PGconn* conn, PGresult* res)
{
    // The session's message is the fallback for when libpq returned no result at all; a message in
    // the result takes precedence.
    QString texto = QString::fromUtf8(PQerrorMessage(conn));
    QString codigo;
    if (res) {
        if (const char* r = PQresultErrorMessage(res); r && *r)
            texto = QString::fromUtf8(r);
        if (const char* e = PQresultErrorField(res, PG_DIAG_SQLSTATE))
            codigo = QString::fromLatin1(e);
        if (!codigo.isEmpty())
            texto += QStringLiteral("(%1)").arg(codigo);
    }
    const auto tipo = PQstatus(conn) == CONNECTION_OK ? QSqlError::StatementError : QSqlError::ConnectionError;
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), texto, tipo, codigo);
}

bool Nulo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // A QVariant can hold a null string without being null itself, so the content is examined too.
    // An empty but non-null string is not NULL.
    if (v.typeId() == QMetaType::QString)
        return static_cast<const QString*>(v.constData())->isNull();
    if (v.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray*>(v.constData())->isNull();
    return false;
}

} // namespace

TnComandoPG::TnComandoPG(TnDMConexao& con, const QString& sql)
    : m_con(con), m_conn(con.HandlePG()), m_sql(sql)
{
    if (!m_conn)
        throw Exception(QStringLiteral("Comando PostgreSQL numa conexão que não é PostgreSQL."));
    int n = 0;
    const QByteArray texto = Numerados(sql, n);
    m_nome = "vorn_cmd_" + QByteArray::number(g_proximo.fetchAndAddRelaxed(1));
    con.TerminarPendente();
    PGresult* res = PQprepare(Conn(m_conn), m_nome.constData(), texto.constData(), n, nullptr);
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
        // Built before PQclear, because the message and state code are read from the result.
        const QSqlError erro = ErroQt(Conn(m_conn), res);
        PQclear(res);
        m_conn = nullptr;
        con.MarcarAbortada(erro);
        con.LancarErro(erro, sql);
    }
    PQclear(res);
    m_valores.resize(size_t(n));
    // Parameters start as NULL, so one that is never bound is sent as NULL.
    m_nulos.assign(size_t(n), true);
    m_formatos.assign(size_t(n), 0);
    m_tamanhos.assign(size_t(n), 0);
}

TnComandoPG::~TnComandoPG()
{
    PQclear(Res(m_resultado));
    if (!m_conn)
        return;
    m_con.TerminarPendente();
    PQclear(PQexec(Conn(m_conn), ("DEALLOCATE " + m_nome).constData()));
}

void TnComandoPG::Ligar(int i, const QVariant& valor)
{
    // Indexes count from 0 but the message counts from 1: index 2 on a two-parameter command is
    // reported as parameter 3.
    if (i < 0 || size_t(i) >= m_valores.size())
        throw Exception(QStringLiteral("Parâmetro %1 fora do comando (%2 parâmetros).").arg(i + 1).arg(m_valores.size()));
    const size_t p = size_t(i);
    QByteArray& b = m_valores[p];
    // Back to text, since an earlier binding of this parameter may have left the binary format
    // set.
    m_formatos[p] = 0;
    const int tipo = valor.typeId();
    // the kinds every row carries, written without a converted copy
    if (tipo == QMetaType::QString && !Nulo(valor)) {
        b = static_cast<const QString*>(valor.constData())->toUtf8();
        m_nulos[p] = false;
        return;
    }
    if (!valor.isNull() && (tipo == QMetaType::Int || tipo == QMetaType::LongLong)) {
        b.setNum(tipo == QMetaType::Int ? qlonglong(*static_cast<const int*>(valor.constData()))
                                        : *static_cast<const qlonglong*>(valor.constData()));
        m_nulos[p] = false;
        return;
    }
    const QVariant v = m_con.ValorParaBind(valor);
    m_nulos[p] = Nulo(v);
    // The old buffer may stay as it is, because Executar passes a null pointer for this parameter.
    if (m_nulos[p])
        return;
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        b = *static_cast<const QByteArray*>(v.constData());
        // Bytes go in binary format, where the length counts, so zero bytes inside survive; the
        // other kinds go as text.
        m_formatos[p] = 1;
        break;
    case QMetaType::Double:
        // The shortest text that reads back as the same double: 0.1 is sent as 0.1, not with a
        // tail of digits.
        b.setNum(*static_cast<const double*>(v.constData()), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        b.setNum(v.toLongLong());
        break;
    // Kept apart from the signed case, as values above 9223372036854775807 would not fit there.
    case QMetaType::ULongLong:
        b.setNum(v.toULongLong());
        break;
    case QMetaType::QDateTime:
        b = static_cast<const QDateTime*>(v.constData())->toString(Qt::ISODateWithMs).toUtf8();
        break;
    default:
        b = v.toString().toUtf8();
        break;
    }
}

int TnComandoPG::Executar(const std::function<void()>& linha)
{
    if (!m_conn)
        throw Exception(QStringLiteral("Comando PostgreSQL sem sessão."));
    const size_t n = m_valores.size();
    std::vector<const char*> valores(n);
    for (size_t i = 0; i < n; ++i) {
        // These pointers lead into the buffers of Ligar, which must not change before the call
        // below. An empty value still has a valid pointer, which keeps it distinct from NULL.
        valores[i] = m_nulos[i] ? nullptr : m_valores[i].constData();
        m_tamanhos[i] = int(m_valores[i].size());
    }
    // a write inside a transaction goes under a savepoint when the connection asks for one
    const bool savepoint = m_con.EmTransacao() && m_con.SavepointPorComando();
    if (savepoint)
        m_con.ExecSimples(QStringLiteral("SAVEPOINT vorn_cmd"));
    else
        m_con.TerminarPendente();
    PQclear(Res(m_resultado));
    // The final 0 asks for results as text, the form Inteiro parses.
    m_resultado = PQexecPrepared(Conn(m_conn), m_nome.constData(), int(n), valores.data(), m_tamanhos.data(),
                                 m_formatos.data(), 0);
    PGresult* res = Res(m_resultado);
    const ExecStatusType estado = PQresultStatus(res);
    // A null result also reports a failure status, so it takes this path.
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK) {
        const QSqlError erro = ErroQt(Conn(m_conn), res);
        PQclear(res);
        m_resultado = nullptr;
        // Rolling back to the savepoint leaves the transaction usable, and since that keeps the
        // savepoint defined it is released as well. Without one, PostgreSQL refuses further
        // commands in a failed transaction, so the connection is told.
        if (savepoint) {
            PQclear(PQexec(Conn(m_conn), "ROLLBACK TO SAVEPOINT vorn_cmd"));
            PQclear(PQexec(Conn(m_conn), "RELEASE SAVEPOINT vorn_cmd"));
        } else {
            m_con.MarcarAbortada(erro);
        }
        m_con.LancarErro(erro, m_sql);
    }
    // Frees the result on each way out, including a callback that throws, and resets the member so
    // that Inteiro answers 0 afterwards.
    struct Limpeza
    {
        void*& r;
        ~Limpeza()
        {
            PQclear(Res(r));
            r = nullptr;
        }
    } limpeza{m_resultado};
    const char* afetadas = PQcmdTuples(res);
    // The count comes as text, empty for commands that have none, such as DDL; those answer 0.
    const int feitas = afetadas && *afetadas ? atoi(afetadas) : 0;
    if (linha) {
        const int linhas = PQntuples(res);
        // The row index is a member because Inteiro uses it to know which row the callback is on.
        for (m_linha = 0; m_linha < linhas; ++m_linha)
            linha();
    }
    if (savepoint)
        m_con.ExecSimples(QStringLiteral("RELEASE SAVEPOINT vorn_cmd"));
    return feitas;
}

qint64 TnComandoPG::Inteiro(int coluna) const
{
    PGresult* res = Res(m_resultado);
    // NULL, a column out of range and the absence of a result all answer 0, so a caller cannot
    // tell them from a stored zero.
    if (!res || coluna < 0 || coluna >= PQnfields(res) || PQgetisnull(res, m_linha, coluna))
        return 0;
    return QByteArray(PQgetvalue(res, m_linha, coluna)).toLongLong();
}
