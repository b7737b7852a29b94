// Consolidated plan balances: the company step.
#include "entry/consolidation/nGerarSaldoPlanoConsolidadoRelacaoEmpresas_U.h"

#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoMapDataSet_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NAction_U.h"

#include <algorithm>

std::shared_ptr<IRelacaoEmpresas> TnGerarSaldoPlanoConsolidadoRelacaoEmpresas::New(const TPlanoConsolidadoConfig& config)
{
    return std::make_shared<TnGerarSaldoPlanoConsolidadoRelacaoEmpresas>(config);
}

std::unique_ptr<TListaEmpresas> TnGerarSaldoPlanoConsolidadoRelacaoEmpresas::Executar()
{
    QVariantMap params{{QStringLiteral("pGrupoEmpresarial"), FConfig.GrupoEmpresarial},
                       {QStringLiteral("pDataInicial"), FConfig.DataInicial},
                       {QStringLiteral("pDataFinal"), FConfig.DataFinal}};
    // a stretch meets the period when it starts by its end and ends (or stays open) from its start
    const QString sql = QStringLiteral("select D.CODIGOEMPRESA , D.DATAINICIAL , D.DATAFINAL "
                                       "from RELACAOEMPCONSOLIDADASDET D "
                                       "where D.CODIGORELACAOEMP = :pGrupoEmpresarial "
                                       "and D.DATAINICIAL <= :pDataFinal "
                                       "and (D.DATAFINAL is null or D.DATAFINAL >= :pDataInicial) ")
                        + FiltroInclusion(QStringLiteral("D.CODIGOEMPRESA"), FConfig.CodigoEmpresa, params)
                        + QStringLiteral(" order by D.CODIGOEMPRESA, D.DATAINICIAL ");
    Nutildb::TnResultadoSQL curRelacaoEmp = Nutildb::AbrirSQL(sql, params);
    if (curRelacaoEmp->IsEmpty())
        throw Exception(QStringLiteral("O grupo de empresas selecionado não contêm nenhuma empresa que se enquadre no "
                                       "período informado. Verifique! \"")
                        + Wosfuncoes_u::GetMenuAction(QStringLiteral("actTVornDMRelacaoEmpConsolidadas")) + QStringLiteral("\""));
    auto lista = std::make_unique<TListaEmpresas>();
    TDadosEmpresa& grupo = (*lista)[0];
    grupo.DataInicial = FConfig.DataInicial;
    grupo.DataFinal = FConfig.DataFinal;
    grupo.cdsSaldoPlano = CriarSaldoPlano();
    // A company counts over one span, so each of its rows adds up: from the start of its first
    // stretch to the run's end when a later stretch is open, else to the earliest end.
    auto FMapRelacaoEmp = TnFieldMapper::Mapear<TMapRelacaoEmp>(*curRelacaoEmp);
    for (curRelacaoEmp->First(); !curRelacaoEmp->Eof(); curRelacaoEmp->Next()) {
        const int codigo = FMapRelacaoEmp->CODIGOEMPRESA->AsInteger();
        const bool aberto = FMapRelacaoEmp->DATAFINAL->IsNull();
        const QDate fim = aberto ? FConfig.DataFinal : std::min(FMapRelacaoEmp->DATAFINAL->AsDate(), FConfig.DataFinal);
        auto [it, nova] = lista->try_emplace(codigo);
        TDadosEmpresa& dados = it->second;
        if (nova) {
            dados.CodigoEmpresa = codigo;
            dados.cdsSaldoPlano = CriarSaldoPlano();
            dados.DataInicial = std::max(FMapRelacaoEmp->DATAINICIAL->AsDate(), FConfig.DataInicial);
            dados.DataFinal = fim;
        } else if (aberto) {
            dados.DataFinal = FConfig.DataFinal;
        } else if (dados.DataFinal > fim) {
            dados.DataFinal = fim;
        }
    }
    return lista;
}
