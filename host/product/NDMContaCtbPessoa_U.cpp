// The person-account module: chosen persons, their reserved numbers and the creation of their accounts.
#include "host/product/NDMContaCtbPessoa_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/VornsfuncoesPessoa_U.h"
#include "host/product/Nutilproduto_U.h"

#include <algorithm>

namespace {
bool Cliente(int tipo) { return tipo == 1; }
QString Coluna(int tipo) { return Cliente(tipo) ? QStringLiteral("CONTACTBCLI") : QStringLiteral("CONTACTBFOR"); }
} // namespace

void TnDMContaCtbPessoa::CriarListaPessoa(const QString& selecao)
{
    m_pessoas.clear();
    m_dados.clear();
    QVariantMap params;
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL from PESSOA where 1 = 1")
                                            + Nutilinclusao::FilterInterval(selecao.trimmed(), QStringLiteral("CODIGOPESSOA"), params)
                                            + QStringLiteral(" order by CODIGOPESSOA"),
                                        params);
    while (c->Next()) {
        const int codigo = c->Value(0).toInt();
        m_pessoas.push_back(codigo);
        TPessoa& p = m_dados[codigo];
        p.nome = c->Value(1).toString().trimmed();
        p.inscrFederal = c->Value(2).toString().trimmed();
        p.sequencia = int(m_pessoas.size());
    }
}

void TnDMContaCtbPessoa::SetCodigoEmpresa(int codigoEmpresa)
{
    m_empresa = codigoEmpresa;
    m_grupo = Vornsfuncoes_u::GrupoPessoaDaEmpresa(codigoEmpresa);
    m_ultimaNova[0] = m_ultimaNova[1] = 0;
}

void TnDMContaCtbPessoa::LimparReservaContaCtb()
{
    for (TPessoa& p : m_dados)
        p.cliente = p.fornecedor = 0;
}

void TnDMContaCtbPessoa::GerarReservaContaCtb()
{
    // the same table PegarReservaContaPessoa reads, for all persons at once
    auto c = m_grupo != 0
        ? ConexaoHost().ExecuteQuery(QStringLiteral("select CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR from GRUPESSOACONTACTB "
                                                    "where CODIGOGRUPESSOA = :g"),
                                     {{QStringLiteral("g"), m_grupo}})
        : ConexaoHost().ExecuteQuery(QStringLiteral("select CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR from PESSOACONTACTB "
                                                    "where CODIGOEMPRESA = :e"),
                                     {{QStringLiteral("e"), m_empresa}});
    while (c->Next()) {
        const auto it = m_dados.find(c->Value(0).toInt());
        if (it == m_dados.end())
            continue;
        it->cliente = Nutilproduto::ParaInt64(c->Value(1), 0);
        it->fornecedor = Nutilproduto::ParaInt64(c->Value(2), 0);
    }
}

void TnDMContaCtbPessoa::LimparListaContaCtb() { m_lista.clear(); }

void TnDMContaCtbPessoa::GerarListaContaCtb(int tipo)
{
    const int t = Cliente(tipo) ? 1 : 2;
    for (int pessoa : m_pessoas) {
        const TPessoa& p = m_dados[pessoa];
        m_lista.push_back({pessoa, t, Cliente(t) ? p.cliente : p.fornecedor});
    }
}

QString TnDMContaCtbPessoa::PegarNomePessoa(int pessoa) const { return m_dados.value(pessoa).nome; }
QString TnDMContaCtbPessoa::PegarInscrFederal(int pessoa) const { return m_dados.value(pessoa).inscrFederal; }
int TnDMContaCtbPessoa::PegarSequencia(int pessoa) const { return m_dados.value(pessoa).sequencia; }

qint64 TnDMContaCtbPessoa::PegarNovaContaEspec(int tipo)
{
    if (m_grupo == 0)
        return 0;
    const bool cliente = Cliente(tipo);
    const QVariantList faixa = Nutilproduto::PegarLinha(
        cliente ? QStringLiteral("select INTCONTACLIINI, INTCONTACLIFIM from GRUPESSOA where CODIGOGRUPESSOA = ?")
                : QStringLiteral("select INTCONTAFORINI, INTCONTAFORFIM from GRUPESSOA where CODIGOGRUPESSOA = ?"),
        {m_grupo});
    if (faixa.size() < 2)
        return 0;
    const qint64 inicio = Nutilproduto::ParaInt64(faixa[0], 0);
    const qint64 fim = Nutilproduto::ParaInt64(faixa[1], 0);
    if (inicio <= 0 || fim < inicio)
        return 0;
    const qint64 reservada = Nutilproduto::ParaInt64(
        Nutilproduto::PegarValor(QStringLiteral("select max(%1) from GRUPESSOACONTACTB where CODIGOGRUPESSOA = ? and %1 between ? and ?")
                                     .arg(Coluna(tipo)),
                                 {m_grupo, inicio, fim}),
        0);
    const qint64 noPlano = Nutilproduto::ParaInt64(
        Nutilproduto::PegarValor(QStringLiteral("select max(CONTACTB) from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB between ? and ?"),
                                 {m_empresa, inicio, fim}),
        0);
    qint64& ultima = m_ultimaNova[cliente ? 0 : 1];
    const qint64 proxima = std::max({inicio - 1, reservada, noPlano, ultima}) + 1;
    if (proxima > fim)
        return 0;
    ultima = proxima;
    return proxima;
}

void TnDMContaCtbPessoa::AddPessoa(int pessoa, int tipo, qint64 conta)
{
    m_lista.push_back({pessoa, Cliente(tipo) ? 1 : 2, conta});
}

void TnDMContaCtbPessoa::GravarReserva(int pessoa, int tipo, qint64 conta)
{
    const QString coluna = Coluna(tipo);
    const bool grupo = m_grupo != 0;
    const QString tabela = grupo ? QStringLiteral("GRUPESSOACONTACTB") : QStringLiteral("PESSOACONTACTB");
    const QString dono = grupo ? QStringLiteral("CODIGOGRUPESSOA") : QStringLiteral("CODIGOEMPRESA");
    const QVariant codigoDono = grupo ? m_grupo : m_empresa;
    const int alteradas = Nutilproduto::Executar(QStringLiteral("update %1 set %2 = ? where %3 = ? and CODIGOPESSOA = ?")
                                                     .arg(tabela, coluna, dono),
                                                 {conta, codigoDono, pessoa});
    if (alteradas == 0)
        Nutilproduto::Executar(QStringLiteral("insert into %1 (%3, CODIGOPESSOA, %2) values (?, ?, ?)").arg(tabela, coluna, dono),
                               {codigoDono, pessoa, conta});
    TPessoa& p = m_dados[pessoa];
    (Cliente(tipo) ? p.cliente : p.fornecedor) = conta;
}

void TnDMContaCtbPessoa::CriarContaCtb()
{
    for (const TLinha& l : m_lista) {
        if (l.conta == 0)
            continue;
        const QChar letra = Cliente(l.tipo) ? QLatin1Char('C') : QLatin1Char('F');
        if (Vornsfuncoes_u::PegarReservaContaPessoa(m_empresa, l.pessoa, letra) != l.conta)
            GravarReserva(l.pessoa, l.tipo, l.conta);
        Vornsfuncoes_u::GerarNovaContaCtbParaPessoa(m_empresa, l.pessoa, letra);
    }
}
