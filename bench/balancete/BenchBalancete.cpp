// The trial balance over the balance bench's company: 3,036 accounts, 5 branches and N entries
// over 2026 (default 1,000,000). A year's trial balance (pRelacionarEstab 0) in the process and
// through `vorn-cli run` from start to exit (plug-ins and log-in included), and beside it the
// balance sheet and the busiest account's ledger, each against ledger over the same entries
// exported as a journal (bench/BenchProcessos.h): time and peak memory of both, the speed ratio
// (goal: 100 times), and every account's balance compared with ledger's and with a direct SQL sum
// over LCTOCTB, to the cent. In the process every group total too. Then the 12-month break and pRelacionarEstab 2,
// each with the time spent outside the engine runs (goal: at most a quarter of the total). The
// year from 15/01 to 10/12 (both edges part months) through `vorn-cli` beside the whole year, run
// for run (goal: at most twice its time), and its balances against the SQL sums to the cent.
// Usage: VornBenchBalancete [entries] [--somente-pg] [--sem-ledger] [--banco-salvo PREFIXO]
// (VORN_BENCH_BALANCETE_BANCO gives the prefix when the option is absent).
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"
#include "bench/BenchProcessos.h"

#include "core/plan/VornCore_U.h"
#include "core/queries/VornConsultaBalanceteMovimentoSaldoPlanoIndividual_U.h"
#include "core/queries/VornConsultaBalanceteMovimentoProcessarSaldo_U.h"
#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"
#include "posting/VornCorePosting_U.h"

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using Conta = BenchComum::ContaBench;
using Saldos = std::map<QString, Decimal>;   // classification -> debits minus credits

double PicoMiB() { return BenchComum::MemoriaMiB("VmHWM:"); }

std::unique_ptr<TVornDPConsultaBalanceteMovimento> Balancete(const std::vector<std::pair<const char*, QString>>& params)
{
    std::unique_ptr<TVornDPConsultaBalanceteMovimento> dp(
        Nutilform::CriarDMNovo<TVornDPConsultaBalanceteMovimento>(QStringLiteral("TVornDPConsultaBalanceteMovimento")));
    TnpqPowerParam& pq = dp->npqPowerParam;
    pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    pq.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
    pq.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
    pq.Param(QStringLiteral("pDetalharClienteFornecedor")).SetValue(QStringLiteral("1"));
    for (const auto& [alias, valor] : params)
        pq.Param(QLatin1String(alias)).SetValue(valor);
    return dp;
}

// The engine runs of a query alone (the balance stage of each run, from its start to the release
// of the engine and its rows, as each run of the query releases them), in seconds.
double SoMotor(TVornDPConsultaBalanceteMovimento& dp)
{
    const TnParametroConf p = dp.Parametros(1);
    double total = 0;
    for (const auto& [inicio, fim] : TVornConsultaBalanceteMovimentoProcessarSaldo::Periodos(p.DataInicial, p.DataFinal,
                                                                                           p.QuebrarMovPeriodo)) {
        auto estagio = TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::New()->Inicializar(p);
        QElapsedTimer relogio;
        relogio.start();
        estagio->Executar(inicio, fim);
        estagio.reset();
        total += relogio.nsecsElapsed() / 1e9;
    }
    return total;
}

// A query in the process: time, peak memory, rows, and the time outside its engine runs.
TnClientDataSet* Medir(const char* motor, const char* nome, TVornDPConsultaBalanceteMovimento& dp)
{
    // both sides warm: a first run, untimed, prepares the statements and the page cache
    dp.Executar();
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    dp.Executar();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const double pico = PicoMiB();
    const double motorSo = SoMotor(dp);
    const double fora = std::max(0.0, segundos - motorSo);
    TnClientDataSet* ds = dp.RetornaDataSet();
    std::printf("%-7s %-34s %6d linhas %8.3f s  pico %7.1f MiB  fora do motor %.3f s (%.0f%%, meta <= 25%%)\n", motor, nome,
                ds ? ds->RecordCount() : 0, segundos, pico, fora, segundos > 0 ? 100 * fora / segundos : 0);
    std::fflush(stdout);
    return ds;
}

