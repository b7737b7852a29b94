// Balance engine: for one company and period, each account's previous balance, debits,
// credits, movement and current balance, optionally per branch and per day or month, with
// synthetic totals by classification, calculated accounts and conversion to another currency.
#pragma once

#include "VornParansSaldoCtb_U.h"

#include "host/core/Decimal.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TVornRepositorioSaldoCtbBase;
class TnrwReport;
class TnUtilCotacao;

// One synthetic total: a synthetic account's values summed from the rows below it.
struct TnTotalizaoSintetica
{
    double ContaCtb = 0;
    QString Classif;
    QDate Data;
    int SemSaldoMov = 1;
    int CodigoEstab = 0;
    Decimal SaldoAnterior, Debito, Credito, Movimento, SaldoAtual;
};

class TVornDPGerarSaldoCtbIndividual : public TnDMPowerParam
{
public:
    TVornDPGerarSaldoCtbIndividual();
    ~TVornDPGerarSaldoCtbIndividual() override;

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void OnProcessarResultadoParalelo(const QVariant& resultado) override;
    void ExecutarParalelo() override;
    void Executar() override;
    // A run a user asks for gives the company and both dates (a call by name keeps the empty result).
    void ValidarParametrosInformados() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void LimparParamsINI() override;

    // Some row of the result has a debit or a credit.
    bool ExisteMovimento();
    bool GetExisteMovimento() { return ExisteMovimento(); }
    // The last run stopped at a progress step because it was cancelled (partial result).
    bool ExecucaoCancelada() const { return m_cancelada; }
    // The balance request of the last run as the repositories saw it.
    const TnParansSaldoCtb& ParansSaldoCtb() const { return FParansSaldoCtb; }

    // Typed alternatives to the handle parameters: the fields that decide a row has no
    // movement (for the next run only) and the report whose progress the run advances.
    void SetCamposAvaliaMovimentoZero(const QStringList& campos) { m_camposInformados = campos; }
    void SetReport(TnrwReport* report) { m_reportInformado = report; }

    bool CalculandoSaldoMoedaFuncional() const;
    bool CalculandoSaldoOutraMoeda() const;

    // Shared with the unit's helpers: a row of the work table and its key.
    struct Linha
    {
        int conta = -1;          // position in the chart
        int estab = 0;
        QDate data;              // date group (null without grouping)
        Decimal saldoAnterior, debito, credito, movimento, saldoAtual;
        int semSaldoMov = 0;
        int sintFilial = 0;
    };
    struct Chave
    {
        qint64 conta;
        int estab;
        qint64 dia;
        bool operator==(const Chave&) const = default;
    };
    struct HashChave
    {
        size_t operator()(const Chave& c) const noexcept;
    };
    struct Conta
    {
        qint64 conta = 0;
        int tipo = 0;
        QString classif;
        QString descr;
        int tipoCalc = 0;
        int tipoCotacao = 0;
        QString apelido;
        int natureza = 0;        // 0 = not read yet
    };

protected:
    // Pipeline steps.
    void CarregarParametros();
    void LimparCDS();
    bool ParametrosObrigatoriosInconsistentes() const;
    void ValidarPeriodoIFRS();
    void CarregarRepositorioSaldo();
    void PrepararCamposMovZero();
    bool AtualizarProcessoVisual();
    void PrepararCursorPlanoEspec();
    // The whole chart: its accounts read straight from the chart statement into the run's chart,
    // without datasets (false when a selection asks for the repository's way)
    bool LerPlanoDireto();
    void PrepararCursorSaldoAnterior();
    void PreparaListaEstab();
    void ImplantarSaldoZeroContasCtb();
    void TotalizarMovimentoContaCtb();
    // Without daily grouping, currency conversion, entry filter or description filter the
    // whole months of the period are read from the monthly table; its edges (the parts of its
    // first and last months) from the daily one, each summed per account and branch in one read.
    // `dias`: the daily table's rows of `primeiroMes`..`ultimoMes`, days of one month, as one
    // date group; `sinal` -1 subtracts them.
    bool MovimentoPelosMeses() const;
    // An edge month is read from the fewer of its two sides. At the start of a period that begins
    // mid-month and runs to the month's end: -1 the days before the start (the month less them),
    // 1 the days from it, 0 when the engine does not read that way (the previous balance then
    // takes the days before the start from the repository). At the end of a period that ends
    // mid-month and starts before that month: true when the days after the end are fewer (the
    // month less them).
    int LadoBordaInicial() const;
    bool BordaFinalPelosPosteriores() const;
    Nutildb::TnResultadoSQL MovimentoMensal(const QDate& primeiroMes, const QDate& ultimoMes);
    QString SqlMovimentoMensal(const QDate& primeiroMes, const QDate& ultimoMes, QVariantMap& params,
                               bool dias = false) const;
    // " from <stored balances> where ..." (or " from (<union>) SALDOS"): the rows of the company,
    // currency, dates and filters; whole calendar years of months from the yearly balances
    QString OrigemSomasSaldo(const QDate& de, const QDate& ate, bool dias, QVariantMap& params) const;
    // PostgreSQL: the grouped statement's rows summed from its cursor (false on SQLite)
    bool SomarMovimentoMensalCursor(const QDate& primeiroMes, const QDate& ultimoMes, bool dias = false, int sinal = 1);
    // A part of the period's movement: days (`dias`) or whole months, `sinal` -1 to subtract it.
    struct Parte
    {
        QDate de, ate;
        bool dias = false;
        int sinal = 1;
    };
    // PostgreSQL: the parts (the edges and the months between) in one statement, which the server
    // reads side by side; with `primeiraNoAnterior` the first part's rows are also taken from the
    // previous balance (false on SQLite, and for several parts grouped by month)
    bool SomarPartesCursor(const std::vector<Parte>& partes, bool primeiraNoAnterior = false);
    // The work rows summed so far (the first edge) taken from the previous balance
    void TransferirParaSaldoAnterior();
    // SQLite, one group for the rows read: the rows summed straight from the engine's statement
    // (false when that path does not apply)
    bool SomarMovimentoMensalDireto(const QDate& primeiroMes, const QDate& ultimoMes, bool dias = false, int sinal = 1);
    void SomarMovimento(qint64 conta, int& indiceConta, int estab, const QDate& grupo, const Decimal& deb,
                        const Decimal& cred);
    void TotalizarSaldoAnteriorContaCtb();
    void TransferirMovimentoParaClientDataSet();
    void ConverterSaldoMoedaFuncionalParaReais();
    void TotalizarContasSinteticas();
    void TotalizarContasCalculadas();
    void RemoverContasSinteticasSemAnaliticas();
    void PublicarResultado();
    void DestruirObjetos();

