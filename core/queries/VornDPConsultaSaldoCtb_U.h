// Account balance tree: the balances of the chosen accounts of one company over a period, per
// date (or month) and branch, as an expandable tree (synthetic accounts into their subordinate
// accounts, in daily grouping an analytic account into the day's entries with a running balance).
#pragma once

#include "core/queries/VornArvoreSaldo_U.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <memory>

class TnApelidoEstab;

class TVornDPConsultaSaldoCtb : public TVornDPArvoreSaldo
{
public:
    TVornDPConsultaSaldoCtb();
    ~TVornDPConsultaSaldoCtb() override;

    static Nutilform::TnClassInfo InfoClasse();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRSaldoCtb")}; }
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDrawDataCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;

    void actExibirCadastroLcto();
    void actExibirRelatorioSaldoCtb();

    // The account lookup's filter of an IFRS company: `filtro` with the accounts of the balance
    // type (0 corporate: LN or LS, 1 fiscal: LN or LF) added.
    static QString FiltrarContaPorTipoSaldo(const QString& filtro, int tipoSaldoCtb);
    // Balance type of the last run (0 before the first).
    int TipoSaldoCtb() const { return FTipoSaldoCtb; }

    // The rows the report prints: the engine rows of the tree's account rows, in tree order.
    std::unique_ptr<TnClientDataSet> DadosRelatorio();
    // Statements run to read entries since the last run.
    int SqlsLctos() const { return FSqlsLctos; }
    // The engine's result of the last run.
    TnClientDataSet* Dados() const { return cdsDados.get(); }

protected:
    void Expandir(size_t i) override;
    void Encolher(size_t i) override;
    bool AceitaTecla(size_t i) const override;
    void DuploCliqueSemSinal(size_t i) override;
    void AntesExpandirTodos() override;
    void AntesDeEscrever() override;

private:
    struct Motor;
    struct Lcto;
    void ConfigurarFields();
    void Montar();
    void CarregarMotor(TnClientDataSet& ds);
    void InserirContaCtb(qint64 conta);
    void InserirSubContaCtb(const QString& classif, int estab, int seq, const QDate& data);
    void InserirLctoContaCtb(int estab, const QString& classif, int seq, const QDate& data, qint64 conta);
    void ExcluirSubContaCtb(const QString& classif, int estab, const QDate& data);
    void ExcluirLctoContaCtb(int seq);
    // Whether the engine row passes the zero-movement rule (`primeira`: none added yet).
    bool Listar(const Motor& m, bool primeira) const;
    void AdicionarConta(const Motor& m, const QString& sinal, int seq);
    // The period's entries of `contas` (those not read yet), one statement.
    void LerLctos(const QList<qint64>& contas);
    int Natureza(const QString& classif) const;

    int FSeq = 0;
    int FTipoCons = 1;
    int FCodigoEmpresa = 0;
    bool FImpSaldoZero = false;
    bool FRelacionarFiliais = false;
    QDate FDataInicial, FDataFinal;
    int FTipoSaldoCtb = 0;
    int FCodigoMoeda = 0;
    bool FMoedaFuncional = false;
    int FSqlsLctos = 0;
    std::unique_ptr<TnClientDataSet> cdsDados;
    std::unique_ptr<TnApelidoEstab> FApelidosEstab;
    std::vector<Motor> FMotor;
    QHash<qint64, std::vector<size_t>> FPorConta;     // engine rows of an account, by date and branch
    QHash<QString, std::vector<size_t>> FPorPai;      // day|branch|classification less its last level
    QHash<QString, std::vector<size_t>> FPorClassif;  // day|branch|classification, analytic rows
    QHash<QString, size_t> FPorContaDia;              // account|day|branch
    QHash<qint64, std::vector<Lcto>> FLctos;          // the period's entries of an account read so far
    QSet<int> FSeqsExcluir;                           // nodes whose entry rows go before the next write
};
