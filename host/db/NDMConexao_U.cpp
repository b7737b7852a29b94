// TnDMConexao: opening, statement cache, binding, transaction 1 and error classification.
#include "host/db/NDMConexao_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilpasta_U.h"
#include "host/db/ComandoSQL_p.h"
#include "host/db/ErroArquivoSQLite_p.h"
#include "host/db/NComandoPG_U.h"
#include "host/db/NComandoSQLite_U.h"
#include "host/db/Nutildb_U.h"
#include "host/core/Nutil_U.h"
#include "host/db/Nutilsqlite_U.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <unordered_map>

namespace {

// Opens one SQLite or PostgreSQL session through Qt, runs SQL on it and keeps nested transactions
// and savepoints in step with the engine. A statement is converted to the engine's dialect,
// prepared or taken from the cache, bound, executed and given back for reuse. An engine failure is
// classified by its code and text and raised as an EDatabaseError. Transactions are counted by
// depth, so inner starts and commits only move a counter, and that depth also decides what
// savepoints, session parameters and rollbacks may do.
TnDMConexao* g_conexaoHost = nullptr;
// Shared by the connections of the process and atomic, so that connections opened on different
// threads still get different names.
QAtomicInt g_contador;

constexpr int LimiteCache = 400;

// libpq conninfo "k=v k='v w'" into pairs (a password refused).
QList<QPair<QString, QString>> LerConnInfo(const QString& texto)
{
    // Walks the text once with i as the cursor, one pair per turn: user='ana b' port=5433 gives
    // (user, ana b) and (port, 5433). Pairs keep their order, and a repeated keyword appears
    // twice.
    QList<QPair<QString, QString>> pares;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        while (i < n && texto[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const qsizetype ig = texto.indexOf(u'=', i);
        // Without an equals sign the keyword is left empty, which the pattern below refuses.
        const QString chave = ig < 0 ? QString() : texto.mid(i, ig - i).trimmed().toLower();
        // only libpq keywords; the text itself may hold a password, so it is not echoed
        static const QRegularExpression reChave(QStringLiteral("^[a-z_]+$"));
        if (!reChave.match(chave).hasMatch())
            throw Exception(QStringLiteral("Conexão PostgreSQL inválida: informe pares chave=valor "
                                           "(host=... port=... dbname=... user=...)."));
        i = ig + 1;
        while (i < n && texto[i].isSpace())
            ++i;
        QString valor;
        if (i < n && texto[i] == u'\'') {
            ++i;
            while (i < n && texto[i] != u'\'') {
                // Inside quotes a backslash makes the next character literal, so 'a\'b' is read as
                // a'b instead of ending at the inner quote.
                if (texto[i] == u'\\' && i + 1 < n)
                    ++i;
                valor += texto[i++];
            }
            ++i;
        } else {
            while (i < n && !texto[i].isSpace())
                valor += texto[i++];
        }
        // a password in the text would stand in the process list and in settings files
        if (chave == u"password")
            throw Exception(QStringLiteral("A senha não é aceita no texto da conexão PostgreSQL: informe-a na "
                                           "variável de ambiente PGPASSWORD ou no arquivo ~/.pgpass."));
        pares.append({chave, valor});
    }
    return pares;
}

// Keywords whose values are secrets: never written into a text shown or logged.
bool ChaveSecreta(const QString& chave)
{
    // Matches by ending, so that sslpassword is covered as well as password.
    return chave.endsWith(QLatin1String("password"));
}

QString Cotar(const QString& v)
{
    // An empty value is quoted too; written bare, its keyword would be followed by nothing and the
    // next pair could be taken for its value.
    if (!v.isEmpty() && !v.contains(u' ') && !v.contains(u'\'') && !v.contains(u'\\'))
        return v;
    QString e = v;
    // Backslashes are doubled first: in the other order the ones added before quotes would be
    // doubled too, and LerConnInfo would not read the same value back.
    e.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + e + u'\'';
}

TipoErroBanco ClassificarSQLite(int ext, const QString& texto)
{
    // The full extended code is tried first, as it alone separates a primary key from another
    // unique constraint.
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return TipoErroBanco::ChavePrimaria;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return TipoErroBanco::ChaveEstrangeira;
    case SQLITE_CONSTRAINT_UNIQUE:
        return TipoErroBanco::Unico;
    case SQLITE_CONSTRAINT_TRIGGER:
        // The trigger's message carries the marker vorn_limite_valor when a value passes its
        // limit; a trigger refusal without it stays Outro.
        return texto.contains(QLatin1String("vorn_limite_valor")) ? TipoErroBanco::Estouro : TipoErroBanco::Outro;
    default:
        break;
    }
    // The low byte is the primary code, so extended variants fall into their family:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (ext & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TipoErroBanco::Bloqueio;
    case SQLITE_MISMATCH:
        return TipoErroBanco::ValorInvalido;
    case SQLITE_TOOBIG:
        return TipoErroBanco::Estouro;
    default:
        return TipoErroBanco::Outro;
    }
}

TipoErroBanco ClassificarPG(const QString& codigo, const QString& restricao, QSqlError::ErrorType tipoQt,
                            const QString& texto)
{
    // The server uses one code for every duplicate key. The constraint's name tells them apart:
    // PostgreSQL names a primary key contas_pkey by default, and any other name counts as Unico.
    if (codigo == u"23505")
        return restricao.endsWith(QLatin1String("_pkey"), Qt::CaseInsensitive) ? TipoErroBanco::ChavePrimaria
                                                                                : TipoErroBanco::Unico;
    if (codigo == u"23503")
        return TipoErroBanco::ChaveEstrangeira;
    // Lock not available, deadlock detected and serialization failure are all answered as
    // Bloqueio.
    if (codigo == u"55P03" || codigo == u"40P01" || codigo == u"40001")
        return TipoErroBanco::Bloqueio;
    if (codigo == u"22003" || (codigo == u"23514" && restricao.contains(QLatin1String("limite_valor"), Qt::CaseInsensitive)))
        return TipoErroBanco::Estouro;
    if (codigo == u"22P02" || codigo == u"22007" || codigo == u"22008" || codigo == u"22018")
        return TipoErroBanco::ValorInvalido;
    // Class 08 holds the connection exceptions, and the 57P codes here tell of a server shutting
    // down, crashed or still starting.
    if (codigo.startsWith(QLatin1String("08")) || codigo == u"57P01" || codigo == u"57P02" || codigo == u"57P03")
        return TipoErroBanco::ConexaoPerdida;
    // A connection lost on the client's side brings no SQLSTATE, so Qt's error type is tried first
    // and then libpq's own wording.
    if (codigo.isEmpty() && tipoQt == QSqlError::ConnectionError)
        return TipoErroBanco::ConexaoPerdida;
    const QString t = texto.toLower();
    if (codigo.isEmpty() && (t.contains(QLatin1String("server closed the connection"))
                             || t.contains(QLatin1String("no connection to the server"))
                             || t.contains(QLatin1String("connection to server"))))
        return TipoErroBanco::ConexaoPerdida;
    return TipoErroBanco::Outro;
}

