// Consolidated statement balances: the orchestrator.
#include "entry/consolidation/nGerarSaldoDREPlanoConsolidado_U.h"

#include "entry/consolidation/VornGerarSaldoDREPlanoConsMapDataSet_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsolidadoFactory_U.h"
#include "host/core/Excecoes.h"

using namespace saldodre;

std::shared_ptr<IGerarSaldoDRE> TnGerarSaldoDREPlanoConsolidado::New(const TConfigSaldoDRE& config)
{
    return std::make_shared<TnGerarSaldoDREPlanoConsolidado>(config);
}

std::unique_ptr<TnDicionarioDataSet> TnGerarSaldoDREPlanoConsolidado::Gerar()
{
    auto fabrica = [] { return TnGerarSaldoDREPlanoConsolidadoFactory::New(); };
    const std::unique_ptr<TListaEmpresas> lista = fabrica()->CarregarEmpresas(FConfig)->Executar();
    // held to the end of the run: releasing it destroys the consolidated balances
    const std::shared_ptr<ISaldoPlanoConsolidado> saldos = fabrica()->SaldoPlanoConsolidado()->Executar(FConfig);
    fabrica()->CarregarPlanoDRE(FConfig)->Executar(*lista);
    fabrica()->TotalizarContasTipoNormal(FConfig)->Executar(*lista);
    fabrica()->TotalizarContasTipoFormula(FConfig)->Executar(*lista);
    fabrica()->TotalizarContasNivelSintetica(FConfig)->Executar(*lista);
    fabrica()->TotalizarContasTipoResultado(FConfig)->Executar(*lista);
    auto resultado = std::make_unique<TnDicionarioDataSet>();
    for (auto& [codigo, dados] : *lista) {
        TnClientDataSet& ds = *dados.cdsDemonstracao;
        ds.SetIndexFieldNames(QStringLiteral("ClassifConta;DescrConta"));
        TnFieldMapper::MapFree<TMapDemonstracao>(ds);
        ds.First();
        resultado->Add(codigo, dados.cdsDemonstracao);
    }
    return resultado;
}

std::unique_ptr<TnDicionarioDataSet> TnGerarSaldoDREPlanoConsolidado::Executar()
{
    try {
        return Gerar();
    } catch (const std::exception& e) {
        throw Exception(kErro + QString::fromUtf8(e.what()));
    }
}
