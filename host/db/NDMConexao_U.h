// The host's database connection: SQLite file or PostgreSQL server over Qt Sql,
// with prepared-statement cache, nested transaction 1, error classification and
// the session-wide host connection.
#pragma once

#include "host/core/Excecoes.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildialeto_U.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class QSettings;
class TnComandoPG;
class TnComandoSQLite;
class QSqlError;
class QSqlQuery;

// Where to connect. The PostgreSQL password is never kept here: libpq takes it from
// PGPASSWORD or ~/.pgpass.
struct ConfigConexao
{
    TipoConexao tipo = TipoConexao::SQLite;
    QString arquivo;          // SQLite file
    QString host;             // PostgreSQL
    int porta = 0;
    QString banco;
    QString usuario;
    QString opcoes;           // further libpq keywords ("sslmode=require ...")
    int busyTimeoutMs = 30000;

    static ConfigConexao SQLiteArquivo(const QString& arquivo);
    // libpq-style "host=... port=... dbname=... user=..."; a password keyword is refused
    // (Exception pointing to PGPASSWORD and ~/.pgpass).
    static ConfigConexao PostgreSQL(const QString& conninfo);
    // "sqlite:<file>", "pg:<conninfo>" / "postgresql:<conninfo>", or a plain file path.
    static ConfigConexao DeTexto(const QString& texto);
    // Group "BancoDados": Tipo (sqlite|pg), Arquivo, Host, Porta, Banco, Usuario, Opcoes.
    static ConfigConexao DeSettings(QSettings& settings);
    // VORN_DB (same forms as DeTexto); empty gives nullopt-like default with empty arquivo.
    static ConfigConexao DeAmbiente();

    // conninfo for messages and logs: other secrets (sslpassword) shown as ***.
    QString ConnInfo() const;
};

class TnDMConexao
{
public:
    explicit TnDMConexao(const ConfigConexao& config);   // opens; throws EDatabaseError
    ~TnDMConexao();
    TnDMConexao(const TnDMConexao&) = delete;
    TnDMConexao& operator=(const TnDMConexao&) = delete;

    TipoConexao PegarTipoCon() const { return m_config.tipo; }
    bool EhSQLite() const { return m_config.tipo == TipoConexao::SQLite; }
    bool EhPostgreSQL() const { return m_config.tipo == TipoConexao::PostgreSQL; }
    const ConfigConexao& Config() const { return m_config; }
    QSqlDatabase& Database() { return m_db; }
    // sqlite3* of a SQLite connection (nullptr on PostgreSQL).
    void* HandleSQLite() const { return m_sqlite; }
    // PGconn* of a PostgreSQL connection, the Qt driver's own (nullptr on SQLite).
    void* HandlePG() const { return m_pg; }

    // `sql` limited to its first n rows in this dialect.
    QString LimitarLinhas(const QString& sql, int n) const;