// The error a user reads: the Portuguese text of its kind; the engine's own text goes to the log.
EDatabaseError ErroTraduzido(const QString& texto, TipoErroBanco tipo, const QString& tabela, const QString& restricao,
                             const QString& codigo)
{
    // With no known kind there is no translation to offer, so the engine's text is shown as it
    // came.
    if (tipo == TipoErroBanco::Outro)
        return EDatabaseError(texto, tipo, tabela, restricao, codigo, texto);
    Nutil::LogDebug(QStringLiteral("Erro do banco de dados (%1): %2").arg(codigo, texto));
    // TraduzirErroBD works on an EDatabaseError, so a raw one is built first. The one returned
    // shows the translated text and still carries the engine's text as its last argument.
    const EDatabaseError bruto(texto, tipo, tabela, restricao, codigo, texto);
    return EDatabaseError(Nutildb::TraduzirErroBD(bruto), tipo, tabela, restricao, codigo, texto);
}

// The server of a PostgreSQL connection as "host:port" (libpq's defaults when not given).
QString ServidorPG(const ConfigConexao& c)
{
    // Serves the message only, following the order configuration, environment, default: with
    // nothing given the text is localhost:5432.
    QString host = c.host.isEmpty() ? qEnvironmentVariable("PGHOST") : c.host;
    if (host.isEmpty())
        host = QStringLiteral("localhost");
    const QString porta = c.porta > 0 ? QString::number(c.porta) : qEnvironmentVariable("PGPORT", QStringLiteral("5432"));
    return host + u':' + porta;
}

// What a user reads when the connection cannot be opened; the engine's text goes to the log.
QString TextoFalhaConexao(const ConfigConexao& c, const QSqlError& e)
{
    // The comparisons below look for lower-case English fragments; a server message without them
    // ends in the general text about address and port.
    const QString motor = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).toLower();
    if (c.tipo == TipoConexao::SQLite) {
        const QString t = TextoErroArquivoSQLite(e.nativeErrorCode().toInt(), c.arquivo);
        // A code with no text of its own is told as a file that could not be opened, so the user
        // never gets an empty message.
        return t.isEmpty() ? TextoErroArquivoSQLite(SQLITE_CANTOPEN, c.arquivo) : t;
    }
    const QString servidor = ServidorPG(c);
    if (motor.contains(QLatin1String("authentication")) || motor.contains(QLatin1String("password")))
        return QStringLiteral("O servidor PostgreSQL em %1 recusou o usuário \"%2\": confira a senha (PGPASSWORD ou "
                              "~/.pgpass) e a permissão de acesso.").arg(servidor, c.usuario);
    if (motor.contains(QLatin1String("database")) && motor.contains(QLatin1String("does not exist")))
        return QStringLiteral("O banco de dados \"%1\" não existe no servidor PostgreSQL em %2.").arg(c.banco, servidor);
    return QStringLiteral("Não foi possível conectar ao servidor PostgreSQL em %1: verifique se ele está no ar e aceita "
                          "conexões nesse endereço e porta.").arg(servidor);
}

} // namespace

QString TextoErroArquivoSQLite(int ext, const QString& arquivo)
{
    // An empty answer means that the code is not about the file itself, and callers then classify
    // the error in the usual way.
    switch (ext & 0xff) {
    case SQLITE_READONLY:
        return QStringLiteral("O banco de dados %1 não aceita gravação (somente leitura): verifique as permissões do "
                              "arquivo e da sua pasta.").arg(arquivo);
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo %1 não é um banco de dados.").arg(arquivo);
    case SQLITE_CORRUPT:
        return QStringLiteral("O banco de dados %1 está danificado: restaure uma cópia de segurança.").arg(arquivo);
    case SQLITE_CANTOPEN:
        return QStringLiteral("Não foi possível abrir o banco de dados %1: verifique se a pasta existe e as permissões.")
            .arg(arquivo);
    default:
        return QString();
    }
}

EDatabaseError ErroSQLiteDoArquivo(sqlite3* db, const QString& texto, int ext, const QString& codigo)
{
    // The engine gives an empty name for a database in memory, and there is none without a handle.
    // With no file to mention, the error goes to ErroSQLite instead.
    const char* nome = db ? sqlite3_db_filename(db, "main") : nullptr;
    const QString t = TextoErroArquivoSQLite(ext, nome ? QString::fromUtf8(nome) : QString());
    if (t.isEmpty() || !nome || !*nome)
        return TnDMConexao::ErroSQLite(texto, ext, codigo);
    Nutil::LogDebug(QStringLiteral("Erro do banco de dados (%1): %2").arg(codigo, texto));
    return EDatabaseError(t, TipoErroBanco::Outro, QString(), QString(), codigo, texto);
}

// ---------------------------------------------------------------------------------------
// ConfigConexao

ConfigConexao ConfigConexao::SQLiteArquivo(const QString& arquivo)
{
    ConfigConexao c;
    c.tipo = TipoConexao::SQLite;
    c.arquivo = arquivo;
    return c;
}

ConfigConexao ConfigConexao::PostgreSQL(const QString& conninfo)
{
    ConfigConexao c;
    c.tipo = TipoConexao::PostgreSQL;
    QStringList outras;
    // Keywords with a field of their own fill it, the last of a repeated one winning, and the rest
    // are quoted again into opcoes. From "host=db port=5433 sslmode=require" come host db, porta
    // 5433 and opcoes "sslmode=require".
    for (const auto& [k, v] : LerConnInfo(conninfo)) {
        if (k == u"host" || k == u"hostaddr")
            c.host = v;
        else if (k == u"port")
            c.porta = v.toInt();
        else if (k == u"dbname")
            c.banco = v;
        else if (k == u"user")
            c.usuario = v;
        else
            outras << k + u'=' + Cotar(v);
    }
    c.opcoes = outras.join(u' ');
    return c;
}

ConfigConexao ConfigConexao::DeTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // "pg:host=db" is read as PostgreSQL and "sqlite:dados.db" as the file dados.db. A text with
    // no known prefix is taken whole as a SQLite path.
    for (const QString& prefixo : {QStringLiteral("postgresql:"), QStringLiteral("pg:")}) {
        if (t.startsWith(prefixo, Qt::CaseInsensitive))
            return PostgreSQL(t.mid(prefixo.size()));
    }
    if (t.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return SQLiteArquivo(t.mid(7));
    return SQLiteArquivo(t);
}