// Debits minus credits of each account (classification) and group from the trial balance: the
// balance signed by its group's nature in the chart's configuration, turned back (movement =
// (debit - credit) x nature). The nature is not taken from the row: an account that did not move
// in the period shows only its balance, whose sign alone does not tell it.
Saldos DoBalancete(TnClientDataSet& ds, Saldos& grupos, int& incoerentes)
{
    const TnCfgPlanoNatureza cfg = TnCfgPlanoNatureza::Ler(QStringLiteral("CFGPLANOESPEC"), 1);
    Saldos contas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const Decimal deb = ds.FieldByName(QStringLiteral("DEBITO"))->AsDecimal();
        const Decimal cred = ds.FieldByName(QStringLiteral("CREDITO"))->AsDecimal();
        const Decimal mov = ds.FieldByName(QStringLiteral("MOVIMENTO"))->AsDecimal();
        const Decimal atual = ds.FieldByName(QStringLiteral("SaldoAtual"))->AsDecimal();
        const Decimal anterior = ds.FieldByName(QStringLiteral("SaldoAnterior"))->AsDecimal();
        const QString classif = ds.FieldByName(QStringLiteral("ClassifConta"))->AsString();
        const int natureza = cfg.NaturezaGrupo(classif);
        if (mov != (deb - cred) * Decimal(natureza) || atual != anterior + mov)
            ++incoerentes;
        const Decimal saldo = atual * Decimal(natureza);
        if (ds.FieldByName(QStringLiteral("TipoConta"))->AsString() == QLatin1String("A"))
            contas[classif] += saldo;
        else if (classif.size() == 1)
            grupos[classif] += saldo;
    }
    return contas;
}

// The same from LCTOCTB by SQL (entry types of the corporate balance), entries up to `fim`.
Saldos DoSQL(TnDMConexao& con, Saldos& grupos, const QDate& fim = QDate(2026, 12, 31))
{
    const Saldos contas = BenchComum::SaldosSQL(con, fim);
    for (const auto& [classif, v] : contas)
        grupos[classif.left(1)] += v;
    return contas;
}

void ImprimirGrupos(const char* origem, const Saldos& t)
{
    std::printf("  %-26s", origem);
    for (const auto& [grupo, valor] : t)
        std::printf("  %s: %s", qPrintable(grupo), qPrintable(valor.ToString(2)));
    std::printf("\n");
}

