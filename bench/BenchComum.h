// What the benchmarks share: the migrated database of one engine (the tests' fixture used
// outside GoogleTest), the generated company (chart, branches and entries) and the process's
// memory figures from /proc (BenchMemoria.h).
#pragma once

#include "BancoProdutoTeste.h"
#include "bench/BenchMemoria.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <tuple>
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

// The analytic accounts of the chart (those of the fifth level).
inline std::vector<ContaBench> Analiticas(const std::vector<ContaBench>& plano)
{
    std::vector<ContaBench> analiticas;
    for (const ContaBench& c : plano)
        if (c.classif.size() > 14)
            analiticas.push_back(c);
    return analiticas;
}

// A generated entry: a day of 2026, a branch of 1..5, two different analytic accounts and an
// amount of 0,01 to 50.000,00 (always the same sequence).
struct Lancamento
{
    QDate data;
    int estab;
    int deb, cred;   // positions among the analytic accounts
    Decimal valor;
};

inline std::vector<Lancamento> GerarLancamentos(int quantos, int analiticas)
{
    std::mt19937_64 rng(2026);
    std::uniform_int_distribution<int> dia(0, 364), estab(1, 5), conta(0, analiticas - 1);
    std::uniform_int_distribution<qint64> centavos(1, 5000000);
    std::vector<Lancamento> r(static_cast<size_t>(quantos));
    for (Lancamento& l : r) {
        l.data = QDate(2026, 1, 1).addDays(dia(rng));
        l.estab = estab(rng);
        l.deb = conta(rng);
        do
            l.cred = conta(rng);
        while (l.cred == l.deb);
        l.valor = Decimal::FromRaw(Decimal::Bruto(centavos(rng)) * 1000000);
    }
    return r;
}

// The entries as a ledger journal in the temporary folder, classifications as account names
// ("1:1:01:001:0001"), for the reference ledgers; the file's path, empty when it cannot be written.
inline QString ExportarJornal(const std::vector<ContaBench>& analiticas, const std::vector<Lancamento>& lctos,
                              const QString& nome)
{
    const QString arquivo = QDir::temp().filePath(nome);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QTextStream s(&f);
    std::vector<QString> nomes;
    for (const ContaBench& c : analiticas)
        nomes.push_back(QString(c.classif).replace(u'.', u':'));
    size_t n = 0;
    for (const Lancamento& l : lctos)
        s << l.data.toString(Qt::ISODate) << " L" << ++n << "\n    " << nomes[size_t(l.deb)] << "    "
          << l.valor.ToString(2) << "\n    " << nomes[size_t(l.cred)] << "\n";
    return arquivo;
}

// Company 1 with its branches 1 and 2 (the test kit's) and branches 3..5.
inline void GerarFiliais(TnDMConexao& con)
{
    VornTestKit::SemearEmpresa(con, 1);
    for (int estab = 3; estab <= 5; ++estab)
        con.ExecuteDirect(QStringLiteral("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, "
                                         "TIPOINSCR, DATAINICIOATIV, SIGLAESTADO) VALUES (1, :b, :n, :a, '11222333000181', 1, :d, 'SP')"),
                          {{"b", estab}, {"n", QStringLiteral("FILIAL %1").arg(estab)}, {"a", QStringLiteral("F%1").arg(estab)},
                           {"d", QDate(2020, 1, 1)}});
}

// Entries committed per transaction by GerarEmpresa on PostgreSQL: one transaction over millions
// of entries slows down as it grows (its upkeep walks every row version the transaction left
// behind), blocks keep the rate flat. SQLite commits ten times as many: its stored daily balances
// (about 5,000,000 rows at 10,000,000 entries) take additions all over their pages, and each commit
// writes every page it changed to the write-ahead log and again to the file, so blocks of 100,000
// entries wrote the whole table twice per block and the rate fell from 10,000 to 4,000 a second.
// A multiple of the rows of one statement.
constexpr size_t kLancamentosPorBloco = 100000;
constexpr size_t kLancamentosPorBlocoSQLite = 1000000;

inline size_t LancamentosPorBloco(TnDMConexao& con)
{
    return con.EhSQLite() ? kLancamentosPorBlocoSQLite : kLancamentosPorBloco;
}

