// Consolidated plan balances: the run's configuration, each company's part of the period and
// the balances of a company's own chart that are carried to the group chart.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NClientDataSet_U.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class TnFraProgresso;

struct TPlanoConsolidadoConfig
{
    int GrupoEmpresarial = 0;
    int PlanoConsolidado = 0;
    QString CodigoEmpresa;          // inclusion syntax; empty = every company of the group
    QDate DataInicial;
    QDate DataFinal;
    bool TotalizaSintetica = true;
    int TipoAgrupamento = 0;        // 0 none, 1 daily, 2 monthly
    int TipoSaldoCtb = 0;           // 0 corporate, 1 fiscal
    QString FiltroOrigemLcto;
    int CodigoIdioma = 0;
    int CodigoMoeda = 0;
    bool DetalharPorEmpresa = false;
    TnFraProgresso* Progresso = nullptr;

    // The dates of the rows of a run: DataFinal alone, every day, or the first of each month.
    std::vector<QDate> DatasPeriodo() const;
};

// The five amounts of a balance row.
struct TValoresSaldo
{
    Decimal SaldoAnterior, Debito, Credito, Movimento, SaldoAtual;
    TValoresSaldo& operator+=(const TValoresSaldo& o)
    {
        SaldoAnterior += o.SaldoAnterior;
        Debito += o.Debito;
        Credito += o.Credito;
        Movimento += o.Movimento;
        SaldoAtual += o.SaldoAtual;
        return *this;
    }
    bool Zero() const
    {
        const Decimal z;
        return SaldoAnterior == z && Debito == z && Credito == z && Movimento == z && SaldoAtual == z;
    }
};

// One account of the group chart, with the cells its balance rows carry.
struct TContaPlanoConsolidado
{
    qint64 Codigo = 0;
    int Tipo = 0;
    QString Classif;                // as the dataset keeps it
    QVariant CelCodigo, CelClassif, CelTipo, CelDescr;
};

// The group chart as the balance datasets lay it out: accounts in the datasets' order
// (classification, description), one row per account and row date.
struct TPlanoConsolidadoLinhas
{
    std::vector<TContaPlanoConsolidado> Contas;
    std::vector<QDate> Datas;
    QHash<qint64, int> PorCodigo;   // group account -> position in Contas
    size_t Linha(int conta, int data) const { return size_t(conta) * Datas.size() + size_t(data); }
};

struct TDadosEmpresa
{
    int CodigoEmpresa = 0;          // 0 = the whole group
    QDate DataInicial;              // the company's part of the period (one span)
    QDate DataFinal;
    std::shared_ptr<TnClientDataSet> cdsSaldoPlano;
    // The steps add the amounts here, one entry per row of `Plano` (empty: the company has
    // no dataset of its own); GravarSaldoPlano writes them to cdsSaldoPlano once.
    std::shared_ptr<const TPlanoConsolidadoLinhas> Plano;
    std::vector<TValoresSaldo> Saldos;
};

// Company code -> record, in ascending code; code 0 always present.
using TListaEmpresas = std::map<int, TDadosEmpresa>;

// A company's balances by account and row date, gathered from its balance-engine runs.
class TSaldoPlanoEspec
{
public:
    struct TDia
    {
        qint64 Dia;                 // Julian day of the row date
        TValoresSaldo Valores;
    };
    // Adds an engine row; rows of one account and date add up.
    void Juntar(qint64 conta, qint64 dia, const TValoresSaldo& v);
    // The account's rows by date (ascending), or nullptr.
    const std::vector<TDia>* Conta(qint64 conta) const;

private:
    std::unordered_map<qint64, std::vector<TDia>> m_contas;
    qint64 m_ultimaConta = 0;
    std::vector<TDia>* m_ultima = nullptr;   // the last account added to (rows come by account)
};

// Balance dataset of a company record (empty, with its fields).
std::shared_ptr<TnClientDataSet> CriarSaldoPlano();

// Writes the record's rows into its dataset, date by date in the chart's order; a row carries
// no balance while its previous balance, debits and credits are all zero.
void GravarSaldoPlano(TDadosEmpresa& dados);
