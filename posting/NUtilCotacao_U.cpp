// Quotations of the currencies by date.
#include "NUtilCotacao_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"

namespace Nutilcotacao_u {
TnUtilCotacao& ControleCotacao()
{
    static TnUtilCotacao instancia;
    return instancia;
}
} // namespace Nutilcotacao_u

TnUtilCotacao::Cotacao TnUtilCotacao::Ler(int codigoMoeda, const QDate& data) const
{
    Cotacao c;
    if (codigoMoeda == 0 || !data.isValid())
        return c;
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("SELECT DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA FROM COTACAO WHERE CODIGOMOEDA = :m "
                       "AND DATACOTACAO <= :d ORDER BY DATACOTACAO DESC LIMIT 1"),
        {{QStringLiteral("m"), codigoMoeda}, {QStringLiteral("d"), data}});
    if (cur->Next()) {
        c.data = cur->Value(0).toDate();
        c.compra = Decimal::FromVariant(cur->Value(1));
        c.venda = Decimal::FromVariant(cur->Value(2));
    }
    return c;
}

void TnUtilCotacao::DadosCotacao(int codigoMoeda, const QDate& data)
{
    if (m_lida && codigoMoeda == m_moeda && data == m_data)
        return;
    m_moeda = codigoMoeda;
    m_data = data;
    m_cotacao = Ler(codigoMoeda, data);
    m_lida = true;
}

Decimal TnUtilCotacao::ConverterValorEmMoeda(const Decimal& valor)
{
    m_invalida = m_cotacao.compra.IsZero() || m_cotacao.data != m_data;
    if (m_cotacao.compra.IsZero())
        return Decimal();
    return Decimal::Div(valor, m_cotacao.compra, 2);
}

Decimal TnUtilCotacao::GetUltimaCotacaoValida(int tipoCotacao)
{
    if (tipoCotacao == 3 && !m_cotacao.venda.IsZero())
        return m_cotacao.venda;
    return m_cotacao.compra;
}

QDate TnUtilCotacao::RetornaDataValidaCotacao(int tipoCotacao, const QDate& data)
{
    Q_UNUSED(tipoCotacao);
    return Ler(m_moeda, data).data;
}

int TnUtilCotacao::GetCasasDecimaisMoeda(int codigoMoeda)
{
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("SELECT CASASDECIMAIS FROM MOEDA WHERE CODIGOMOEDA = :m"),
                                          {{QStringLiteral("m"), codigoMoeda}});
    if (cur->Next() && !cur->Value(0).isNull())
        return cur->Value(0).toInt();
    return 2;
}

void TnUtilCotacao::LimparChave()
{
    m_lida = false;
    m_moeda = 0;
    m_data = QDate();
    m_cotacao = Cotacao();
    m_invalida = false;
}