// The history of every generated entry, written by GerarEmpresa with the company.
constexpr int kHistoricoBench = 1;

// The entries lctos[inicio, fim) (keys inicio + 1 .., history kHistoricoBench), 100 rows a
// statement, in one transaction; the stored balances added in the database's bulk mode once at
// the end of it, as the staged posting adds them (the same rows and sums as row by row).
inline void GravarLancamentos(TnDMConexao& con, const std::vector<ContaBench>& analiticas,
                              const std::vector<Lancamento>& lctos, size_t inicio, size_t fim)
{
    constexpr int porComando = 100;
    QStringList valores;
    for (int i = 0; i < porComando; ++i)
        valores << QStringLiteral("(1, :k%1, :b%1, :d%1, 'LN', :deb%1, :cred%1, %2, :v%1, :dh, 2, 'AA')").arg(i).arg(kHistoricoBench);
    const QString insercao = QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, "
                                            "TIPOLANCAMENTO, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, "
                                            "DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) VALUES ")
        + valores.join(u',');
    const QString resto = QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, "
                                         "TIPOLANCAMENTO, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, "
                                         "DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) VALUES (1, :k0, :b0, :d0, 'LN', :deb0, :cred0, %1, "
                                         ":v0, :dh, 2, 'AA')").arg(kHistoricoBench);
    const QDateTime quando(QDate(2026, 1, 1), QTime(8, 0));
    auto linha = [&](QVariantMap& p, int k, size_t n) {
        const Lancamento& l = lctos[n];
        const QString s = QString::number(k);
        p.insert(QStringLiteral("k") + s, qint64(n) + 1);
        p.insert(QStringLiteral("b") + s, l.estab);
        p.insert(QStringLiteral("d") + s, l.data);
        p.insert(QStringLiteral("deb") + s, analiticas[size_t(l.deb)].conta);
        p.insert(QStringLiteral("cred") + s, analiticas[size_t(l.cred)].conta);
        p.insert(QStringLiteral("v") + s, QVariant::fromValue(l.valor));
    };
    GuardaTransacao t(con);
    {
        TnSaldosEmLote saldos(con);
        size_t i = inicio;
        for (; i + porComando <= fim; i += porComando) {
            QVariantMap p{{QStringLiteral("dh"), quando}};
            for (int k = 0; k < porComando; ++k)
                linha(p, k, i + size_t(k));
            con.ExecuteDirect(insercao, p);
        }
        for (; i < fim; ++i) {
            QVariantMap p{{QStringLiteral("dh"), quando}};
            linha(p, 0, i);
            con.ExecuteDirect(resto, p);
        }
        saldos.Aplicar();
    }
    t.Commit();
}

// The secondary indexes of `tabela` (neither its key nor a unique one): name and CREATE statement.
inline std::vector<std::pair<QString, QString>> IndicesSecundarios(TnDMConexao& con, const QString& tabela)
{
    const bool pg = con.PegarTipoCon() == TipoConexao::PostgreSQL;
    auto cur = con.ExecuteQuery(pg ? QStringLiteral("SELECT c.relname, pg_get_indexdef(x.indexrelid) FROM pg_index x JOIN pg_class c "
                                                    "ON c.oid = x.indexrelid WHERE x.indrelid = to_regclass(lower(:t)) "
                                                    "AND NOT x.indisunique ORDER BY c.relname")
                                   : QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = :t "
                                                    "AND sql IS NOT NULL AND sql NOT LIKE 'CREATE UNIQUE%' ORDER BY name"),
                                {{"t", tabela}});
    std::vector<std::pair<QString, QString>> indices;
    while (cur->Next())
        indices.emplace_back(cur->Value(0).toString(), cur->Value(1).toString());
    return indices;
}

inline std::vector<std::pair<QString, QString>> IndicesSecundariosLctoCtb(TnDMConexao& con)
{
    return IndicesSecundarios(con, QStringLiteral("LCTOCTB"));
}

