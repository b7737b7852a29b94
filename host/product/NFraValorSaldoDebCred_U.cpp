// Bottom frame of pages of the entry screen, without widgets.
#include "host/product/NFraValorSaldoDebCred_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NForm_U.h"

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
    AplicarNoForm();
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

QString TnFraValorSaldoDebCred::NomeDataSet(Pagina p)
{
    return QStringLiteral("cdsFraDifSaldo%1").arg(int(p));
}

Nutilform::TnPainel* TnFraValorSaldoDebCred::CriarNoForm(Nutilform::TnForm& form)
{
    m_form = &form;
    Nutilform::TnPainel* painel = form.CriarPainel(QStringLiteral("FraDifSaldo"));
    painel->SetLayout(QStringLiteral("align"), QStringLiteral("bottom"));
    for (int p = 0; p < pgQuantidade; ++p) {
        Nutilform::TnTabSheet* pagina = form.CriarTabSheet(Caption(Pagina(p)), QStringLiteral("tsFraDifSaldo%1").arg(p), painel);
        Nutilform::TnGrade* grade = form.CriarGrade(QStringLiteral("grdFra%1").arg(p), NomeDataSet(Pagina(p)), pagina);
        if (p == pgUltimosLancamentos)
            grade->OnDuploClique = [this](int linha) { GridLctoDblClick(linha); };
    }
    AplicarNoForm();
    return painel;
}

void TnFraValorSaldoDebCred::AplicarNoForm()
{
    if (!m_form)
        return;
    TnDM* dm = m_form->DM();
    for (int p = 0; p < pgQuantidade; ++p) {
        const bool visivel = PaginaVisivel(Pagina(p));
        if (dm) {
            dm->RemoveComponent(NomeDataSet(Pagina(p)));
            if (m_ds[p])
                dm->AddComponent<TnClientDataSet>(NomeDataSet(Pagina(p)), m_ds[p]);
        }
        if (auto* pagina = m_form->Find<Nutilform::TnTabSheet>(QStringLiteral("tsFraDifSaldo%1").arg(p)))
            pagina->SetVisible(visivel);
        if (auto* grade = m_form->Find<Nutilform::TnGrade>(QStringLiteral("grdFra%1").arg(p)))
            grade->SetVisible(visivel);
    }
    if (auto* painel = m_form->Find<Nutilform::TnPainel>(QStringLiteral("FraDifSaldo")))
        painel->SetVisible(m_visivel);
}
