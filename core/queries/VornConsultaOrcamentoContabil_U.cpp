// Accounting budget month by month: the accounting generation per period, merged by account.
#include "core/queries/VornConsultaOrcamentoContabil_U.h"

#include "host/data/NClientDataSet_U.h"

// Supplies the accounting side of the monthly budget query: which generation to run, with which
// dates, and which of its fields to merge. The base class calls CarregarPeriodo and then
// PreencherPeriodo for each period, and the field hooks while preparing the result.
TVornConsultaOrcamentoContabil::TVornConsultaOrcamentoContabil(TnpqPowerParam& pq)
    : TVornConsultaOrcamentoBase(pq, QStringLiteral("TVornDPGerarSaldoOrc"))
{
}

void TVornConsultaOrcamentoContabil::CarregarPeriodo(const QDate& periodo)
{
    // Accumulating from January 2024, March runs from 01/01/2024 to 31/03/2024; without
    // accumulation it starts on 01/03/2024.
    const auto [orcamento, realizado] = Inicios(periodo);
    const QString fim = UltimoDia(periodo);
    auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    TnClientDataSet& r = RodarGeracao({{"pCodigoEmpresa", QString::number(FParametros.CodigoEmpresa)},
                                       {"pCodigoEstab", FParametros.CodigoEstab},
                                       {"pTipoOrcamento", FParametros.TipoOrcamento},
                                       {"pDataOrcamento", data(orcamento)},
                                       {"pDataRealizadoInicial", data(realizado)},
                                       {"pDataRealizadoFinal", fim},
                                       {"pDataFinal", fim},
                                       {"pRelacionarEstab", QStringLiteral("0")},
                                       {"pClassifConta", FParametros.GrupoContaContabil},
                                       {"pCodigoMoeda", QStringLiteral("0")}});
    r.SetIndexFieldNames(QStringLiteral("CONTACTB"));
    // Must follow RodarGeracao, which sets the dataset being filtered.
    FiltrarOrcamento();
}

void TVornConsultaOrcamentoContabil::PreencherPeriodo(const QDate& periodo)
{
    // Passing false keeps the cost centre at 0 in the key, so rows merge by account alone.
    Preencher(periodo, {QStringLiteral("VALORORCADO"), QStringLiteral("VALORREALIZADO"), false});
}

void TVornConsultaOrcamentoContabil::CriarCamposFixos()
{
    CriarCampos(false);
}

void TVornConsultaOrcamentoContabil::ConfigurarCamposFixos()
{
    ConfigurarCampos(false);
}

void TVornConsultaOrcamentoContabil::FiltrarOrcamento()
{
    // Tests the same budget field that PreencherPeriodo merges.
    Filtrar(QStringLiteral("VALORORCADO"));
}
