// TnSaldosEmLote: the connection's bulk balance mode and the grouped addition of the listed entries.
#include "posting/VornSaldosEmLote_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

namespace {

// Whether the database has the bulk upkeep (a database without the stored balances has not).
bool Suportado(TnDMConexao& con)
{
    const QString chave = QStringLiteral("saldos_em_lote:tabela");
    auto it = con.Memo().constFind(chave);
    if (it == con.Memo().cend())
        it = con.Memo().insert(chave, Nutildb::ExisteTabela(con, QStringLiteral("SALDOCTBPENDENTE")));
    return it->toBool();
}

} // namespace

const QString& TnSaldosEmLote::NomeParametro()
{
    static const QString nome = QStringLiteral("vorn.saldos_em_lote");
    return nome;
}

TnSaldosEmLote::TnSaldosEmLote(TnDMConexao& conexao, Abrangencia abrangencia)
    : m_con(conexao), m_suportado(Suportado(conexao))
{
    const bool alteracoes = abrangencia == Abrangencia::Alteracoes;
    if (!m_suportado || !m_con.EmTransacao() || (alteracoes && m_con.EhSQLite()))
        return;
    m_anterior = m_con.ParametroSessao(NomeParametro());
    m_con.SetParametroSessao(NomeParametro(), alteracoes ? QStringLiteral("2") : QStringLiteral("1"));
    m_ativo = true;
}

TnSaldosEmLote::~TnSaldosEmLote()
{
    try {
        if (m_ativo)
            Aplicar();
    } catch (...) {
        // a failed transaction: what is listed goes with its rollback
    }
    try {
        if (m_ativo && m_con.EmTransacao())
            m_con.SetParametroSessao(NomeParametro(), m_anterior);
    } catch (...) {
        // the transaction ended or failed: its parameters went with it
    }
}

bool TnSaldosEmLote::Listados(int entradas)
{
    if (!m_ativo || !m_con.EhSQLite())
        return false;
    m_listados += entradas;
    if (m_listados < kEntradasEntreContagens)
        return false;
    m_listados = 0;
    const auto cur = m_con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM SALDOCTBPENDENTE"));
    return cur->Next() && cur->Value(0).toLongLong() > kMaxPendentes;
}

void TnSaldosEmLote::Aplicar()
{
    m_listados = 0;
    if (!m_suportado)
        return;
    if (m_con.EhSQLite())
        m_con.ExecuteDirect(QStringLiteral("INSERT INTO VORN_SALDO_APLICAR_PENDENTES (APLICAR) VALUES (1)"));
    else
        m_con.ExecuteQuery(QStringLiteral("SELECT VORN_SALDO_APLICAR_PENDENTES()"))->Next();
}