ConfigConexao ConfigConexao::DeSettings(QSettings& s)
{
    s.beginGroup(QStringLiteral("BancoDados"));
    ConfigConexao c;
    // A missing Tipo, or one other than the two PostgreSQL spellings, leads to the SQLite branch.
    const QString tipo = s.value(QStringLiteral("Tipo"), QStringLiteral("sqlite")).toString().toLower();
    if (tipo == u"pg" || tipo == u"postgresql") {
        c.tipo = TipoConexao::PostgreSQL;
        c.host = s.value(QStringLiteral("Host")).toString();
        c.porta = s.value(QStringLiteral("Porta"), 0).toInt();
        c.banco = s.value(QStringLiteral("Banco")).toString();
        c.usuario = s.value(QStringLiteral("Usuario")).toString();
        // a password keyword is refused, as in a connection text
        ConfigConexao limpa = PostgreSQL(s.value(QStringLiteral("Opcoes")).toString());
        // Only the leftover keywords are taken: a host or dbname written in Opcoes lands in
        // limpa's own fields and is dropped.
        c.opcoes = limpa.opcoes;
    } else {
        c.arquivo = s.value(QStringLiteral("Arquivo")).toString();
    }
    s.endGroup();
    return c;
}

ConfigConexao ConfigConexao::DeAmbiente()
{
    // With VORN_DB unset the text is empty and gives a SQLite configuration without a file, which
    // Abrir refuses.
    return DeTexto(qEnvironmentVariable("VORN_DB"));
}

QString ConfigConexao::ConnInfo() const
{
    // The result is meant for reading, as Abrir does in its log line, and not for connecting:
    // secrets come out masked.
    if (tipo == TipoConexao::SQLite)
        return QStringLiteral("sqlite:") + arquivo;
    QStringList p;
    if (!host.isEmpty())
        p << QStringLiteral("host=") + Cotar(host);
    if (porta > 0)
        p << QStringLiteral("port=%1").arg(porta);
    if (!banco.isEmpty())
        p << QStringLiteral("dbname=") + Cotar(banco);
    if (!usuario.isEmpty())
        p << QStringLiteral("user=") + Cotar(usuario);
    // The options are parsed again so that each value can be judged by its keyword; sslpassword=x
    // comes out as sslpassword=***.
    for (const auto& [k, v] : LerConnInfo(opcoes))
        p << k + u'=' + (ChaveSecreta(k) ? QStringLiteral("***") : Cotar(v));
    return p.join(u' ');
}

// ---------------------------------------------------------------------------------------
// Statement cache

struct TnDMConexao::Cache
{
    // Keyed by the converted text, while the two maps below are keyed by the text as given. The
    // commands are held by pointer, so their addresses survive a rehash while cursors use them.
    std::unordered_map<QString, std::unique_ptr<ComandoSQL>> cacheados;
    std::unordered_map<QString, std::unique_ptr<TnComandoSQLite>> sqlite;
    std::unordered_map<QString, std::unique_ptr<TnComandoPG>> pg;
};

TnDMConexao::TnDMConexao(const ConfigConexao& config)
    : m_config(config), m_cache(std::make_unique<Cache>())
{
    // Qt registers connections by name and replaces one whose name is used again, so every object
    // takes its own.
    m_nome = QStringLiteral("vorn-%1").arg(g_contador.fetchAndAddRelaxed(1));
    Abrir();
}

TnDMConexao::~TnDMConexao()
{
    if (g_conexaoHost == this)
        g_conexaoHost = nullptr;
    if (m_profundidade > 0) {
        // The query lives in this block only, so that it is gone before the database is closed.
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    // PostgreSQL drops a session's prepared statements with the session: the connection goes
    // first and the cached statements after it, without a DEALLOCATE round trip each (SQLite's
    // statements are finalized before its file is closed)
    const bool postgres = m_config.tipo == TipoConexao::PostgreSQL;
    if (!postgres)
        m_cache.reset();
    else
        for (auto& [sql, c] : m_cache->pg)
            c->Esquecer();
    m_db.close();
    // Qt expects no QSqlDatabase copy to be left when a name is removed, so the member is emptied
    // first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nome);
    m_cache.reset();
}

void TnDMConexao::Abrir()
{
    if (m_config.tipo == TipoConexao::SQLite) {
        // SQLite would take an empty name as a private temporary database and lose the data on
        // closing, so it is refused.
        if (m_config.arquivo.isEmpty())
            throw EDatabaseError(QStringLiteral("Arquivo do banco de dados não informado."));
        // a new ledger file is readable by its user only (entries, password hashes)
        if (m_config.arquivo != QLatin1String(":memory:") && !m_config.arquivo.startsWith(QLatin1String("file:")))
            Nutilpasta::CriarArquivoPrivado(m_config.arquivo);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        m_db.setDatabaseName(m_config.arquivo);
        // The engine waits up to this many milliseconds for another connection's lock before
        // answering busy.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_config.busyTimeoutMs));
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nome);
        m_db.setHostName(m_config.host);
        if (m_config.porta > 0)
            m_db.setPort(m_config.porta);
        m_db.setDatabaseName(m_config.banco);
        m_db.setUserName(m_config.usuario);
        m_db.setConnectOptions(m_config.opcoes);
    }
    if (!m_db.open()) {
        const QSqlError e = m_db.lastError();
        Nutil::LogDebug(QStringLiteral("Não foi possível conectar ao banco de dados (%1): %2").arg(m_config.ConnInfo(), e.text()));
        throw EDatabaseError(TextoFalhaConexao(m_config, e), TipoErroBanco::Outro, QString(), QString(),
                             e.nativeErrorCode(), e.text());
    }
    if (m_config.tipo == TipoConexao::SQLite) {
        // Qt hands over the native handle inside a QVariant, and its type name is checked before
        // the raw pointer is read. The handle still belongs to Qt's driver: m_sqlite is borrowed
        // and must not be closed.
        const QVariant h = m_db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            m_sqlite = *static_cast<sqlite3* const*>(h.constData());
        if (!m_sqlite)
            throw EDatabaseError(QStringLiteral("Driver SQLite sem acesso ao banco."));
        // Without this the engine reports plain 19 for any constraint; with it a primary key gives
        // 1555 and a unique index 2067, which ClassificarSQLite needs.
        sqlite3_extended_result_codes(static_cast<sqlite3*>(m_sqlite), 1);
        // SQLite keeps added functions per connection, so they are registered at each opening,
        // before any statement can name them.
        Nutilsqlite::RegistrarFuncoes(m_sqlite);
        ExecSimples(QStringLiteral("PRAGMA journal_mode=WAL"));
        ExecSimples(QStringLiteral("PRAGMA synchronous=NORMAL"));
        ExecSimples(QStringLiteral("PRAGMA foreign_keys=ON"));
        // temporary tables and statement journals in temporary files (kept in the OS cache):
        // in WAL mode every page a savepoint covers goes to the statement journal, and an
        // in-memory one is walked from its start each time a statement inside the savepoint
        // ends, so a long savepointed pass (a closing per company) slowed down quadratically
        ExecSimples(QStringLiteral("PRAGMA temp_store=FILE"));
        // up to 64 MiB of pages kept per connection (2 MiB by default): the entry table's date and
        // account indexes take writes all over, and a miss is a read from the file
        ExecSimples(QStringLiteral("PRAGMA cache_size=-65536"));
    } else {
        const QVariant h = m_db.driver()->handle();
        // the driver's PGconn*, named by the struct it stands for
        if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
            m_pg = *static_cast<PGconn* const*>(h.constData());
        if (!m_pg)
            throw EDatabaseError(QStringLiteral("Driver PostgreSQL sem acesso ao banco."));
        ExecSimples(QStringLiteral("SET client_min_messages = warning"));
        // Dates then come as yyyy-MM-dd whatever the server's own setting is.
        ExecSimples(QStringLiteral("SET datestyle = ISO, YMD"));
    }
}