    // Other currency.
    Decimal ConverterValorEmMoeda(const Decimal& valor, const QDate& data);
    void CriarSaldoAnteriorMoeda();

    // Helpers.
    QDate FormatarDataSaldoTipoAgrupamento(const QDate& data) const;
    QDate AvaliarDataSaldo(const QDate& data) const;
    std::vector<QDate> GruposData() const;
    int NaturezaConta(int indiceConta);
    int ContaTemMovimentoZero(const Linha& l) const;
    Decimal Percentual(const Decimal& valor) const;
    static qint64 Dia(const QDate& d) { return d.isValid() ? d.toJulianDay() : 0; }
    void Progresso(const QString& texto);

private:
    // Parameters of the run.
    TnParansSaldoCtb FParansSaldoCtb;
    QStringList FCamposAvalMovZero;
    bool FListarMovimentoZero = true;
    bool FValidarPeriodoIFRS = true;
    bool FListarSinteticasSemAnaliticas = true;
    bool FGerarMoedaFuncionalEmReais = false;
    bool FIgnorarSaldoAnterior = false;
    bool FTotalizarSintetica = true;
    Decimal FPercentualCota;
    int FCodigoMoeda = 0;
    TnrwReport* FReport = nullptr;
    int FItemAtual = 0;

    // Working objects of a run.
    std::unique_ptr<TVornRepositorioSaldoCtbBase> FRepositorioSaldoCtb;
    int m_tipoRepositorio = 0;   // 0 national, 1 other currency, 2 functional currency
    std::vector<Conta> m_plano;
    QHash<qint64, int> m_indicePlano;
    std::vector<int> m_estabs;
    // Previous balance per (account, branch): debit and credit.
    std::unordered_map<Chave, std::pair<Decimal, Decimal>, HashChave> m_saldoAnterior;
    std::vector<Linha> m_parcial;
    std::vector<Linha> m_somas;      // unrounded movement sums of the work rows
    std::unordered_map<Chave, size_t, HashChave> m_indiceParcial;   // work rows outside the grid
    // Work row of each (date group, branch, chart position) laid down by ImplantarSaldoZeroContasCtb
    // (-1: none), and the groups and branches of that grid.
    std::vector<int> m_gradeParcial;
    std::vector<QDate> m_gruposGrade;
    std::vector<int> m_estabsGrade;
    // Cell of the grid for a row, or -1 when the row falls outside it.
    qint64 CelulaGrade(int indiceConta, int estab, const QDate& grupo) const;
    std::vector<Linha> m_resultado;
    std::unordered_map<Chave, size_t, HashChave> m_indiceResultado;
    std::vector<TnTotalizaoSintetica> FTotalizacao;
    // (synthetic account, branch, day) -> position in FTotalizacao
    std::unordered_map<Chave, int, HashChave> FTotalizacaoIndex;
    std::unordered_map<qint64, std::unique_ptr<TnUtilCotacao>> m_cotacoes;

    QStringList m_camposInformados;
    TnrwReport* m_reportInformado = nullptr;
    bool m_cancelada = false;
};
