// Manager of the small-business product's database, one connection per establishment.
#include "host/product/Nutilwzt_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

// Keeps the connection to one establishment's own database and manages the CFGESTABWZT row that
// says where it is. Choosing another company or establishment drops the connection, and Conn opens
// the new one when it is first needed. The configuration functions are static and work on the
// table alone, so saving a new place does not touch a connection that a manager already has open.
void TnGerenteWZT::Limpar()
{
    m_conexao.reset();
    m_empresa = 0;
    m_estab = 0;
    m_inscricao.clear();
}

void TnGerenteWZT::SetCodigoEmpresa(int v)
{
    // Setting the same company again keeps the connection. After a real change, a reference
    // obtained earlier from Conn is no longer valid and must be asked for again.
    if (v != m_empresa)
        m_conexao.reset();
    m_empresa = v;
}

void TnGerenteWZT::SetCodigoEstab(int v)
{
    if (v != m_estab)
        m_conexao.reset();
    m_estab = v;
}

TnDMConexao& TnGerenteWZT::Conn()
{
    // The configuration is read only while there is no connection, so a changed one takes effect
    // after Limpar or a change of company or establishment.
    if (!m_conexao) {
        const std::optional<ConfigConexao> config = ConfigConexaoEstab(m_empresa, m_estab);
        if (!config)
            throw Exception(QStringLiteral("A conexão com o banco de dados do Pequenas Empresas não está configurada para "
                                           "a empresa %1, estabelecimento %2.")
                                .arg(m_empresa)
                                .arg(m_estab));
        // If opening throws, m_conexao stays empty and the next call tries again.
        m_conexao = std::make_unique<TnDMConexao>(*config);
    }
    return *m_conexao;
}

std::optional<ConfigConexao> TnGerenteWZT::ConfigConexaoEstab(int codigoEmpresa, int codigoEstab)
{
    const QString texto = Nutildb::PegarValorCampo(QStringLiteral("CFGESTABWZT"), QStringLiteral("CONEXAO"),
                                                   QStringLiteral("CODIGOEMPRESA = :pEmpresa and CODIGOESTAB = :pEstab"),
                                                   {{QStringLiteral("pEmpresa"), codigoEmpresa},
                                                    {QStringLiteral("pEstab"), codigoEstab}})
                              .toString()
                              .trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    return ConfigConexao::DeTexto(texto);
}

void TnGerenteWZT::GravarConfigConexao(int codigoEmpresa, int codigoEstab, const QString& texto)
{
    const QString t = texto.trimmed();
    const QVariantMap chave{{QStringLiteral("pEmpresa"), codigoEmpresa}, {QStringLiteral("pEstab"), codigoEstab}};
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao transacao(con);
    // Deleting first lets the same path serve new and existing branches; an empty text simply
    // stops after the delete. Commit is reached only once DeTexto and the insert have gone
    // through.
    con.ExecuteDirect(QStringLiteral("delete from CFGESTABWZT where CODIGOEMPRESA = :pEmpresa and CODIGOESTAB = :pEstab"),
                      chave);
    if (!t.isEmpty()) {
        ConfigConexao::DeTexto(t);   // refuses a password before anything is kept
        QVariantMap valores = chave;
        valores.insert(QStringLiteral("pConexao"), t);
        con.ExecuteDirect(QStringLiteral("insert into CFGESTABWZT (CODIGOEMPRESA, CODIGOESTAB, CONEXAO) "
                                         "values (:pEmpresa, :pEstab, :pConexao)"),
                          valores);
    }
    transacao.Commit();
}
