// Two-level ledger assembly: group boundaries and running balances.
#include "core/queries/VornRazaoDoisNiveis_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/framework/NEstilo_U.h"

namespace Vornrazaodoisniveis {

// Turns a stream of ledger lines into two nested levels of groups, calling ISaida at each boundary
// and keeping one running balance per level. For each line the ledger calls Linha, which settles
// the groups, and then Movimentar, which moves both balances; Finalizar closes what is still open.
// Lines have to arrive sorted by outer and then inner key, since a key is compared only with the
// group now open.
QString Inclusao(const QString& coluna, const QString& selecao, QVariantMap& params)
{
    return selecao == QLatin1String(kNenhum) ? QStringLiteral(" and 1 = 0") : FiltroInclusion(coluna, selecao, params);
}

QVariant Data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace Vornrazaodoisniveis

QString TVornRazaoDoisNiveis::Formatar(const Decimal& valor, int natureza)
{
    const bool negativo = valor < Decimal();
    const QString texto = valor.Abs().ToStringBR(2);
    // With nature 1, 150 ends in D and -150 in C; with nature -1 the letters swap.
    const bool debito = (natureza == -1) == negativo;
    return texto + (debito ? u'D' : u'C');
}

void TVornRazaoDoisNiveis::EstiloCelula(int ordem, bool colunaSaldo, TnEstilo& estilo)
{
    if (ordem == oCabecalhoExterno) {
        estilo.negrito = true;
        estilo.corFundo = Nutilestilo::RGB(192, 220, 192);
    } else if (ordem == oCabecalhoInterno) {
        estilo.negrito = true;
    } else if ((ordem == oSaldoAnterior || ordem == oSaldoAtual) && colunaSaldo) {
        estilo.negrito = true;
    }
}

void TVornRazaoDoisNiveis::Linha(const QString& chaveExterna, const QString& chaveInterna, const QDate& data,
                                 const TnNovoGrupo& novo)
{
    if (!m_aberto) {
        AbrirExterno(novo);
        AbrirInterno(novo);
        m_aberto = true;
    } else if (chaveExterna != m_externo.chave) {
        // The outer key is tested first because the same inner key under another outer one is
        // still a new group. The inner group closes before the outer, so its final balance comes
        // out above.
        FecharInterno();
        FecharExterno();
        m_saida.Separador();
        AbrirExterno(novo);
        AbrirInterno(novo);
    } else if (chaveInterna != m_interno.chave) {
        FecharInterno();
        m_saida.Separador();
        AbrirInterno(novo);
    }
    // Set after the boundary work, so a closing group still reports the date of its own last line.
    m_interno.ultimaData = data;
    m_externo.ultimaData = data;
}

void TVornRazaoDoisNiveis::Movimentar(int natureza, const Decimal& valor)
{
    for (TnGrupoRazao* g : {&m_externo, &m_interno}) {
        if (natureza == g->natureza)
            g->saldo += valor;
        else
            g->saldo -= valor;
    }
}

void TVornRazaoDoisNiveis::Finalizar()
{
    if (!m_aberto)
        return;
    FecharInterno();
    FecharExterno();
    m_aberto = false;
}

void TVornRazaoDoisNiveis::FecharInterno()
{
    m_saida.SaldoAtual(2, m_interno);
    m_saida.DepoisSaldoInterno();
}

void TVornRazaoDoisNiveis::FecharExterno()
{
    m_saida.SaldoAtual(1, m_externo);
}

void TVornRazaoDoisNiveis::AbrirExterno(const TnNovoGrupo& novo)
{
    m_externo = novo(1);
    m_saida.Cabecalho(1, m_externo);
    m_saida.SaldoAnterior(1, m_externo);
}

void TVornRazaoDoisNiveis::AbrirInterno(const TnNovoGrupo& novo)
{
    m_interno = novo(2);
    m_saida.Cabecalho(2, m_interno);
    m_saida.SaldoAnterior(2, m_interno);
}
