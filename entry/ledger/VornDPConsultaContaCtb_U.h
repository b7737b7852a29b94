// Ledger by account (razão): for the selected analytic accounts of one company, in
// classification order, the opening balance and every entry side of the period with the
// running balance, contra-account, history, branch, user, origin and participant; printed,
// opened entry by entry, and written to numbered files when too large to show. Under its grid
// (and for the headless runner) the rows are made page by page as they are read.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class TnrwReport;
class TnAction;
class TnActAbrirCadastro;

enum class TnTipoFiltroLctoCtb { tpContaCtb = 0, tpClassifconta = 1 };

// An account filter item: an analytic account by code, or a synthetic one by classification.
class TnFiltrosLctoCtb
{
public:
    explicit TnFiltrosLctoCtb(double contaCtb) : TipoFiltro(TnTipoFiltroLctoCtb::tpContaCtb), ContaCtb(contaCtb) {}
    explicit TnFiltrosLctoCtb(const QString& classifConta)
        : TipoFiltro(TnTipoFiltroLctoCtb::tpClassifconta), ClassifConta(classifConta) {}
    TnTipoFiltroLctoCtb TipoFiltro;
    double ContaCtb = 0;
    QString ClassifConta;
};

class TVornDPConsultaContaCtb : public TnDMPowerParam
{
public:
    TVornDPConsultaContaCtb();
    ~TVornDPConsultaContaCtb() override;

    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaContaCtb"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRRazao")}; }
    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void DepoisExecutareFecharTransacao() override;

    // Parameter exits (pValorMin, pValorMax).
    void npqPowerParamParamExit(TnParam* param);
    // Prints the result with "VornRRRazaoGrafico" or "VornRRRazao" after the mode question.
    void actExibirRelatorioLctoCtb();
    // Opens the current row's entry (a new one based on it with actAbrirNovoLctoCtb).
    void AbrirCadastroLCTOCTB();
    void actAbrirNovoLctoCtb();
    // The grid's "Editar": only on the logged company.
    void nActAbrirLctoCtbExecute();

    // Start-up of the unit: the class and the two ledger templates of the report service.
    static void Registrar();
    static void Remover();
    static void RegistrarRelatorios();
    static void RemoverRelatorios();

    // The entry query a run of the validated parameters opens (without account selection or entry
    // filter): what the benchmark times alone.
    QString SqlConsultaLancamentos(QVariantMap& params);

    // An amount as the ledger writes it ("#,##0.00").
    static QString TextoValor(const Decimal& valor);

    // State of the last validation and run.
    int TipoSaldoCtb() const { return FTipoSaldoCtb; }
    QDate DataInicialValidada() const { return DataInicial; }
    bool FiltroLctoCtbAtivoNaExecucao() const { return FFiltroLctoCtbAtivo; }
    bool ExecucaoCancelada() const { return FCancelada; }
    // Whether the last run's result is read page by page (its grid, the headless runner).
    bool ResultadoPaginado() const { return FExecucao != nullptr; }

private:
    struct Execucao;
    struct ContaPlano;
    struct TMapClientDataSet;
    struct LinhaNova;
    struct Decisao;
    struct Totais;
    struct Paginas;
    void CriarCampos();
    void LerParametros();
    void CriarPlanoEspec(Execucao& e);
    // Which entries the entry query reads: those of the selected accounts, of one account (bound as
    // :rz_conta, from the date :rz_data on) or of the accounts written in place of kContasBloco.
    enum class Leitura { Selecao, Conta, Contas };
    // The entry query (not ordered).
    QString SqlLancamentos(Execucao& e, QVariantMap& params, Leitura leitura = Leitura::Selecao);
    // Writes rows from where the walk stopped until `limite` rows are written or every account is
    // done; answers whether accounts are left.
    bool Gerar(Execucao& e, qint64 limite);
    bool GerarPagina(int tamanho, bool primeira);
    Decisao DecidirConta(Execucao& e, const ContaPlano& conta, bool temMovimento);
    bool IniciarConta(Execucao& e, const ContaPlano& conta, bool temMovimento);
    void GravarSeAceito(Execucao& e, const ContaPlano& conta);
    // The account's entries: the first one (false without any), the next one.
    bool PosicionarConta(Execucao& e, qint64 conta);
    bool ProximoLcto(Execucao& e);
    void LerBloco(Execucao& e);
    // The next block from the current account on, over the next accounts with entries.
    void LerBlocoContas(Execucao& e);
    // Entry sides read by account (the count of the selection).
    const QHash<qint64, qint64>& Movimentos(Execucao& e);
    void LigarCampos(Execucao& e);
    const Totais& TotaisSelecao();
    void GravarCabecalho(Execucao& e, const ContaPlano& conta);
    void GravarSaldoAnterior(Execucao& e, const ContaPlano& conta);
    void GravarLancamento(Execucao& e, const ContaPlano& conta);
    void PostarLinha(Execucao& e, LinhaNova& linha);
    void CamposConta(LinhaNova& linha, const ContaPlano& conta);
    void SaldoNosCampos(LinhaNova& linha, const Decimal& saldo);
    // A balance in the account's mask.
    QString TextoSaldo(const Decimal& saldo) const;
    Decimal Converter(Execucao& e, const Decimal& valor, const QDate& data);
    QString Texto(const char* alias) const;
    void PerguntarRecalcular();
    // Opens the row's entry in the entry register, as it is or as the base of a new one.
    bool AbrirLancamento(bool novo);

    // Validated parameters.
    int FTipoSaldoCtb = 0;
    int FCodigoEmpresa = 0;
    QString FCodigoEstab;
    QDate DataInicial, DataFinal;
    int FCodigoIdioma = 0;
    int FCodigoMoeda = 0;
    int FOcultarClienteFornecedor = 0;
    bool FTotalizarSaldoAnterior = false;
    QString FListarDebCred;
    bool FGerarSaldoMoedaFuncional = false;

    // Entry filter of the run.
    bool FFiltroLctoCtbAtivo = false;
    QDate FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb;
    QString FFiltroLctoCtb;

    // Per account.
    int FNaturConta = 1;
    Decimal FValorSaldoAlterior;
    Decimal FValorSaldoAnteriorDebito, FValorSaldoAnteriorCredito;

    std::vector<std::unique_ptr<TnFiltrosLctoCtb>> FLstFiltroLctoCtb;
    TnrwReport* FReport = nullptr;
    bool FCancelada = false;
    bool FNovoLcto = false;
    TnActAbrirCadastro* nActAbrirLctoCtb = nullptr;
    TnActAbrirCadastro* nActAbrirLctoCtbNovo = nullptr;
    std::unique_ptr<TMapClientDataSet> FMap;
    // the run whose result is read page by page
    std::unique_ptr<Execucao> FExecucao;
    std::unique_ptr<Paginas> FPaginas;
    TnDataSetProvider FProvedor;
};