void TnDMConexao::ExecSimples(const QString& sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql)) {
        // The failure is recorded before LancarErro, which throws and so lets nothing after it
        // run.
        MarcarAbortada(q.lastError());
        LancarErro(q.lastError(), sql);
    }
}

// Only the first failure is kept: those that follow merely say that the transaction is aborted and
// would hide the cause. Commit reports the text kept here, and RollBack clears it.
void TnDMConexao::MarcarAbortada(const QSqlError& erro)
{
    // PostgreSQL refuses everything after a failed statement and turns the COMMIT into a rollback
    // (the catalogue cannot be read in an aborted transaction)
    if (m_profundidade > 0 && m_config.tipo == TipoConexao::PostgreSQL && m_erroQueAbortou.isEmpty())
        m_erroQueAbortou = ErroDoMotor(erro, false).Message();
}

QString TnDMConexao::TextoFinal(const QString& sql) const
{
    return PodeOnSQLConverte ? Nutildialeto::Converter(sql, m_config.tipo) : sql;
}

ComandoSQL* TnDMConexao::Preparar(const QString& sqlOriginal, bool usarCache)
{
    const QString sql = TextoFinal(sqlOriginal);
    if (usarCache) {
        auto it = m_cache->cacheados.find(sql);
        // A statement still in use, for example by an open cursor over the same SQL, cannot be
        // shared, since running it again would break off the reading. A second one is then
        // prepared below for this caller alone.
        if (it != m_cache->cacheados.end() && !it->second->emUso) {
            it->second->emUso = true;
            return it->second.get();
        }
    }
    auto c = std::make_unique<ComandoSQL>();
    c->q = QSqlQuery(m_db);
    // Rows are read once from first to last, so Qt need not keep those already passed.
    c->q.setForwardOnly(true);
    // Numeric columns then arrive as text with all their digits instead of being rounded to a
    // double.
    if (m_config.tipo == TipoConexao::PostgreSQL)
        c->q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    c->sql = sql;
    c->nomes = Nutildialeto::NomesParametros(sql);
    // The placeholders are built once, at the same index as their names, so that binding a cached
    // command builds no strings.
    for (const QString& n : std::as_const(c->nomes))
        c->marcadores << u':' + n;
    c->escrita = !Nutildialeto::EhLeitura(sql);
    if (m_config.tipo == TipoConexao::PostgreSQL && c->nomes.isEmpty()) {
        // PostgreSQL prepares only plain DML; the rest (DDL, SET, ...) runs as it is.
        static const QStringList preparaveis{QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                                             QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                             QStringLiteral("WITH"), QStringLiteral("VALUES")};
        c->direto = !preparaveis.contains(Nutildialeto::PrimeiraPalavra(sql));
    }
    // A command that runs directly has no prepared form to keep, so it stays out of the cache.
    if (c->direto)
        usarCache = false;
    else if (!c->q.prepare(sql)) {
        MarcarAbortada(c->q.lastError());
        LancarErro(c->q.lastError(), sql);
    }
    c->emUso = true;
    if (usarCache && !m_cache->cacheados.count(sql)) {
        // At the limit every idle command is dropped at once. Those in use stay, so the map can
        // grow past 400 while many cursors are open.
        if (m_cache->cacheados.size() >= LimiteCache) {
            for (auto i = m_cache->cacheados.begin(); i != m_cache->cacheados.end();)
                i = i->second->emUso ? std::next(i) : m_cache->cacheados.erase(i);
        }
        c->cacheado = true;
        ComandoSQL* p = c.get();
        m_cache->cacheados.emplace(sql, std::move(c));
        return p;
    }
    // Ownership passes to the caller as a raw pointer: cacheado is false, so Devolver deletes it.
    return c.release();
}

void TnDMConexao::Devolver(ComandoSQL* c)
{
    if (!c)
        return;
    // Ends the reading before the command is kept or freed; on SQLite an unfinished select would
    // go on holding its read lock.
    c->q.finish();
    if (c->cacheado)
        c->emUso = false;
    else
        delete c;
}

TnComandoSQLite& TnDMConexao::ComandoSQLite(const QString& sql)
{
    if (!m_sqlite)
        throw Exception(QStringLiteral("Comando SQLite numa conexão que não é SQLite."));
    auto it = m_cache->sqlite.find(sql);
    if (it != m_cache->sqlite.end())
        return *it->second;
    // Preparing comes before the clearing below, so a refused text leaves the cache as it was.
    auto c = std::make_unique<TnComandoSQLite>(*this, sql);
    // Clearing destroys the statements handed out earlier: a reference got from this method holds
    // only until another text is asked for or LimparCacheComandos runs.
    if (m_cache->sqlite.size() >= 128)
        m_cache->sqlite.clear();
    return *m_cache->sqlite.emplace(sql, std::move(c)).first->second;
}

TnComandoPG& TnDMConexao::ComandoPG(const QString& sql)
{
    if (!m_pg)
        throw Exception(QStringLiteral("Comando PostgreSQL numa conexão que não é PostgreSQL."));
    auto it = m_cache->pg.find(sql);
    if (it != m_cache->pg.end())
        return *it->second;
    auto c = std::make_unique<TnComandoPG>(*this, sql);
    // The same rule as for SQLite: when the 129th different text arrives, the 128 kept ones are
    // deallocated and references to them end.
    if (m_cache->pg.size() >= 128)
        m_cache->pg.clear();
    return *m_cache->pg.emplace(sql, std::move(c)).first->second;
}

void TnDMConexao::TerminarPendente()
{
    // A forward-only query can leave its result partly read, and libpq then reports the session as
    // active. A statement sent through Qt makes the driver finish with that result, leaving the
    // session free for direct libpq calls.
    if (m_pg && PQtransactionStatus(static_cast<PGconn*>(m_pg)) == PQTRANS_ACTIVE) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SELECT 1"));
    }
}

