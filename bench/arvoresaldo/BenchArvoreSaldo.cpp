// The account balance tree over the chart of bench/saldo: 300 analytic accounts, each moved on
// about four days in five of March 2026 (an entry from it to the next account, on a branch of
// 1..5) and on some days before; the tree of those accounts in daily grouping, then "Expandir
// Todos" down to every day's entries: the statements it runs and its wall time, on SQLite and on
// PostgreSQL (when VORN_TEST_PG is set), each engine in a child process of its own.
// Goal: "Expandir Todos" under 2 seconds on SQLite.
// Usage: VornBenchArvoreSaldo [--somente-pg]
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/queries/VornDPConsultaSaldoCtb_U.h"

#include "host/framework/Nutilform_U.h"
#include "posting/VornCorePosting_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

namespace {

constexpr int kContas = 300;

std::vector<BenchComum::Lancamento> Lancamentos()
{
    std::mt19937_64 rng(90);
    std::uniform_int_distribution<int> estab(1, 5), cinco(0, 4), antes(0, 58);
    std::uniform_int_distribution<qint64> centavos(1, 5000000);
    std::vector<BenchComum::Lancamento> r;
    auto lancar = [&](const QDate& d, int conta) {
        r.push_back({d, estab(rng), conta, (conta + 1) % kContas, Decimal::FromRaw(Decimal::Bruto(centavos(rng)) * 1000000)});
    };
    for (int conta = 0; conta < kContas; ++conta)
        for (int i = 0; i < 5; ++i)
            lancar(QDate(2026, 1, 1).addDays(antes(rng)), conta);
    for (int dia = 1; dia <= 31; ++dia)
        for (int conta = 0; conta < kContas; ++conta)
            if (cinco(rng) != 0)
                lancar(QDate(2026, 3, dia), conta);
    return r;
}

int Filho(const char* motor)
{
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    BenchComum::BancoMedido banco(motor, QString(), 0);
    const std::vector<BenchComum::Lancamento> lctos = Lancamentos();
    BenchComum::GerarEmpresa(banco.Con(), plano, analiticas, lctos);
    (void)VornCorePosting::UnidadesPacote();
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaSaldoCtb")))
        Nutilform::nRegisterClass(TVornDPConsultaSaldoCtb::InfoClasse());
    QStringList contas;
    for (int i = 0; i < kContas; ++i)
        contas << QString::number(analiticas[size_t(i)].conta);

    std::unique_ptr<TVornDPConsultaSaldoCtb> dp(
        Nutilform::CriarDMNovo<TVornDPConsultaSaldoCtb>(QStringLiteral("TVornDPConsultaSaldoCtb")));
    TnpqPowerParam& pq = dp->npqPowerParam;
    pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    pq.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/03/2026"));
    pq.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/03/2026"));
    pq.Param(QStringLiteral("pContaCtb")).SetValue(contas.join(u';'));
    pq.Param(QStringLiteral("pTipoCons")).SetValue(QStringLiteral("1"));
    QElapsedTimer relogio;
    relogio.start();
    dp->Executar();
    const double sExecutar = relogio.nsecsElapsed() / 1e9;
    const int linhas = dp->nClientDataSet->RecordCount();
    relogio.restart();
    dp->miExpandirTodosClick();
    const double sExpandir = relogio.nsecsElapsed() / 1e9;
    const int todas = dp->nClientDataSet->RecordCount();
    relogio.restart();
    dp->miEncolherTodosClick();
    const double sEncolher = relogio.nsecsElapsed() / 1e9;
    const bool meta = std::string(motor) != "sqlite" || sExpandir < 2.0;
    std::printf("%-7s %zu lançamentos, %d contas: consulta %d linhas %.2f s; Expandir Todos %d linhas, %d comandos, %.2f s "
                "(meta < 2 s no SQLite: %s); Encolher Todos %.2f s\n",
                motor, lctos.size(), kContas, linhas, sExecutar, todas, dp->SqlsLctos(), sExpandir,
                meta ? "cumprida" : "NÃO cumprida", sEncolher);
    std::fflush(stdout);
    return meta ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2]);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 0);
    int falhas = 0;
    for (const char* motor : BenchComum::Motores(a.somentePg, "bench.VornBenchArvoreSaldo.pg"))
        falhas += BenchComum::Filho(QString::fromLatin1(motor), {}) == 0 ? 0 : 1;
    return falhas == 0 ? 0 : 1;
}
