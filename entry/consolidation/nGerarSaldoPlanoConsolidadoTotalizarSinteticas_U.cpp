// Consolidated plan balances: the synthetic step.
#include "entry/consolidation/nGerarSaldoPlanoConsolidadoTotalizarSinteticas_U.h"

#include "host/framework/NFraProgresso_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QHash>

namespace {
constexpr int kAnalitica = 2;
}

std::shared_ptr<IProcessarPlano> TnGerarSaldoPlanoConsolidadoTotalizarSinteticas::New(const TPlanoConsolidadoConfig& config)
{
    return std::make_shared<TnGerarSaldoPlanoConsolidadoTotalizarSinteticas>(config);
}

void TnGerarSaldoPlanoConsolidadoTotalizarSinteticas::Executar(TListaEmpresas& lista)
{
    if (!FConfig.TotalizaSintetica)
        return;
    const std::shared_ptr<const TPlanoConsolidadoLinhas> plano = lista.at(0).Plano;
    if (!plano || plano->Contas.empty())
        return;
    if (FConfig.Progresso)
        FConfig.Progresso->SetTextoTotal(QStringLiteral("Totalizando Contas Sintéticas..."));
    // each analytic account's rows go to every row whose classification is one of its levels
    const std::vector<TContaPlanoConsolidado>& contas = plano->Contas;
    QHash<QString, std::vector<int>> porClassif;
    for (int i = 0; i < int(contas.size()); ++i)
        porClassif[contas[size_t(i)].Classif.trimmed()].push_back(i);
    std::vector<std::vector<int>> acima(contas.size());
    for (size_t i = 0; i < contas.size(); ++i) {
        if (contas[i].Tipo != kAnalitica)
            continue;
        for (QString nivel = Wosfuncoes_u::RetirarUltimoNivelClassificacao(contas[i].Classif); !nivel.isEmpty();
             nivel = Wosfuncoes_u::RetirarUltimoNivelClassificacao(nivel)) {
            auto it = porClassif.constFind(nivel);
            if (it != porClassif.constEnd())
                acima[i].insert(acima[i].end(), it->begin(), it->end());
        }
    }
    const size_t datas = plano->Datas.size();
    for (auto& [codigo, dados] : lista) {
        if (dados.Saldos.empty())
            continue;
        // the totals are taken from the analytic rows before any of them is added to
        std::vector<TValoresSaldo> totais(dados.Saldos.size());
        std::vector<char> somado(dados.Saldos.size(), 0);
        for (size_t i = 0; i < contas.size(); ++i) {
            if (acima[i].empty())
                continue;
            for (size_t d = 0; d < datas; ++d) {
                const TValoresSaldo& v = dados.Saldos[plano->Linha(int(i), int(d))];
                if (v.Zero())
                    continue;
                for (int j : acima[i]) {
                    const size_t linha = plano->Linha(j, int(d));
                    totais[linha] += v;
                    somado[linha] = 1;
                }
            }
        }
        for (size_t linha = 0; linha < totais.size(); ++linha)
            if (somado[linha])
                dados.Saldos[linha] += totais[linha];
    }
}