void TnDMConexao::LimparCacheComandos()
{
    m_cache->sqlite.clear();
    m_cache->pg.clear();
    for (auto i = m_cache->cacheados.begin(); i != m_cache->cacheados.end();) {
        // A command in use is detached, not destroyed. This happens within one call too: a CREATE
        // run by ExecutarComando on SQLite is itself cached and in use here, and Devolver deletes
        // it afterwards.
        if (i->second->emUso) {
            i->second->cacheado = false;   // the cursor holding it frees it
            i->second.release();
            i = m_cache->cacheados.erase(i);
        } else {
            i = m_cache->cacheados.erase(i);
        }
    }
}

namespace {

// "yyyy-MM-dd HH:mm:ss.zzz" of the timestamp's own date and time, written digit by digit (every
// row of a bulk write carries one); years outside 1..9999 go through Qt.
QString TextoDataHora(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Only years of one to four digits fit the fixed layout.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999 || !t.isValid())
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const struct
    {
        int valor, digitos;
        char16_t depois;
    } partes[] = {{d.year(), 4, u'-'},  {d.month(), 2, u'-'},  {d.day(), 2, u' '}, {t.hour(), 2, u':'},
                  {t.minute(), 2, u':'}, {t.second(), 2, u'.'}, {t.msec(), 3, 0}};
    // 4+2+2+2+2+2+3 digits and 6 separators make exactly 23 characters, with no terminator.
    char16_t b[23];
    int pos = 0;
    for (const auto& p : partes) {
        // Fills each part from its last digit backwards, which leaves zeros in front: month 3 with
        // 2 digits writes 3, then v is 0 and a 0 goes before it, giving 03.
        for (int i = p.digitos - 1, v = p.valor; i >= 0; --i, v /= 10)
            b[pos + i] = char16_t(u'0' + v % 10);
        pos += p.digitos;
        if (p.depois)
            b[pos++] = p.depois;
    }
    return QString(reinterpret_cast<const QChar*>(b), 23);
}

} // namespace

QVariant TnDMConexao::ValorParaBind(const QVariant& v) const
{
    // A typed null and an invalid value both become the plain null, so the column's type never
    // depends on the kind of null given.
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool sqlite = m_config.tipo == TipoConexao::SQLite;
    const int tipo = v.metaType().id();
    if (tipo == qMetaTypeId<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        // SQLite receives an amount as a REAL, while PostgreSQL gets its decimal text and so keeps
        // it exact.
        return sqlite ? QVariant(Nutilsqlite::DecimalParaDouble(d)) : QVariant(d.ToString());
    }
    switch (tipo) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return TextoDataHora(*static_cast<const QDateTime*>(v.constData()));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Char:
    case QMetaType::QChar:
        return v.toString();
    default:
        return v;
    }
}

void TnDMConexao::Executar(ComandoSQL* c, const QVariantMap* mapa, const QVariantList* lista)
{
    if (mapa) {
        // Each name is looked up as written, then with a leading colon, then ignoring case and
        // colon, so pConta, :pConta and PCONTA all serve :pConta. Every name must be found, or a
        // cached command would run with a value left from its last use.
        for (qsizetype k = 0; k < c->nomes.size(); ++k) {
            const QString& nome = c->nomes[k];
            auto it = mapa->constFind(nome);
            if (it == mapa->cend())
                it = mapa->constFind(u':' + nome);
            if (it == mapa->cend()) {
                for (auto j = mapa->cbegin(); j != mapa->cend(); ++j) {
                    QStringView k(j.key());
                    if (k.startsWith(u':'))
                        k = k.mid(1);
                    if (k.compare(nome, Qt::CaseInsensitive) == 0) {
                        it = j;
                        break;
                    }
                }
            }
            if (it == mapa->cend())
                throw Exception(QStringLiteral("Parâmetro não informado: %1").arg(nome));
            c->q.bindValue(c->marcadores[k], ValorParaBind(it.value()));
        }
    } else if (lista) {
        // Without named parameters the expected count comes from the positional ones that Qt knows
        // after preparing. A list of another size is refused before anything is bound.
        const qsizetype esperados = c->nomes.isEmpty() ? c->q.boundValues().size() : c->nomes.size();
        if (lista->size() != esperados)
            throw Exception(QStringLiteral("Número de parâmetros incorreto: esperados %1, informados %2")
                                .arg(esperados).arg(lista->size()));
        for (qsizetype i = 0; i < lista->size(); ++i) {
            // Named parameters also accept a list, taken in the order of c->nomes.
            if (c->nomes.isEmpty())
                c->q.bindValue(int(i), ValorParaBind(lista->at(i)));
            else
                c->q.bindValue(c->marcadores[i], ValorParaBind(lista->at(i)));
        }
    } else if (!c->nomes.isEmpty()) {
        throw Exception(QStringLiteral("Parâmetro não informado: %1").arg(c->nomes.first()));
    }

    // In PostgreSQL a failed statement blocks the rest of the transaction. A savepoint around each
    // write confines the failure to that statement, so the caller can handle the error and go on.
    const bool savepoint = c->escrita && m_profundidade > 0 && m_savepointPorComando
        && m_config.tipo == TipoConexao::PostgreSQL;
    if (savepoint)
        ExecSimples(QStringLiteral("SAVEPOINT vorn_cmd"));
    if (!(c->direto ? c->q.exec(c->sql) : c->q.exec())) {
        // The error is copied first, since finishing the query and running the rollback below
        // could replace it.
        const QSqlError erro = c->q.lastError();
        // The handle's code belongs to this failure only when the engine reported one.
        int ext = m_sqlite && !erro.nativeErrorCode().isEmpty()
            ? sqlite3_extended_errcode(static_cast<sqlite3*>(m_sqlite)) : 0;
        c->q.finish();
        if (savepoint) {
            QSqlQuery r(m_db);
            // Going back to a savepoint does not remove it, hence the release that follows.
            r.exec(QStringLiteral("ROLLBACK TO SAVEPOINT vorn_cmd"));
            r.exec(QStringLiteral("RELEASE SAVEPOINT vorn_cmd"));
        } else {
            // Without the savepoint the whole transaction is lost, and Commit will need to name
            // the cause.
            MarcarAbortada(erro);
        }
        // The handle's code is the one of this failure; Qt's may be the primary code only.
        if (m_sqlite && ext != 0)
            throw ErroSQLiteDoArquivo(static_cast<sqlite3*>(m_sqlite),
                                      erro.databaseText().isEmpty() ? erro.text() : erro.databaseText(), ext,
                                      QString::number(ext));
        LancarErro(erro, c->sql);
    }
    if (savepoint)
        ExecSimples(QStringLiteral("RELEASE SAVEPOINT vorn_cmd"));
}

