// TnThreadExecSQL: one statement on a connection of its own thread.
#include "host/db/NThreadExecSQL_U.h"

// Runs one SQL statement on a connection opened inside Rodar, either on a std::thread or, with
// emLinha, directly within Execute, and leaves the outcome in members the caller can poll.
TnThreadExecSQL::TnThreadExecSQL(const ConfigConexao& config, const QString& sql, const QVariantMap& params,
                                 bool emLinha)
    : m_config(config), m_sql(sql), m_params(params), m_emLinha(emLinha)
{
}

TnThreadExecSQL::~TnThreadExecSQL()
{
    Esperar();
}

void TnThreadExecSQL::Execute()
{
    if (m_thread.joinable() || m_terminou)
        return;
    if (m_emLinha)
        Rodar();
    else
        m_thread = std::thread([this] { Rodar(); });
}

void TnThreadExecSQL::Esperar()
{
    if (m_thread.joinable())
        m_thread.join();
}

QString TnThreadExecSQL::LastError() const
{
    QMutexLocker trava(&m_mutex);
    return m_erro;
}

void TnThreadExecSQL::Rodar()
{
    try {
        TnDMConexao con(m_config);
        m_linhas = con.ExecuteDirect(m_sql, m_params);
    } catch (const std::exception& e) {
        QMutexLocker trava(&m_mutex);
        m_erro = QString::fromUtf8(e.what());
    }
    // Set last, so whoever sees it true finds m_linhas or m_erro already filled.
    m_terminou = true;
}
