// TnFraValorSaldoDebCred: the entry screen's bottom frame of pages — the running debit/credit
// differences, the differences by transaction (digital bookkeeping), the last entries and the
// programmed entries of the month — as a model without widgets: which pages show and what they bind.
#pragma once

#include "host/framework/NObservadores_U.h"

#include <QDate>
#include <QString>
#include <functional>

class TnClientDataSet;
class TnDM;
namespace Nutilform {
class TnForm;
class TnPainel;
}

class TnFraValorSaldoDebCred
{
public:
    enum Pagina { pgDiferencas = 0, pgTransacoes, pgUltimosLancamentos, pgLancamentosProgramados, pgQuantidade };
    static QString Caption(Pagina p);   // "Diferenças", "Transações", "Últimos Lançamentos", "Lançamentos Programados"

    // ---- selection and options
    void SetCodigoEmpresa(int v) { m_empresa = v; Mudou(); }
    int CodigoEmpresa() const { return m_empresa; }
    void SetDataIniSelecao(const QDate& d) { m_ini = d; Mudou(); }
    void SetDataFimSelecao(const QDate& d) { m_fim = d; Mudou(); }
    QDate DataIniSelecao() const { return m_ini; }
    QDate DataFimSelecao() const { return m_fim; }
    void SetModoFetch(int v) { m_modoFetch = v; }
    int ModoFetch() const { return m_modoFetch; }
    void SetOptanteSPED(bool v) { m_optanteSPED = v; Mudou(); }
    void SetExibirDiferencas(bool v) { m_exibirDiferencas = v; Mudou(); }
    void SetExibirUltimosLancamentos(bool v) { m_exibirUltimos = v; Mudou(); }
    void SetLctoProgAtivo(bool v) { m_lctoProgAtivo = v; Mudou(); }   // the company uses programmed entries

    // ---- bound datasets (not owned)
    void SetCdsDiferenca(TnClientDataSet* ds) { m_ds[pgDiferencas] = ds; Mudou(); }
    void SetCdsDifTransacao(TnClientDataSet* ds) { m_ds[pgTransacoes] = ds; Mudou(); }
    void SetCdsLctoCtb(TnClientDataSet* ds) { m_ds[pgUltimosLancamentos] = ds; Mudou(); }
    void SetCdsLctoProg(TnClientDataSet* ds) { m_ds[pgLancamentosProgramados] = ds; Mudou(); }
    TnClientDataSet* DataSet(Pagina p) const { return m_ds[p]; }

    // A page shows while its option is on and its dataset is bound.
    bool PaginaVisivel(Pagina p) const;
    // The frame shows while a visible page has rows (Mostrar recomputes it after the datasets changed).
    void Mostrar();
    bool Visivel() const { return m_visivel; }

    Pagina PaginaAtiva() const { return m_ativa; }
    void SetPaginaAtiva(Pagina p);
    // Selecting the last-entries page refreshes it through OnSelecionarUltimosLancamentos.
    void PageUltimosLancamentosSelect();
    std::function<void(TnClientDataSet&)> OnSelecionarUltimosLancamentos;

    // Double click on a row of the last entries: the handler gets the dataset on that row.
    std::function<void(TnClientDataSet&)> OnDoubleClickGridLcto;
    void GridLctoDblClick(int linha);

    // Lays the frame on a form model: a panel "FraDifSaldo" aligned to the bottom with a page and a
    // grid per page (grids "grdFra<n>" over the datasets published on the form's module as
    // "cdsFraDifSaldo<n>"); the pages follow PaginaVisivel at each Mostrar. The frame lives with the form.
    Nutilform::TnPainel* CriarNoForm(Nutilform::TnForm& form);
    static QString NomeDataSet(Pagina p);

    using Observador = TnObservadores<const TnFraValorSaldoDebCred&>::Observador;
    int Observar(Observador fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { m_observadores.DeixarDeObservar(id); }

private:
    void Mudou() { m_observadores.Notificar(*this); }
    void AplicarNoForm();

    int m_empresa = 0, m_modoFetch = 2;
    QDate m_ini, m_fim;
    bool m_optanteSPED = false, m_exibirDiferencas = true, m_exibirUltimos = false, m_lctoProgAtivo = false;
    bool m_visivel = false;
    Pagina m_ativa = pgDiferencas;
    TnClientDataSet* m_ds[pgQuantidade] = {};
    Nutilform::TnForm* m_form = nullptr;
    TnObservadores<const TnFraValorSaldoDebCred&> m_observadores;
};