EDatabaseError TnDMConexao::ErroDoMotor(const QSqlError& erro, bool consultarCatalogo) const
{
    QString texto = erro.databaseText().trimmed();
    if (texto.isEmpty())
        texto = erro.text().trimmed();
    const QString codigo = erro.nativeErrorCode();
    TipoErroBanco tipo = TipoErroBanco::Outro;
    QString tabela, restricao;
    if (m_config.tipo == TipoConexao::SQLite) {
        // The handle keeps the code of its latest call, which may not be this failure. It is used
        // only when it tells of a constraint, where it is finer than Qt's; otherwise Qt's own code
        // is used.
        int ext = m_sqlite ? sqlite3_extended_errcode(static_cast<sqlite3*>(m_sqlite)) : 0;
        if ((ext & 0xff) != SQLITE_CONSTRAINT)
            ext = codigo.toInt();
        return ErroSQLiteDoArquivo(static_cast<sqlite3*>(m_sqlite), texto, ext, codigo);
    } else {
        static const QRegularExpression reRestricao(QStringLiteral("constraint \"([^\"]+)\""));
        static const QRegularExpression reTabela(QStringLiteral("on table \"([^\"]+)\""));
        // From: insert on table "itens" violates foreign key constraint "itens_conta_fk",
        // restricao becomes itens_conta_fk and tabela ITENS.
        const auto mr = reRestricao.match(texto);
        if (mr.hasMatch())
            restricao = mr.captured(1);
        const auto mt = reTabela.match(texto);
        if (mt.hasMatch())
            tabela = mt.captured(1).toUpper();
        static const QRegularExpression reRelacao(QStringLiteral("relation \"([^\"]+)\""));
        // Some messages name a relation instead of a table, and it is used only when the first
        // pattern found nothing.
        if (tabela.isEmpty())
            if (const auto mrel = reRelacao.match(texto); mrel.hasMatch())
                tabela = mrel.captured(1).toUpper();
        tipo = ClassificarPG(codigo, restricao, erro.type(), texto);
        // A primary key is recognised by its _pkey ending, so cutting those 5 characters leaves
        // the table: contas_pkey gives CONTAS.
        if (tipo == TipoErroBanco::ChavePrimaria && tabela.isEmpty())
            tabela = restricao.left(restricao.size() - 5).toUpper();
        // Runs on a query of its own and ignores a failure, so that looking for the table cannot
        // replace the error being reported. In an aborted transaction it fails and the table stays
        // empty.
        if (consultarCatalogo && tabela.isEmpty() && !restricao.isEmpty()) {
            // The message names only the index; the catalogue knows its table.
            QSqlQuery q(m_db);
            q.prepare(QStringLiteral("SELECT tablename FROM pg_indexes WHERE indexname = ? "
                                     "UNION SELECT CAST(conrelid::regclass AS TEXT) FROM pg_constraint WHERE conname = ?"));
            q.addBindValue(restricao);
            q.addBindValue(restricao);
            if (q.exec() && q.next())
                tabela = q.value(0).toString().toUpper();
        }
    }
    return ErroTraduzido(texto, tipo, tabela, restricao, codigo);
}

void TnDMConexao::LancarErro(const QSqlError& erro, const QString& sql) const
{
    Q_UNUSED(sql);
    throw ErroDoMotor(erro, true);
}

EDatabaseError TnDMConexao::ErroSQLite(const QString& texto, int ext, const QString& codigo)
{
    QString tabela, restricao;
    static const QRegularExpression reTabela(QStringLiteral("failed: ([A-Za-z0-9_]+)\\.(.*)$"));
    // "UNIQUE constraint failed: contas.codigo" gives table CONTAS and restricao codigo. With
    // several columns the rest of the list is kept as it stands, and a foreign key failure names
    // no table.
    const auto m = reTabela.match(texto);
    if (m.hasMatch()) {
        tabela = m.captured(1).toUpper();
        restricao = m.captured(2).trimmed();
    }
    static const QRegularExpression reLimite(QStringLiteral("vorn_limite_valor: ([A-Za-z0-9_]+)"));
    if (const auto ml = reLimite.match(texto); ml.hasMatch())
        tabela = ml.captured(1).toUpper();
    return ErroTraduzido(texto, ClassificarSQLite(ext, texto), tabela, restricao, codigo);
}

// ---------------------------------------------------------------------------------------
// Execution

int TnDMConexao::ExecutarComando(const QString& sql, const QVariantMap* mapa, const QVariantList* lista)
{
    ComandoSQL* c = Preparar(sql, true);
    // Gives the command back on every way out, including a refused parameter or a failed
    // execution.
    struct Devolucao
    {
        TnDMConexao* con;
        ComandoSQL* c;
        ~Devolucao() { con->Devolver(c); }
    } devolucao{this, c};
    Executar(c, mapa, lista);
    // Read before the command is given back, as Devolver finishes the query.
    const int linhas = c->q.numRowsAffected();
    // After a change of a table's shape the cached statements are prepared again: PostgreSQL
    // keeps their plans, and Qt's SQLite driver keeps their column count.
    const QString palavra = Nutildialeto::PrimeiraPalavra(c->sql);
    if (palavra == u"ALTER" || palavra == u"DROP" || palavra == u"CREATE")
        LimparCacheComandos();
    return linhas;
}

int TnDMConexao::ExecuteDirect(const QString& sql, const QVariantMap& params)
{
    return ExecutarComando(sql, &params, nullptr);
}

int TnDMConexao::ExecuteDirect(const QString& sql, const QVariantList& params)
{
    return ExecutarComando(sql, nullptr, &params);
}

std::unique_ptr<TnSQLCursor> TnDMConexao::AbrirCursor(const QString& sql, const QVariantMap* mapa,
                                                      const QVariantList* lista)
{
    ComandoSQL* c = Preparar(sql, true);
    // The cursor takes charge of the command only once it has run; until then a failure has to
    // return it here, or a cached one would stay marked as in use.
    try {
        Executar(c, mapa, lista);
    } catch (...) {
        Devolver(c);
        throw;
    }
    return std::unique_ptr<TnSQLCursor>(new TnSQLCursor(this, c));
}

std::unique_ptr<TnSQLCursor> TnDMConexao::ExecuteQuery(const QString& sql, const QVariantMap& params)
{
    return AbrirCursor(sql, &params, nullptr);
}

std::unique_ptr<TnSQLCursor> TnDMConexao::ExecuteQuery(const QString& sql, const QVariantList& params)
{
    return AbrirCursor(sql, nullptr, &params);
}

void TnDMConexao::ExecutarScript(const QString& script)
{
    // The whole script is converted first and then split, and the commands run one by one. No
    // transaction is opened here, so those before a failure remain unless the caller opened one.
    for (const QString& comando : Nutildialeto::SepararComandos(TextoFinal(script), m_config.tipo))
        ExecSimples(comando);
    LimparCacheComandos();
}

