// Journal-entry query: the posted entries (LCTOCTB) of one company that pass the user's filters,
// one row per entry in date and key order, with the functional-currency closings as rows of origin
// "ZZ"; the user's entry filter hides rows and counts them. Rows open in the entry register.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <memory>

class TnAction;
class TnApelidoEstab;
class TnSQLCursor;

class TVornDPConsultaLcto : public TnDMPowerParam
{
public:
    TVornDPConsultaLcto();
    ~TVornDPConsultaLcto() override;

    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRConferenciaLanc")}; }
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaLctoctb"); }
    void ValidarDado() override;
    void Executar() override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void DepoisExecutareFecharTransacao() override;

    // Parameter exits: pValorMin copied into pValorMax, a 0 empties pValorMax.
    void npqPowerParamParamExit(TnParam* param);
    // The three tool buttons: open the current entry, print, new entry based on the current one.
    void ActAbrirCadastroExecute();
    void actExibirRelatorioLctoCtb();
    void actAbrirNovoLctoCtb();
    // The progress frame's cancel button: asks before stopping.
    void btnCancelarClick();

    // The entry and closing statements of the validated parameters, the account marker still in
    // place (Vornsfuncoes_u::kMarcaContas); the values go into `params`.
    QString MontarSQLLctoCtb(QVariantMap& params);
    QString MontarSQLZeramentoMoeda(QVariantMap& params);

    // State of the last validation and run.
    bool GerarSaldoMoedaFuncional() const { return FGerarSaldoMoedaFuncional; }
    int LctoCtbFiltrado() const { return FLctoCtbFiltrado; }
    bool Cancelou() const { return FCancelar; }
    // Statements the last run executed (one per block of accounts, entries then closings).
    int SqlsExecutados() const { return FSqlsExecutados; }
    // Text of the first status panel after the last run.
    QString TextoStatus() const { return FTextoStatus; }

private:
    struct TMapClientDataSet;
    struct Execucao;
    void ConfigurarFields();
    QString Texto(const char* alias) const;
    QString CampoValor() const;
    void VerificarMoedaFuncional();
    void CarregarContas(Execucao& e);
    void BuscarLctoCtb(Execucao& e);
    void BuscarZeramentoMoeda(Execucao& e);
    bool IncluirZeramentoMoeda() const;
    // Runs each statement of `sql` over the account blocks; `linha` appends one cursor row.
    void Percorrer(Execucao& e, const QString& sql, const QVariantMap& params, bool zeramento);
    void IncluirLinha(Execucao& e, TnSQLCursor& c, bool zeramento);
    void OrdenarLinhas(Execucao& e);
    bool Filtrado(const QDate& data, const QString& origem) const;
    void AtualizarStatus();
    void ConverterValores();
    Decimal ConverterValorMoeda(const QDate& data, const Decimal& valor);
    void AbrirLctoCtb();
    // The result row after the entry form closed: gone, a new row, or brought in line.
    void AtualizarLinha(TnClientDataSet& lcto, bool novo, const QString& apelido);
    // A parameter's text as its control on the process form holds it (the value headless).
    QString TextoNaTela(const char* alias) const;

    bool FCancelar = false;
    bool FNovoLcto = false;
    int FCodigoEmpresa = -1;
    QString FCodigoEstab;
    QDate FDataInicial, FDataFinal;
    int FCodigoMoeda = 0;
    int FLctoCtbFiltrado = 0;
    QString FFiltroLctoCtb;
    QSet<QString> FOrigensFiltradas;   // the filter's origin codes
    QDate FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb;
    bool FFiltroLctoCtbAtivo = false;
    bool FGerarSaldoMoedaFuncional = false;
    int FSqlsExecutados = 0;
    bool FOcultarDataDoPlano = false;   // SQLite with an account list: the period kept from the planner
    QString FTextoStatus;
    std::unique_ptr<TMapClientDataSet> FMapClientDataSet;
    TnAction* ActAbrirCadastro = nullptr;
};