// Company 1 with branches 1..5, the chart and the entries' history in one transaction, then the
// entries (keys 1..N in the order given, each with that history: the history index is then built
// once over them, its pages in order) committed in blocks of LancamentosPorBloco, `aoGravar` told
// after each block the entries written so far and the block's seconds; then the statistics. The
// secondary indexes of LCTOCTB and SALDOCTB (and on SQLite those of the other stored balances) are
// dropped before the entries and built again after them: kept up row by row, their pages are
// written all over and the rate fell as the table grew (on SQLite from 10,000 to 2,000 entries a
// second at 5,000,000). On SQLite the file is compacted before they are built; `aoIndexar` is told
// the seconds of both and the statistics'. SQLite keeps up to 1 GiB of pages
// meanwhile, as the stored balances a block adds are spread over as many pages, and sorts for the
// rebuild in 4 threads.
inline void GerarEmpresa(TnDMConexao& con, const std::vector<ContaBench>& plano, const std::vector<ContaBench>& analiticas,
                         const std::vector<Lancamento>& lctos,
                         const std::function<void(size_t gravados, double segundosBloco)>& aoGravar = {},
                         const std::function<void(double segundosIndices, double segundosEstatisticas)>& aoIndexar = {})
{
    con.SetSavepointPorComando(false);
    {
        GuardaTransacao t(con);
        GerarFiliais(con);
        con.ExecuteDirect(QStringLiteral("INSERT INTO HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) VALUES (:h, 'VALOR REF. [BENCH]')"),
                          {{"h", kHistoricoBench}});
        for (const ContaBench& c : plano)
            con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, "
                                             "DESCRCONTA, TIPOCONTACALC) VALUES (1, :c, :t, :cl, :d, 1)"),
                              {{"c", c.conta}, {"t", c.classif.size() > 14 ? 2 : 1}, {"cl", c.classif},
                               {"d", QStringLiteral("CONTA %1").arg(c.classif)}});
        t.Commit();
    }
    const bool sqlite = con.EhSQLite();
    auto indices = IndicesSecundariosLctoCtb(con);
    // PostgreSQL: the daily balances' date index carries the amounts, which every upkeep update
    // would otherwise rewrite in it
    for (const char* tabela : {"SALDOCTB", "SALDOCTBMENSAL", "SALDOCTBMENSALHIST", "SALDOCTBMOEDA", "SALDOCTBMOEDAMENSAL"})
        if (sqlite || QByteArray(tabela) == "SALDOCTB")
            for (auto& indice : IndicesSecundarios(con, QLatin1String(tabela)))
                indices.push_back(std::move(indice));
    for (const auto& [nome, ddl] : indices)
        con.ExecuteDirect(QStringLiteral("DROP INDEX %1").arg(nome));
    QString cache;
    if (sqlite) {
        auto c = con.ExecuteQuery(QStringLiteral("PRAGMA cache_size"));
        cache = c->Next() ? c->Value(0).toString() : QString();
        con.ExecuteDirect(QStringLiteral("PRAGMA cache_size=-1048576"));
    }
    const size_t porBloco = LancamentosPorBloco(con);
    for (size_t inicio = 0; inicio < lctos.size(); inicio += porBloco) {
        const size_t fim = std::min(lctos.size(), inicio + porBloco);
        QElapsedTimer relogio;
        relogio.start();
        GravarLancamentos(con, analiticas, lctos, inicio, fim);
        if (aoGravar)
            aoGravar(fim, relogio.nsecsElapsed() / 1e9);
    }
    QElapsedTimer relogio;
    relogio.start();
    // SQLite: the balances' upkeep frees the pages of its pending rows all over the entries' pages,
    // and an index built then takes those first (at 1,000,000 entries the date index lay spread
    // over the file); compacted before, each index is written in one run at the end of the file
    if (sqlite)
        con.ExecuteDirect(QStringLiteral("VACUUM"));
    con.ExecuteDirect(sqlite ? QStringLiteral("PRAGMA threads=4") : QStringLiteral("SET maintenance_work_mem = '512MB'"));
    for (const auto& [nome, ddl] : indices)
        con.ExecuteDirect(ddl);
    con.ExecuteDirect(sqlite ? QStringLiteral("PRAGMA threads=0") : QStringLiteral("RESET maintenance_work_mem"));
    const double segundosIndices = relogio.nsecsElapsed() / 1e9;
    relogio.restart();
    // statistics (and, on PostgreSQL, the space of the rows the upkeep rewrote) as a kept database has them
    con.ExecuteDirect(sqlite ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
    if (!cache.isEmpty())
        con.ExecuteDirect(QStringLiteral("PRAGMA cache_size=%1").arg(cache.toLongLong()));
    if (aoIndexar)
        aoIndexar(segundosIndices, relogio.nsecsElapsed() / 1e9);
}

