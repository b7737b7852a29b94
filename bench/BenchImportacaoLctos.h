// What the entry-import benchmarks share: the posting company they import into, the generated
// entries (branches 1 and 2 over the year, a debit and a credit account each, every second one
// with a managerial row on its debit), and the run that puts an import beside the posting
// service alone on the same entries, one child process each, with its goal check.
#pragma once

#include "bench/BenchEmpresaPostagem.h"
#include "bench/BenchMotores.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <functional>
#include <random>

namespace BenchComum {

constexpr int kAnaliticasImportacao = 60;   // per group: debit accounts in group 1 (with distribution), credit in group 2

inline void PrepararEmpresaImportacao(TnDMConexao& con)
{
    con.SetSavepointPorComando(false);
    GuardaTransacao t(con);
    SemearEmpresaPostagem(con, kAnaliticasImportacao);
    t.Commit();
    con.SetSavepointPorComando(true);
}

// One generated entry; `gerencial` when a managerial row of cost centre `centro` follows it.
struct LctoGerado
{
    int estab;
    QDate data;
    qint64 deb, cred;
    qint64 centavos;
    bool gerencial;
    int centro;
};

// The entries 1..linhas, in order, to `usar`.
inline void GerarLctos(int linhas, const std::function<void(int, const LctoGerado&)>& usar)
{
    std::mt19937_64 rng(2026);
    std::uniform_int_distribution<int> dia(0, 364), conta(1, kAnaliticasImportacao);
    std::uniform_int_distribution<qint64> centavos(1, 5000000);
    for (int i = 1; i <= linhas; ++i) {
        LctoGerado l;
        l.estab = 1 + i % 2;
        l.data = QDate(2026, 1, 1).addDays(dia(rng));
        l.deb = 1000 + conta(rng);
        l.cred = 2000 + conta(rng);
        l.centavos = centavos(rng);
        l.gerencial = i % 2 == 0;
        l.centro = 10 + 10 * (i % 4 == 0);
        usar(i, l);
    }
}

// Each engine: the child `importar` and the child `contabilizar` on `linhas`, their output, and
// the import's rate against the posting's (goal: at least half). Answers the failures.
inline int CompararComContabilizacao(int linhas)
{
    int falhas = 0;
    static const QRegularExpression taxa(QStringLiteral("([0-9.]+) lançamentos/s"));
    for (const char* m : Motores(false)) {
        const QString motor = QString::fromLatin1(m);
        double taxas[2] = {0, 0};
        int i = 0;
        for (const char* modo : {"importar", "contabilizar"}) {
            QString saida;
            if (Filho(motor, {QString::number(linhas), QString::fromLatin1(modo)}, &saida) != 0)
                ++falhas;
            std::printf("%s", qPrintable(saida));
            if (const auto r = taxa.match(saida); r.hasMatch())
                taxas[i] = r.captured(1).toDouble();
            ++i;
        }
        if (taxas[1] > 0) {
            const double razao = taxas[0] / taxas[1];
            std::printf("%-7s importação a %.0f %% da contabilização sozinha (meta: pelo menos 50 %%): %s\n",
                        qPrintable(motor), 100 * razao, razao >= 0.5 ? "atingida" : "NÃO atingida");
            if (razao < 0.5)
                ++falhas;
        }
        std::fflush(stdout);
    }
    return falhas;
}

} // namespace BenchComum
