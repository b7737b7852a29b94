// Consolidated statement balances: the company step.
#include "entry/consolidation/nGerarSaldoDREPlanoConsCarregarEmpresas_U.h"

#include "entry/consolidation/nGerarSaldoPlanoConsolidadoRelacaoEmpresas_U.h"

// Builds the list of companies that a statement run works on. The consolidated plan's own step
// resolves the group's members, and each member kept here gets a new statement dataset for the
// later steps to fill.
std::shared_ptr<saldodre::ICarregarEmpresas> TnGerarSaldoDREPlanoConsCarregarEmpresas::New(const saldodre::TConfigSaldoDRE& config)
{
    return std::make_shared<TnGerarSaldoDREPlanoConsCarregarEmpresas>(config);
}

std::unique_ptr<saldodre::TListaEmpresas> TnGerarSaldoDREPlanoConsCarregarEmpresas::Executar()
{
    FConfig.Progredir(QStringLiteral("Carregando grupo empresarial..."));
    // the same membership rule and refusal as the consolidated plan balances
    TPlanoConsolidadoConfig relacao;
    // Just the group, the company selection and the period are handed over; the other settings
    // keep their defaults.
    relacao.GrupoEmpresarial = FConfig.GrupoEmpresarial;
    relacao.CodigoEmpresa = FConfig.CodigoEmpresa;
    relacao.DataInicial = FConfig.DataInicial;
    relacao.DataFinal = FConfig.DataFinal;
    const std::unique_ptr<TListaEmpresas> membros = TnGerarSaldoPlanoConsolidadoRelacaoEmpresas::New(relacao)->Executar();
    auto lista = std::make_unique<saldodre::TListaEmpresas>();
    for (const auto& [codigo, membro] : *membros) {
        // Code 0, the group, is kept in either case: without detail, members 0, 5 and 8 leave 0
        // alone.
        if (codigo != 0 && !FConfig.DetalharPorEmpresa)
            continue;
        saldodre::TDadosEmpresa& dados = (*lista)[codigo];
        dados.CodigoEmpresa = codigo;
        dados.cdsDemonstracao = saldodre::CriarDemonstracao();
    }
    return lista;
}