QString TnDMConexao::LimitarLinhas(const QString& sql, int n) const
{
    // Closing semicolons would end the statement before the limit: "select a from t;" with n = 5
    // becomes "select a from t LIMIT 5".
    QString s = sql.trimmed();
    while (s.endsWith(u';'))
        s.chop(1);
    return s + QStringLiteral(" LIMIT %1").arg(n);
}

// ---------------------------------------------------------------------------------------
// Session parameters

namespace {

void ValidarNomeParametro(const QString& nome)
{
    // Accepts identifiers joined by dots, such as vorn.usuario, up to 63 characters; an empty
    // part, as in vorn..usuario, is refused.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    if (nome.size() > 63 || !re.match(nome).hasMatch())
        throw Exception(QStringLiteral("Nome de parâmetro de sessão inválido: %1").arg(nome));
}

} // namespace

void TnDMConexao::SetParametroSessao(const QString& nome, const QString& valor)
{
    ValidarNomeParametro(nome);
    // The value is meant to last until the transaction ends. Outside one, PostgreSQL would drop it
    // as soon as the setting statement finished.
    if (m_profundidade == 0)
        throw Exception(QStringLiteral("O parâmetro de sessão %1 só vale dentro de uma transação.").arg(nome));
    const QVariantMap params{{QStringLiteral("nome"), nome}, {QStringLiteral("valor"), valor}};
    if (EhSQLite()) {
        ExecuteQuery(QStringLiteral("SELECT VORN_PARAMETRO(:nome, :valor)"), params)->Next();
        // Tells Commit and RollBack that there are values to clear; on PostgreSQL it stays false.
        m_parametrosSessao = true;
    } else {
        ExecuteQuery(QStringLiteral("SELECT set_config(CAST(:nome AS TEXT), CAST(:valor AS TEXT), true)"), params)->Next();
    }
}

QString TnDMConexao::ParametroSessao(const QString& nome)
{
    ValidarNomeParametro(nome);
    const QVariantMap params{{QStringLiteral("nome"), nome}};
    auto cur = ExecuteQuery(EhSQLite() ? QStringLiteral("SELECT VORN_PARAMETRO(:nome)")
                                       : QStringLiteral("SELECT current_setting(CAST(:nome AS TEXT), true)"),
                            params);
    // A parameter that was never set reads as an empty text, just like one set to empty.
    return cur->Next() ? cur->Value(0).toString() : QString();
}

void TnDMConexao::EncerrarParametrosSessao()
{
    // PostgreSQL drops transaction-local settings itself
    if (!m_parametrosSessao)
        return;
    // The flag goes down before the query, whose failure is ignored, so that ending the
    // transaction is never stopped by this clearing.
    m_parametrosSessao = false;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("SELECT VORN_PARAMETRO(NULL, NULL)"));
}

// ---------------------------------------------------------------------------------------
// Transaction 1

void TnDMConexao::StartTransaction(int, bool, bool)
{
    // A new start after a rollback to the savepoint opens new work, so commits and rollbacks count
    // again.
    if (!m_savepoints.isEmpty())
        m_savepoints.last().ignorar = false;
    // Only the outermost start reaches the engine. IMMEDIATE takes SQLite's write lock at once, so
    // a wait for another writer happens here and not halfway through the work.
    if (m_profundidade == 0)
        ExecSimples(m_config.tipo == TipoConexao::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                         : QStringLiteral("BEGIN"));
    // Raised after the BEGIN, so a refused one leaves the depth at 0.
    ++m_profundidade;
}

void TnDMConexao::StartTransactionRO(int)
{
    if (!m_savepoints.isEmpty())
        m_savepoints.last().ignorar = false;
    // Deferred on SQLite; a plain BEGIN on PostgreSQL, so that a write start joining it works.
    if (m_profundidade == 0)
        ExecSimples(QStringLiteral("BEGIN"));
    ++m_profundidade;
}

void TnDMConexao::Commit(int)
{
    if (m_profundidade == 0)
        return;
    // The work was already undone to the savepoint, and the depth went back with it. A commit
    // arriving from those inner levels must not lower it a second time.
    if (!m_savepoints.isEmpty() && m_savepoints.last().ignorar)
        return;
    // With two starts open the first commit only takes the depth from 2 to 1; the second one sends
    // the COMMIT.
    if (m_profundidade > 1) {
        --m_profundidade;
        return;
    }
    // The state is reset before the engine is asked, so the object is out of the transaction even
    // when the COMMIT fails.
    m_profundidade = 0;
    m_savepoints.clear();
    EncerrarParametrosSessao();
    // The server would accept the COMMIT of a failed transaction and quietly roll it back, so the
    // kept cause is raised instead of letting the caller believe the data was written.
    if (!m_erroQueAbortou.isEmpty()) {
        const QString causa = m_erroQueAbortou;
        m_erroQueAbortou.clear();
        m_memo.clear();
        QSqlQuery r(m_db);
        r.exec(QStringLiteral("ROLLBACK"));
        throw EDatabaseError(QStringLiteral("A transação foi desfeita por um erro anterior: ") + causa);
    }
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError e = q.lastError();
        QSqlQuery r(m_db);
        // A refused COMMIT can leave the transaction open in the engine while the depth here is
        // already 0, so it is ended explicitly.
        r.exec(QStringLiteral("ROLLBACK"));
        LancarErro(e, QStringLiteral("COMMIT"));
    }
}

void TnDMConexao::RollBack(int)
{
    if (m_profundidade == 0)
        return;
    if (!m_savepoints.isEmpty()) {
        Savepoint& sp = m_savepoints.last();
        if (sp.ignorar)
            return;
        // A rollback from a level opened inside the savepoint undoes only that far. With a
        // savepoint made at depth 1 and a start inside it, depth 2 is greater than 1 and the outer
        // transaction goes on.
        if (m_profundidade > sp.profundidade) {
            VoltarAoSavepoint(sp);
            return;
        }
    }
    m_savepoints.clear();
    // Outside that case every level ends together: from depth 2 it drops to 0, and the outer
    // level's own RollBack then finds nothing to do.
    m_profundidade = 0;
    EncerrarParametrosSessao();
    m_memo.clear();
    m_erroQueAbortou.clear();
    // SQLite ends the transaction itself on some failures: nothing is left to roll back
    if (m_sqlite && sqlite3_get_autocommit(static_cast<sqlite3*>(m_sqlite)))
        return;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("ROLLBACK")))
        LancarErro(q.lastError(), QStringLiteral("ROLLBACK"));
}

