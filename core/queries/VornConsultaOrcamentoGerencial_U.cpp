// Managerial budget month by month: the managerial generation per period (accounts, then cost centres), merged by both.
#include "core/queries/VornConsultaOrcamentoGerencial_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NpqPowerParam_U.h"

// Supplies the managerial side of a budget consultation whose common steps live in the base class.
// The constructor names the generation process to run, CarregarPeriodo runs it for one period,
// then indexes and filters what it returns, and PreencherPeriodo hands the planned and actual
// columns to the base. Preparar has to come before CarregarPeriodo, because the cost-centre group
// it reads is sent with each generation.
TVornConsultaOrcamentoGerencial::TVornConsultaOrcamentoGerencial(TnpqPowerParam& pq)
    : TVornConsultaOrcamentoBase(pq, QStringLiteral("TVornDPGerarSaldoOrcGer"))
{
}

void TVornConsultaOrcamentoGerencial::Preparar()
{
    TVornConsultaOrcamentoBase::Preparar();
    FGrupoCentroCusto = Texto("pGrupoCentroCusto");
}

void TVornConsultaOrcamentoGerencial::CarregarPeriodo(const QDate& periodo)
{
    const auto [orcamento, realizado] = Inicios(periodo);
    // One closing date serves both ranges: budget and actual may start on different days, but they
    // end together.
    const QString fim = UltimoDia(periodo);
    // The process takes its dates as text, so 1 March 2024 is sent as 01/03/2024.
    auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    TnClientDataSet& r = RodarGeracao({{"pCodigoEmpresa", QString::number(FParametros.CodigoEmpresa)},
                                       {"pCodigoEstab", FParametros.CodigoEstab},
                                       {"pCodigoTipoOrcam", FParametros.TipoOrcamento},
                                       {"pDataRealizado", data(realizado)},
                                       {"pDataOrcamento", data(orcamento)},
                                       {"pDataFinalRealizado", fim},
                                       {"pDataFinalOrcamento", fim},
                                       {"pRelacionarEstab", QStringLiteral("0")},
                                       {"pTipoMesclarPlano", QStringLiteral("2")},
                                       {"pConsiderarFiltroLctoCtb", QStringLiteral("1")},
                                       {"pClassifContaCtb", FParametros.GrupoContaContabil},
                                       {"pClassifCentroCusto", FGrupoCentroCusto},
                                       {"pCodigoMoeda", QStringLiteral("0")},
                                       {"pCodigoIdioma", QStringLiteral("0")}});
    // Orders the rows by account and, inside an account, by cost centre: centres 2 and 5 of
    // account 10 come one after the other.
    r.SetIndexFieldNames(QStringLiteral("CONTACTB;CODIGOCENTROCUSTO"));
    FiltrarOrcamento();
}

void TVornConsultaOrcamentoGerencial::PreencherPeriodo(const QDate& periodo)
{
    // The same flag value goes to CriarCampos and ConfigurarCampos below, so a change here has to
    // be made in all three.
    Preencher(periodo, {QStringLiteral("ORCADO"), QStringLiteral("REALIZADO"), true});
}

void TVornConsultaOrcamentoGerencial::CriarCamposFixos()
{
    CriarCampos(true);
}

void TVornConsultaOrcamentoGerencial::ConfigurarCamposFixos()
{
    ConfigurarCampos(true);
}

void TVornConsultaOrcamentoGerencial::FiltrarOrcamento()
{
    Filtrar(QStringLiteral("ORCADO"));
}
