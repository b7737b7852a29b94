// What the benchmarks share: the migrated database of one engine (the tests' fixture used
// outside GoogleTest) and the process's memory figures from /proc (BenchMemoria.h).
#pragma once

#include "BancoProdutoTeste.h"
#include "bench/BenchMemoria.h"

#include "host/db/NDMConexao_U.h"

#include <QString>

#include <vector>

namespace BenchComum {

class Banco : public ProdutoTeste::BancoProduto
{
public:
    void TestBody() override {}
    void Abrir() { SetUp(); }
    void Fechar() { TearDown(); }
    TnDMConexao& Conexao() { return Con(); }
};

// An account of the benchmarks' chart.
struct ContaBench
{
    qint64 conta;
    QString classif;
};

// The benchmarks' chart: 4 groups, 2 subgroups each, 3 below each, 5 below each and 24 analytic
// accounts below each (1 / 1.1 / 1.1.01 / 1.1.01.001 / 1.1.01.001.0001 ...), numbered in that order.
inline std::vector<ContaBench> PlanoBench()
{
    std::vector<ContaBench> contas;
    qint64 n = 0;
    for (int g = 1; g <= 4; ++g) {
        contas.push_back({++n, QString::number(g)});
        for (int s = 1; s <= 2; ++s) {
            const QString c2 = QStringLiteral("%1.%2").arg(g).arg(s);
            contas.push_back({++n, c2});
            for (int t = 1; t <= 3; ++t) {
                const QString c3 = QStringLiteral("%1.%2").arg(c2).arg(t, 2, 10, QLatin1Char('0'));
                contas.push_back({++n, c3});
                for (int q = 1; q <= 5; ++q) {
                    const QString c4 = QStringLiteral("%1.%2").arg(c3).arg(q, 3, 10, QLatin1Char('0'));
                    contas.push_back({++n, c4});
                    for (int a = 1; a <= 24; ++a)
                        contas.push_back({++n, QStringLiteral("%1.%2").arg(c4).arg(a, 4, 10, QLatin1Char('0'))});
                }
            }
        }
    }
    return contas;
}

} // namespace BenchComum