// GerarEmpresa, with the lines that say on `motor` what was generated and how long it took: one
// per million entries with the rate of each of its blocks (thousands of entries a second), and
// the total with the rates of the first, the last, the slowest and the fastest block.
inline void GerarEmpresaMedida(const char* motor, TnDMConexao& con, const std::vector<ContaBench>& plano,
                               const std::vector<ContaBench>& analiticas, const std::vector<Lancamento>& lctos)
{
    QElapsedTimer relogio;
    relogio.start();
    std::vector<double> ritmos;
    QString linha;
    size_t anterior = 0;
    GerarEmpresa(con, plano, analiticas, lctos, [&](size_t gravados, double segundos) {
        ritmos.push_back(segundos > 0 ? double(gravados - anterior) / segundos : 0);
        anterior = gravados;
        linha += QStringLiteral(" %1").arg(ritmos.back() / 1000, 0, 'f', 1);
        if (gravados % 1000000 == 0 || gravados == lctos.size()) {
            std::printf("%-7s geração: %zu lançamentos em %.1f s (blocos, mil/s:%s)\n", motor, gravados,
                        relogio.nsecsElapsed() / 1e9, qPrintable(linha));
            std::fflush(stdout);
            linha.clear();
        }
    }, [&](double segundosIndices, double segundosEstatisticas) {
        std::printf("%-7s geração: índices secundários refeitos em %.1f s, estatísticas em %.1f s\n", motor, segundosIndices,
                    segundosEstatisticas);
        std::fflush(stdout);
    });
    const double total = relogio.nsecsElapsed() / 1e9;
    const auto [menor, maior] = ritmos.empty() ? std::pair(0.0, 0.0)
                                               : std::pair(*std::min_element(ritmos.begin(), ritmos.end()),
                                                           *std::max_element(ritmos.begin(), ritmos.end()));
    std::printf("%-7s geração: %zu contas, 5 filiais, %zu lançamentos em %.1f s (%.0f/s; blocos de %zu: primeiro %.0f/s, "
                "último %.0f/s, de %.0f a %.0f/s)\n",
                motor, plano.size(), lctos.size(), total, total > 0 ? double(lctos.size()) / total : 0, LancamentosPorBloco(con),
                ritmos.empty() ? 0 : ritmos.front(), ritmos.empty() ? 0 : ritmos.back(), menor, maior);
    std::fflush(stdout);
}

// Two managerial lines (debit side on cost centre 1, credit side on 2, the entry's amount) on
// the entries whose key ends in 0, 1 or 2: 30 % of them.
inline void GerarGerenciais(TnDMConexao& con)
{
    GuardaTransacao t(con);
    for (auto [natureza, centro, coluna] : {std::tuple{1, 1, "CONTACTBDEB"}, std::tuple{-1, 2, "CONTACTBCRED"}})
        con.ExecuteDirect(QStringLiteral("INSERT INTO LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, "
                                         "CONTACTB, DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) SELECT CODIGOEMPRESA, CHAVELCTOCTB, "
                                         ":n, :c, %1, DATALCTOCTB, VALORLCTOCTB, 2 FROM LCTOCTB WHERE CODIGOEMPRESA = 1 "
                                         "AND CHAVELCTOCTB % 10 < 3").arg(QLatin1String(coluna)),
                          {{"n", natureza}, {"c", centro}});
    t.Commit();
    con.ExecuteDirect(con.PegarTipoCon() == TipoConexao::PostgreSQL ? QStringLiteral("ANALYZE LCTOGER")
                                                                    : QStringLiteral("ANALYZE"));
}

} // namespace BenchComum