namespace {

bool NomeSavepointValido(const QString& nome)
{
    // The name is joined to the SQL text, as a savepoint's name cannot be a parameter, so only a
    // plain identifier is let through.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

} // namespace

void TnDMConexao::CriarSavepoint(const QString& nome)
{
    if (m_profundidade == 0)
        throw Exception(QStringLiteral("Ponto de salvamento fora de uma transação: %1").arg(nome));
    if (!NomeSavepointValido(nome))
        throw Exception(QStringLiteral("Nome de ponto de salvamento inválido: %1").arg(nome));
    ExecSimples(QStringLiteral("SAVEPOINT ") + nome);
    // Recorded only after the engine accepted the savepoint, so the list holds no entry that the
    // engine lacks.
    Savepoint sp;
    sp.nome = nome;
    sp.profundidade = m_profundidade;
    // Remembers whether the transaction had already failed at this point, in which case returning
    // to it does not clear the failure.
    sp.erroAntes = !m_erroQueAbortou.isEmpty();
    m_savepoints.push_back(sp);
}

void TnDMConexao::VoltarAoSavepoint(Savepoint& sp)
{
    // Levels opened inside the savepoint are forgotten. desfeito stays set until the savepoint is
    // closed, while ignorar lasts only until the next start.
    m_profundidade = sp.profundidade;
    sp.desfeito = true;
    sp.ignorar = true;
    m_memo.clear();
    // SQLite ends the whole transaction itself on some failures: nothing is left to return to
    if (m_sqlite && sqlite3_get_autocommit(static_cast<sqlite3*>(m_sqlite))) {
        m_savepoints.clear();
        m_profundidade = 0;
        m_erroQueAbortou.clear();
        EncerrarParametrosSessao();
        throw EDatabaseError(QStringLiteral("A transação foi encerrada pelo banco de dados."));
    }
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp.nome)) {
        const QSqlError e = q.lastError();
        m_savepoints.clear();
        m_profundidade = 1;
        RollBack(1);
        LancarErro(e, QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp.nome);
    }
    // Returning to the savepoint makes a failed PostgreSQL transaction usable again, so the cause
    // is dropped unless it came before the savepoint.
    if (!sp.erroAntes)
        m_erroQueAbortou.clear();
}

void TnDMConexao::FecharSavepoint(const QString& nome, bool desfazer)
{
    // Only the innermost savepoint can be closed, so they must end in the reverse order of their
    // creation; the name is compared without regard to case.
    if (m_savepoints.isEmpty() || m_savepoints.last().nome.compare(nome, Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("Ponto de salvamento não está aberto: %1").arg(nome));
    Savepoint& sp = m_savepoints.last();
    // Copied now because removeLast destroys the entry before the value is tested.
    const bool desfeito = sp.desfeito;
    if (desfazer)
        VoltarAoSavepoint(sp);
    if (m_savepoints.isEmpty())
        return;
    m_profundidade = sp.profundidade;
    m_savepoints.removeLast();
    // Needed after an undo as well, since the engine keeps a savepoint it has gone back to.
    ExecSimples(QStringLiteral("RELEASE SAVEPOINT ") + nome);
    // Someone inside had already rolled back, so a caller who releases expecting its writes to
    // stand is told that they are gone.
    if (!desfazer && desfeito)
        throw EDatabaseError(QStringLiteral("As gravações do ponto de salvamento %1 foram desfeitas.").arg(nome));
}

void TnDMConexao::LiberarSavepoint(const QString& nome)
{
    FecharSavepoint(nome, false);
}

void TnDMConexao::DesfazerSavepoint(const QString& nome)
{
    FecharSavepoint(nome, true);
}

bool TnDMConexao::SavepointDesfeito() const
{
    // True from a rollback to the innermost savepoint until the next start, the time in which
    // Commit and RollBack do nothing.
    return !m_savepoints.isEmpty() && m_savepoints.last().ignorar;
}

bool TnDMConexao::InTransaction(int) const
{
    return m_profundidade > 0;
}

std::unique_ptr<TnDMConexao> TnDMConexao::CriarNovanSQLConnection() const
{
    // Opens a separate session with the same configuration, outside this one's transaction and
    // without its uncommitted changes. With a :memory: file it is another, empty database.
    auto nova = std::make_unique<TnDMConexao>(m_config);
    nova->CodigoUsuario = CodigoUsuario;
    nova->Interativo = Interativo;
    nova->PodeOnSQLConverte = PodeOnSQLConverte;
    return nova;
}

// ---------------------------------------------------------------------------------------

TnDMConexao* nDMConexao()
{
    return g_conexaoHost;
}

void SetnDMConexao(TnDMConexao* conexao)
{
    // The pointer is only borrowed: the caller goes on owning the connection, whose destructor
    // clears it when it is the one set here.
    g_conexaoHost = conexao;
}

TnDMConexao& ConexaoHost()
{
    // For callers that cannot work without a connection, whereas nDMConexao may answer null.
    if (!g_conexaoHost)
        throw Exception(QStringLiteral("Não há conexão com o banco de dados."));
    return *g_conexaoHost;
}

GuardaSavepoint::GuardaSavepoint(TnDMConexao& con, const QString& nome) : m_con(con), m_nome(nome)
{
    // If this throws, the guard was never built and its destructor does not run, so nothing is
    // undone that was not opened.
    m_con.CriarSavepoint(nome);
}

GuardaSavepoint::~GuardaSavepoint()
{
    if (m_aberto) {
        // A destructor may run while another exception is on its way, and a second one leaving it
        // would end the program.
        try {
            m_con.DesfazerSavepoint(m_nome);
        } catch (...) {
        }
    }
}

void GuardaSavepoint::Liberar()
{
    // Lowered before the call: if the release throws, the destructor must not try to close the
    // same savepoint again.
    m_aberto = false;
    m_con.LiberarSavepoint(m_nome);
}

void GuardaSavepoint::Desfazer()
{
    m_aberto = false;
    m_con.DesfazerSavepoint(m_nome);
}

GuardaTransacao::GuardaTransacao(TnDMConexao& con, bool somenteLeitura) : m_con(con)
{
    // Started inside an open transaction, the guard merely adds a level to it, whichever kind was
    // asked for.
    if (somenteLeitura)
        m_con.StartTransactionRO(1);
    else
        m_con.StartTransaction(1);
}

GuardaTransacao::~GuardaTransacao()
{
    // Leaving the scope without Commit or RollBack, by an early return or an exception, undoes the
    // work.
    if (m_aberta) {
        try {
            m_con.RollBack(1);
        } catch (...) {
        }
    }
}

void GuardaTransacao::Commit()
{
    // A Commit that throws has already sent its own ROLLBACK, so the destructor is kept from
    // rolling back again.
    m_aberta = false;
    m_con.Commit(1);
}

void GuardaTransacao::RollBack()
{
    m_aberta = false;
    m_con.RollBack(1);
}