    // Runs one statement with named parameters (:pX); answers rows affected.
    int ExecuteDirect(const QString& sql, const QVariantMap& params = {});
    int ExecuteDirect(const QString& sql, const QVariantList& params);
    int ExecuteDirect(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> params)
    {
        return ExecuteDirect(sql, QVariantMap(params));
    }
    int ExecuteCommand(const QString& sql, const QVariantMap& params = {}) { return ExecuteDirect(sql, params); }
    // Opens a forward cursor over the result.
    std::unique_ptr<TnSQLCursor> ExecuteQuery(const QString& sql, const QVariantMap& params = {});
    std::unique_ptr<TnSQLCursor> ExecuteQuery(const QString& sql, const QVariantList& params);
    std::unique_ptr<TnSQLCursor> ExecuteQuery(const QString& sql,
                                              std::initializer_list<std::pair<QString, QVariant>> params)
    {
        return ExecuteQuery(sql, QVariantMap(params));
    }
    // Runs a script of several statements (DDL), outside the statement cache.
    void ExecutarScript(const QString& script);
    // Drops every cached prepared statement (and the held SQLite ones). Done after CREATE/ALTER/DROP
    // run here; call it when another connection changed the shape of tables this one has queried.
    void LimparCacheComandos();
    // SQLite: the DML statement `sql` with positional '?' parameters (run as written, without the
    // dialect macros), prepared on the engine once and held by the connection until
    // LimparCacheComandos or close. Take it again for each run: the reference lasts until then.
    TnComandoSQLite& ComandoSQLite(const QString& sql);
    // PostgreSQL: the same, prepared on the server and run with libpq in this session; deallocated
    // by LimparCacheComandos.
    TnComandoPG& ComandoPG(const QString& sql);
    // The one of the two above for this connection's engine, handed to `usar` (a generic callable
    // that binds and runs it; the caller includes both commands' headers); answers what it answers.
    template <class F>
    auto ComandoDireto(const QString& sql, F&& usar)
    {
        if (EhPostgreSQL())
            return usar(ComandoPG(sql));
        return usar(ComandoSQLite(sql));
    }

    // Transaction 1: a start inside an open transaction joins it; only the outermost
    // commit commits; a rollback at any depth ends the whole transaction and the
    // outer commits/rollbacks that follow do nothing.
    void StartTransaction(int id = 1, bool = true, bool = false);
    void StartTransactionRO(int id = 1);
    void Commit(int id = 1);
    void CommitRO(int id = 1) { Commit(id); }
    void RollBack(int id = 1);
    bool InTransaction(int id = 1) const;
    bool EmTransacao() const { return m_profundidade > 0; }
    int ProfundidadeTransacao() const { return m_profundidade; }

    // Named savepoints inside transaction 1 (GuardaSavepoint is the RAII form). Under a
    // savepoint a rollback at a depth it opened returns to the savepoint instead of ending
    // the transaction: what was written before the savepoint stays, the outer levels go on,
    // and the inner levels' later commits and rollbacks do nothing. Outside every savepoint
    // the rule above holds. Names are letters, digits and underscores.
    void CriarSavepoint(const QString& nome);
    // Keeps the savepoint's writes; an Exception when a rollback already undid them.
    void LiberarSavepoint(const QString& nome);
    // Undoes the savepoint's writes and closes it.
    void DesfazerSavepoint(const QString& nome);
    // A rollback has just returned to the innermost savepoint (no level was started since).
    bool SavepointDesfeito() const;

    // On PostgreSQL each write inside a transaction runs under a savepoint, so a failed
    // statement (e.g. a key violation the caller retries) leaves the transaction usable,
    // as on SQLite. On by default.
    void SetSavepointPorComando(bool v) { m_savepointPorComando = v; }
    bool SavepointPorComando() const { return m_savepointPorComando; }

    // Dialect macros ({SUBSTRING(..)}, {concat(..)}, ...) translated on the fly.
    bool PodeOnSQLConverte = true;
    // Current user code (0 = nobody logged in) and interactive flag (false in tests/CLI).
    int CodigoUsuario = 0;
    bool Interativo = false;

    // A second connection with the same settings, for a worker thread: create it on the
    // thread that uses it.
    std::unique_ptr<TnDMConexao> CriarNovanSQLConnection() const;

    // Throws the classified EDatabaseError of a failed Qt call.
    [[noreturn]] void LancarErro(const QSqlError& erro, const QString& sql) const;
    // The engine's error classified and worded for the user.
    EDatabaseError ErroDoMotor(const QSqlError& erro, bool consultarCatalogo) const;
    // The EDatabaseError of a SQLite refusal: the engine's message, classified by its extended
    // code `ext`, table and constraint read from the message, `codigo` as the native code.
    static EDatabaseError ErroSQLite(const QString& texto, int ext, const QString& codigo);

