// Bottom frame of pages of the entry screen, without widgets.
#include "host/product/NFraValorSaldoDebCred_U.h"

#include "host/data/NClientDataSet_U.h"

QString TnFraValorSaldoDebCred::Caption(Pagina p)
{
    switch (p) {
    case pgDiferencas: return QStringLiteral("Diferenças");
    case pgTransacoes: return QStringLiteral("Transações");
    case pgUltimosLancamentos: return QStringLiteral("Últimos Lançamentos");
    case pgLancamentosProgramados: return QStringLiteral("Lançamentos Programados");
    default: return QString();
    }
}

bool TnFraValorSaldoDebCred::PaginaVisivel(Pagina p) const
{
    if (p < 0 || p >= pgQuantidade || !m_ds[p])
        return false;
    switch (p) {
    case pgDiferencas: return m_exibirDiferencas;
    case pgTransacoes: return m_optanteSPED;
    case pgUltimosLancamentos: return m_exibirUltimos;
    case pgLancamentosProgramados: return m_lctoProgAtivo;
    default: return false;
    }
}

void TnFraValorSaldoDebCred::Mostrar()
{
    bool algo = false;
    for (int p = 0; p < pgQuantidade && !algo; ++p)
        algo = PaginaVisivel(Pagina(p)) && m_ds[p]->Active() && !m_ds[p]->IsEmpty();
    m_visivel = algo;
    if (!PaginaVisivel(m_ativa))
        for (int p = 0; p < pgQuantidade; ++p)
            if (PaginaVisivel(Pagina(p))) {
                m_ativa = Pagina(p);
                break;
            }
    Mudou();
}

void TnFraValorSaldoDebCred::SetPaginaAtiva(Pagina p)
{
    if (!PaginaVisivel(p) || p == m_ativa)
        return;
    m_ativa = p;
    if (p == pgUltimosLancamentos)
        PageUltimosLancamentosSelect();
    Mudou();
}

void TnFraValorSaldoDebCred::PageUltimosLancamentosSelect()
{
    if (TnClientDataSet* ds = m_ds[pgUltimosLancamentos]; ds && OnSelecionarUltimosLancamentos)
        OnSelecionarUltimosLancamentos(*ds);
}

void TnFraValorSaldoDebCred::GridLctoDblClick(int linha)
{
    TnClientDataSet* ds = m_ds[pgUltimosLancamentos];
    if (!ds || !OnDoubleClickGridLcto || linha < 1 || linha > ds->RecordCount())
        return;
    ds->SetRecNo(linha);
    OnDoubleClickGridLcto(*ds);
}