void MedirMotor(const char* motor, const BenchComum::Argumentos& a, bool comLedger)
{
    const std::vector<Conta> plano = BenchComum::PlanoBench();
    const std::vector<Conta> analiticas = BenchComum::Analiticas(plano);
    BenchComum::BancoMedido banco(motor, a.prefixo, a.quantos);
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0) {
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, BenchComum::GerarLancamentos(a.quantos, int(analiticas.size())));
        // the bulk generation updates each monthly row some ten times in a few transactions and
        // leaves PostgreSQL's table at about ten times its rows' size; an office posting in small
        // transactions under autovacuum keeps it near that size
        if (con.PegarTipoCon() == TipoConexao::PostgreSQL)
            con.ExecuteDirect(QStringLiteral("VACUUM FULL ANALYZE SALDOCTBMENSAL"));
    }
    // whole processes first, while this one is small: a spawned child's peak starts from ours
    const BenchComum::LinhaCli cli = BenchComum::PrepararCli(con, QStringLiteral(VORN_CLI_BIN), QStringLiteral(VORN_PLUGINS));
    const QString saidaCli = QDir::temp().filePath(QStringLiteral("vorn-bench-balancete.csv"));
    const QStringList run = cli.inicio + QStringList{"run", "TVornDPConsultaBalanceteMovimento", "pCodigoEmpresa=1",
                                                     "pDataInicial=01/01/2026", "pDataFinal=31/12/2026", "pRelacionarEstab=0",
                                                     "--object", "LstCds", "--format", "csv"};
    // page cache warm: the runs after the first count, their median (a run of 0.15 s varies by
    // some 10 ms from one to the next)
    // the year from the 15th of its first month to the 10th of its last (edges of part months),
    // each run beside a run of the whole year, so that their ratio is taken under the same load
    QStringList meioMes = run;
    meioMes.replace(meioMes.indexOf(QStringLiteral("pDataInicial=01/01/2026")), QStringLiteral("pDataInicial=15/01/2026"));
    meioMes.replace(meioMes.indexOf(QStringLiteral("pDataFinal=31/12/2026")), QStringLiteral("pDataFinal=10/12/2026"));
    BenchComum::Processo(cli.programa, run, saidaCli);
    BenchComum::Processo(cli.programa, meioMes, saidaCli);
    std::vector<BenchComum::Medida> execucoes, execucoesMeio;
    for (int i = 0; i < 5; ++i) {
        execucoes.push_back(BenchComum::Processo(cli.programa, run, saidaCli));
        execucoesMeio.push_back(BenchComum::Processo(cli.programa, meioMes, saidaCli));
    }
    const BenchComum::Medida ano5 = BenchComum::Mediana(execucoes);
    const BenchComum::Medida meio5 = BenchComum::Mediana(execucoesMeio);
    QFile::remove(saidaCli);
    const double razaoMeio = ano5.segundos > 0 ? meio5.segundos / ano5.segundos : 0;
    std::printf("%-7s %-40s %8.3f s  pico %7.1f MiB  (saída %d)\n", motor, "vorn-cli run (mediana de 5)", ano5.segundos,
                ano5.picoMiB, ano5.status);
    std::printf("%-7s %-40s %8.3f s  pico %7.1f MiB  (saída %d; %.2fx o ano, meta <= 2x: %s)\n", motor,
                "vorn-cli de 15/01 a 10/12 (med. 5)", meio5.segundos, meio5.picoMiB, meio5.status, razaoMeio,
                razaoMeio > 0 && razaoMeio <= 2 ? "OK" : "ACIMA DA META");
    std::fflush(stdout);
    // the three statements as whole processes, beside ledger over the same entries
    const QString ledger = comLedger ? QStandardPaths::findExecutable(QStringLiteral("ledger")) : QString();
    if (comLedger && ledger.isEmpty())
        std::printf("ledger  não instalado: comparação omitida (scripts/bootstrap bench instala o pacote Debian \"ledger\")\n");
    const QStringList jornais = ledger.isEmpty() ? QStringList() : BenchComum::ExportarJornais(con, QStringLiteral("vorn-bench-balancete"));
    BenchComum::MedirProcessosInteiros(motor, con, cli, jornais);
    for (const QString& j : jornais)
        QFile::remove(j);

    // the year, in the process
    auto ano = Balancete({});
    TnClientDataSet* ds = Medir(motor, "balancete do ano", *ano);
    Saldos gruposBal, gruposSql;
    int incoerentes = 0;
    const Saldos contasBal = DoBalancete(*ds, gruposBal, incoerentes);
    const Saldos contasSql = DoSQL(con, gruposSql);
    auto mensal = Balancete({{"pQuebrarMovPeriodo", "1"}});
    Medir(motor, "quebra por mês (12 execuções)", *mensal);
    auto filiais = Balancete({{"pRelacionarEstab", "2"}});
    Medir(motor, "por filial (pRelacionarEstab 2)", *filiais);
    std::printf("  contas analíticas: %zu no balancete, %zu no SQL, %d diferentes; linhas incoerentes %d\n", contasBal.size(),
                contasSql.size(), BenchComum::ContasDiferentes(contasBal, contasSql), incoerentes);
    ImprimirGrupos("balancete (débito - crédito)", gruposBal);
    ImprimirGrupos("lançamentos (SQL)", gruposSql);
    std::printf("  grupos %s\n", gruposBal == gruposSql ? "iguais" : "DIFERENTES!");
    // the period with edges: current balances up to the 10th of December against the SQL sums
    auto bordas = Balancete({{"pDataInicial", QStringLiteral("15/01/2026")}, {"pDataFinal", QStringLiteral("10/12/2026")}});
    Saldos gruposBordas, gruposSqlBordas;
    int incoerentesBordas = 0;
    const Saldos contasBordas = DoBalancete(*Medir(motor, "de 15/01 a 10/12", *bordas), gruposBordas, incoerentesBordas);
    const Saldos contasSqlBordas = DoSQL(con, gruposSqlBordas, QDate(2026, 12, 10));
    std::printf("  de 15/01 a 10/12: %d contas diferentes do SQL, linhas incoerentes %d, grupos %s\n",
                BenchComum::ContasDiferentes(contasBordas, contasSqlBordas), incoerentesBordas,
                gruposBordas == gruposSqlBordas ? "iguais" : "DIFERENTES!");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000, {QStringLiteral("--sem-ledger")});
    if (a.prefixo.isEmpty())
        a.prefixo = qEnvironmentVariable("VORN_BENCH_BALANCETE_BANCO");
    // the balance engine registers with its library; the query with a frame of its own
    if (VornCorePosting::UnidadesPacote().empty())
        return 1;
    TnBiblioteca consultas(QStringLiteral("VornBenchBalancete"));
    AdicionarUnidadesConsultas(consultas);
    consultas.Iniciar();
    const int status = BenchComum::PorMotor(a.somentePg, "bench.VornBenchBalancete.pg", [&](const char* motor) {
        MedirMotor(motor, a, !a.Tem("--sem-ledger") && (QByteArray(motor) == "sqlite" || a.somentePg));
    });
    consultas.Finalizar();
    return status;
}
