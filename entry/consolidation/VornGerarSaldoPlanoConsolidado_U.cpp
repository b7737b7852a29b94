// Consolidated plan balances: the orchestrator.
#include "entry/consolidation/VornGerarSaldoPlanoConsolidado_U.h"

#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoMapDataSet_U.h"
#include "entry/consolidation/nGerarSaldoPlanoConsolidadoFactory_U.h"
#include "host/core/Excecoes.h"

std::shared_ptr<IGerarSaldoPlanoConsolidado> TVornGerarSaldoPlanoConsolidado::New(const TPlanoConsolidadoConfig& config)
{
    return std::make_shared<TVornGerarSaldoPlanoConsolidado>(config);
}

std::unique_ptr<TnDicionarioDataSet> TVornGerarSaldoPlanoConsolidado::Executar()
{
    auto fabrica = [] { return TnGerarSaldoPlanoConsolidadoFactory::New(); };
    std::unique_ptr<TListaEmpresas> lista;
    try {
        lista = fabrica()->RelacaoEmpresas(FConfig)->Executar();
        fabrica()->CriarPlanoPorPeriodo(FConfig)->Executar(*lista);
        fabrica()->TotalizarAnaliticas(FConfig)->Executar(*lista);
        fabrica()->TotalizarSinteticas(FConfig)->Executar(*lista);
        auto resultado = std::make_unique<TnDicionarioDataSet>();
        for (auto& [codigo, dados] : *lista) {
            GravarSaldoPlano(dados);
            TnClientDataSet& ds = *dados.cdsSaldoPlano;
            if (ds.IsEmpty())
                continue;
            ds.SetIndexFieldNames(QStringLiteral("DataSaldo;ClassifConta;DescrConta"));
            ds.First();
            resultado->Add(codigo, dados.cdsSaldoPlano);
        }
        return resultado;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Não foi possivel gerar o saldo consolidado: ") + e.Message());
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Não foi possivel gerar o saldo consolidado: ") + QString::fromUtf8(e.what()));
    }
}
