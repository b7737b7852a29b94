// TVornGerencialLctoCtb: the managerial companion of the journal-entry register. It creates
// and feeds the register of managerial rows for one entry side, tells which accounts take a
// cost-centre split, and keeps the split in step when an entry is posted or deleted.
#pragma once

#include "posting/VornDMLctoGer_U.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <memory>

class TVornDMLctoCtb;

// Values of an entry row before it was edited (0 / null when unknown or inserted).
struct TValoresAntigosLctoCtb
{
    qint64 ContaCtbDeb = 0;
    qint64 ContaCtbCred = 0;
    Decimal ValorLctoCtb;
    QDate DataLctoCtb;
};

class TVornGerencialLctoCtb
{
public:
    explicit TVornGerencialLctoCtb(TVornDMLctoCtb& lcto);
    ~TVornGerencialLctoCtb();

    // The companion, created on first use, its dataset open.
    TVornDMLctoGer* GetDMLctoGer();
    bool TemDMLctoGer() const { return m_ger != nullptr; }
    // A companion the caller owns and keeps alive while it is set (nullptr: the own one again,
    // created on next use).
    void SetDMLctoGer(TVornDMLctoGer* ger);
    // Loads the companion with the entry row, and one side.
    void CarregarLctoCtbGerencial();
    void CarregarContaDebGerencial(qint64 conta);
    void CarregarContaCredGerencial(qint64 conta);
    // Re-fetches the companion's rows of the selection narrowed by the named keys
    // ("CHAVELCTOCTB", "CONTACTB", "NATURLCTOCTB").
    void AtualizarFiltroLctoGer(const QStringList& nomes);

    // The account takes a managerial split on that date (it, or a synthetic account above it,
    // is in PLESPECCENCUS).
    bool VerificarContaRateio(int codigoEmpresa, const QDate& data, qint64 conta);
    // Sum of the account's apportionment percentages (cached).
    Decimal VerificarPorcentContaRateio(qint64 conta, int codigoEmpresa);
    void LimparCache()
    {
        m_percentuais.clear();
        m_contasRateio.clear();
    }

    // After a post of the entry row: redates the split, drops the rows of accounts that left
    // the entry, and apportions each side again when its value or account changed.
    void AtualizarGerencialAposPost(const TValoresAntigosLctoCtb& antigos);
    // After the entry row was deleted (the companion loaded with it before, by
    // CarregarLctoCtbGerencial): all its managerial rows go.
    void ExcluirGerencialAposDelete();

private:
    void CarregarLado(int natureza, qint64 conta);
    void Apropriar(int natureza, qint64 conta, qint64 contaAntiga, const TValoresAntigosLctoCtb& antigos);
    TVornDMLctoCtb& m_lcto;
    TVornDMLctoGer* m_ger = nullptr;
    std::unique_ptr<TVornDMLctoGer> m_privado;
    bool m_compartilhado = false;
    QString m_sufixo;
    QHash<QString, Decimal> m_percentuais;
    // VerificarContaRateio of an import register: (company, account) -> in a managerial group,
    // for the group list kept beside it (held, so a list read later never takes its place unseen)
    QHash<QPair<int, qint64>, bool> m_contasRateio;
    QStringList m_gruposRateio;
};
