// Command batches and the upsert builder.
#include "host/db/BlockCommand_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

#include <QtGlobal>

// Queues SQL texts with their parameters to run on one connection, and separately builds an
// insert-or-update statement. TBlockCommand owns the queue and its Executar drains it from the
// front; the auto-flushing subclass calls that same Executar from Adicionar once a block is full.
// TMergeUpsert does not use the queue: Campo collects columns and values, SQL and Params number
// them by position so that markers and values agree, and its Executar sends both straight to the
// given connection.
TBlockCommand::TBlockCommand(TnDMConexao* con, int tamanhoBloco) : m_tamanhoBloco(tamanhoBloco), m_con(con) {}

TBlockCommand::~TBlockCommand()
{
    if (!m_comandos.isEmpty())
        qWarning("TBlockCommand: %d comando(s) descartado(s) sem execução", int(m_comandos.size()));
}

TnDMConexao& TBlockCommand::Conexao() const
{
    return m_con ? *m_con : ConexaoHost();
}

TipoConexao TBlockCommand::Dialeto() const
{
    return Conexao().PegarTipoCon();
}

void TBlockCommand::Adicionar(const QString& sql, const QVariantMap& params)
{
    // Blank text is ignored without an error, so Quantidade does not grow for it.
    if (!sql.trimmed().isEmpty())
        m_comandos.append({sql, params});
}

QStringList TBlockCommand::Comandos() const
{
    QStringList lista;
    for (const Item& i : m_comandos)
        lista << i.sql;
    return lista;
}

int TBlockCommand::Executar()
{
    TnDMConexao& con = Conexao();
    int linhas = 0;
    while (!m_comandos.isEmpty()) {
        // A command leaves the queue only after it ran, so one that throws stays at the head and
        // is tried first next time.
        linhas += con.ExecuteDirect(m_comandos.first().sql, m_comandos.first().params);
        m_comandos.removeFirst();
    }
    return linhas;
}

int TBlockCommand::ExecutarComTransacao()
{
    GuardaTransacao t(Conexao());
    const int linhas = Executar();
    t.Commit();
    return linhas;
}

// A size of zero or less becomes 500; otherwise the limit would be met at once and each command
// would run alone.
TAutoExecBlockCommand::TAutoExecBlockCommand(TnDMConexao* con, int tamanhoBloco)
    : TBlockCommand(con, tamanhoBloco > 0 ? tamanhoBloco : 500)
{
}

void TAutoExecBlockCommand::Adicionar(const QString& sql, const QVariantMap& params)
{
    TBlockCommand::Adicionar(sql, params);
    if (Quantidade() >= m_tamanhoBloco)
        Executar();
}

TMergeUpsert::TMergeUpsert(const QString& tabela, const QStringList& chaves) : m_tabela(tabela), m_chaves(chaves)
{
    // Names are pasted into the SQL text and cannot be bound as parameters, so they are validated
    // here and in Campo.
    Nutildb::ValidarIdentificador(tabela);
    if (chaves.isEmpty())
        throw Exception(QStringLiteral("Informe as colunas-chave de %1.").arg(tabela));
    for (const QString& c : chaves)
        Nutildb::ValidarIdentificador(c);
}

TMergeUpsert& TMergeUpsert::Campo(const QString& nome, const QVariant& valor)
{
    Nutildb::ValidarIdentificador(nome);
    const qsizetype i = m_campos.indexOf(nome, 0);
    if (i >= 0) {
        m_valores[i] = valor;
    } else {
        m_campos << nome;
        m_valores << valor;
    }
    return *this;
}

QString TMergeUpsert::SQL() const
{
    for (const QString& k : m_chaves) {
        if (!m_campos.contains(k, Qt::CaseInsensitive))
            throw Exception(QStringLiteral("Valor da chave %1 não informado para %2.").arg(k, m_tabela));
    }
    QStringList marcas, sets;
    for (qsizetype i = 0; i < m_campos.size(); ++i) {
        marcas << QStringLiteral(":m%1").arg(i);
        // Keys stay out of SET: key ID with fields ID and NOME gives VALUES (:m0, :m1) ON CONFLICT
        // (ID) DO UPDATE SET NOME = excluded.NOME, while ID alone gives DO NOTHING.
        if (!m_chaves.contains(m_campos[i], Qt::CaseInsensitive))
            sets << QStringLiteral("%1 = excluded.%1").arg(m_campos[i]);
    }
    const QString acao = sets.isEmpty() ? QStringLiteral("DO NOTHING")
                                        : QStringLiteral("DO UPDATE SET ") + sets.join(QLatin1String(", "));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) %5")
        .arg(m_tabela, m_campos.join(QLatin1String(", ")), marcas.join(QLatin1String(", ")),
             m_chaves.join(QLatin1String(", ")), acao);
}

QVariantMap TMergeUpsert::Params() const
{
    QVariantMap p;
    for (qsizetype i = 0; i < m_valores.size(); ++i)
        p.insert(QStringLiteral("m%1").arg(i), m_valores[i]);
    return p;
}

int TMergeUpsert::Executar(TnDMConexao& con) const
{
    return con.ExecuteDirect(SQL(), Params());
}

QString GetFromTabelaSistema()
{
    return QString();
}