    // Session parameters the database code reads (e.g. "vorn.saldos_em_lote"): they last until
    // the current transaction ends (commit or rollback), so an aborted transaction never leaves
    // one set. PostgreSQL: set_config(name, value, true) / current_setting(name, true); SQLite:
    // kept with the connection, read in SQL as VORN_PARAMETRO('name'). Names are letters, digits
    // and underscores in dot-separated parts; an empty value clears the parameter. Setting one
    // outside a transaction is an Exception.
    void SetParametroSessao(const QString& nome, const QString& valor);
    QString ParametroSessao(const QString& nome);

    // Per-connection memo for host helpers (e.g. sequences known to exist); cleared on rollback.
    QHash<QString, QVariant>& Memo() { return m_memo; }

    // Internal: statement cache used by cursors.
    ComandoSQL* Preparar(const QString& sql, bool usarCache);
    void Devolver(ComandoSQL* c);
    void Executar(ComandoSQL* c, const QVariantMap* mapa, const QVariantList* lista);
    QVariant ValorParaBind(const QVariant& v) const;

private:
    friend class TnComandoPG;
    // PostgreSQL: a result the driver still reads row by row is finished, so that the session
    // takes a statement sent straight to it
    void TerminarPendente();
    void Abrir();
    void ExecSimples(const QString& sql);
    void MarcarAbortada(const QSqlError& erro);
    QString TextoFinal(const QString& sql) const;
    void EncerrarParametrosSessao();
    int ExecutarComando(const QString& sql, const QVariantMap* mapa, const QVariantList* lista);
    std::unique_ptr<TnSQLCursor> AbrirCursor(const QString& sql, const QVariantMap* mapa, const QVariantList* lista);

    ConfigConexao m_config;
    QString m_nome;
    QSqlDatabase m_db;
    void* m_sqlite = nullptr;
    void* m_pg = nullptr;
    int m_profundidade = 0;
    QHash<QString, QVariant> m_memo;
    bool m_savepointPorComando = true;
    struct Savepoint
    {
        QString nome;
        int profundidade = 0;     // depth at which it was created
        bool desfeito = false;    // a rollback returned to it
        bool ignorar = false;     // inner levels still unwinding after that rollback
        bool erroAntes = false;   // the transaction had already failed before it
    };
    QList<Savepoint> m_savepoints;
    void VoltarAoSavepoint(Savepoint& sp);
    void FecharSavepoint(const QString& nome, bool desfazer);
    // SQLite: some session parameter was set in the current transaction
    bool m_parametrosSessao = false;
    // PostgreSQL: a statement refused outside a savepoint ended the transaction's work
    QString m_erroQueAbortou;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

// The session's host connection (nullptr until set). The setter does not take ownership.
TnDMConexao* nDMConexao();
void SetnDMConexao(TnDMConexao* conexao);
// The host connection, or an Exception when none is set.
TnDMConexao& ConexaoHost();

// RAII savepoint inside the open transaction: undone unless Liberar() was called.
class GuardaSavepoint
{
public:
    GuardaSavepoint(TnDMConexao& con, const QString& nome);
    ~GuardaSavepoint();
    GuardaSavepoint(const GuardaSavepoint&) = delete;
    GuardaSavepoint& operator=(const GuardaSavepoint&) = delete;
    void Liberar();
    void Desfazer();

private:
    TnDMConexao& m_con;
    QString m_nome;
    bool m_aberto = true;
};

// RAII transaction on a connection: rolls back unless Commit() was called.
class GuardaTransacao
{
public:
    explicit GuardaTransacao(TnDMConexao& con, bool somenteLeitura = false);
    ~GuardaTransacao();
    GuardaTransacao(const GuardaTransacao&) = delete;
    GuardaTransacao& operator=(const GuardaTransacao&) = delete;
    void Commit();
    void RollBack();

private:
    TnDMConexao& m_con;
    bool m_aberta = true;
};
