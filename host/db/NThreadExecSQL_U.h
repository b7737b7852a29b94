// The one worker thread: runs a single SQL statement on its own connection (same settings
// as the host's) while the caller polls for the end; inline mode runs it on the caller's thread.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QMutex>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <thread>

class TnThreadExecSQL
{
public:
    TnThreadExecSQL(const ConfigConexao& config, const QString& sql, const QVariantMap& params = {},
                    bool emLinha = false);
    // Waits for the statement to end.
    ~TnThreadExecSQL();
    TnThreadExecSQL(const TnThreadExecSQL&) = delete;
    TnThreadExecSQL& operator=(const TnThreadExecSQL&) = delete;

    void Execute();                       // starts (or, inline, runs) the statement
    bool Terminou() const { return m_terminou.load(); }
    void Esperar();
    QString LastError() const;            // empty when it ran without error
    int LinhasAfetadas() const { return m_linhas.load(); }

private:
    void Rodar();

    ConfigConexao m_config;
    QString m_sql;
    QVariantMap m_params;
    bool m_emLinha;
    std::thread m_thread;
    std::atomic<bool> m_terminou{false};
    std::atomic<int> m_linhas{0};
    mutable QMutex m_mutex;
    QString m_erro;
};
