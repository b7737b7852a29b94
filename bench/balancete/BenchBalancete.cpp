// The trial balance over the balance bench's company: 3,036 accounts, 5 branches and N entries
// over 2026 (default 1,000,000). A year's trial balance (pRelacionarEstab 0) in the process and
// through `vorn-cli run` from start to exit (plug-ins and log-in included), against `ledger bal`
// over the same entries exported as a journal: time and peak memory of both, the speed ratio
// (goal: 100 times), and every account's balance and every group total compared with ledger's and
// with a direct SQL sum over LCTOCTB, to the cent. Then the 12-month break and pRelacionarEstab 2,
// each with the time spent outside the engine runs (goal: at most a quarter of the total). The
// year from 15/01 to 10/12 (both edges part months) through `vorn-cli` beside the whole year, run
// for run (goal: at most twice its time), and its balances against the SQL sums to the cent.
// Usage: VornBenchBalancete [entries] [--somente-pg] [--sem-ledger] [--banco-salvo PREFIXO]
// (VORN_BENCH_BALANCETE_BANCO gives the prefix when the option is absent).
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Conta = BenchComum::ContaBench;
using Saldos = std::map<QString, Decimal>;   // classification -> debits minus credits

double PicoMiB() { return BenchComum::MemoriaMiB("VmHWM:"); }

struct Medida { double segundos = -1; double picoMiB = 0; int status = -1; };

// A whole process from start to exit, its output to `saida`: wall time and peak memory.
Medida Processo(const QString& programa, const QStringList& args, const QString& saida)
{
    std::vector<QByteArray> texto{programa.toLocal8Bit()};
    for (const QString& a : args)
        texto.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : texto)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, saida.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    Medida m;
    QElapsedTimer relogio;
    relogio.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage uso{};
        wait4(pid, &status, 0, &uso);
        m.segundos = relogio.nsecsElapsed() / 1e9;
        m.picoMiB = uso.ru_maxrss / 1024.0;
        m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&acoes);
    return m;
}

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
// balance signed by its group's nature, turned back (movement = (debit - credit) x nature).
Saldos DoBalancete(TnClientDataSet& ds, Saldos& grupos, int& incoerentes)
{
    Saldos contas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const Decimal deb = ds.FieldByName(QStringLiteral("DEBITO"))->AsDecimal();
        const Decimal cred = ds.FieldByName(QStringLiteral("CREDITO"))->AsDecimal();
        const Decimal mov = ds.FieldByName(QStringLiteral("MOVIMENTO"))->AsDecimal();
        const Decimal atual = ds.FieldByName(QStringLiteral("SaldoAtual"))->AsDecimal();
        const Decimal anterior = ds.FieldByName(QStringLiteral("SaldoAnterior"))->AsDecimal();
        const int natureza = (deb - cred).IsZero() || mov == deb - cred ? 1 : -1;
        if (mov.Abs() != (deb - cred).Abs() || atual != anterior + mov)
            ++incoerentes;
        const QString classif = ds.FieldByName(QStringLiteral("ClassifConta"))->AsString();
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
    Saldos contas;
    auto cur = con.ExecuteQuery(QStringLiteral(
        "SELECT P.CLASSIFCONTA, sum(L.VALORLCTOCTB), 1 FROM LCTOCTB L JOIN PLANOESPEC P ON P.CODIGOEMPRESA = L.CODIGOEMPRESA "
        "AND P.CONTACTB = L.CONTACTBDEB WHERE L.CODIGOEMPRESA = 1 AND L.TIPOLANCAMENTO IN ('LN', 'LS') "
        "AND L.DATALCTOCTB BETWEEN :i AND :f GROUP BY P.CLASSIFCONTA "
        "UNION ALL SELECT P.CLASSIFCONTA, sum(L.VALORLCTOCTB), -1 FROM LCTOCTB L JOIN PLANOESPEC P ON P.CODIGOEMPRESA = L.CODIGOEMPRESA "
        "AND P.CONTACTB = L.CONTACTBCRED WHERE L.CODIGOEMPRESA = 1 AND L.TIPOLANCAMENTO IN ('LN', 'LS') "
        "AND L.DATALCTOCTB BETWEEN :i AND :f GROUP BY P.CLASSIFCONTA"),
        {{"i", QDate(2026, 1, 1)}, {"f", fim}});
    while (cur->Next()) {
        const Decimal v = Decimal::FromVariant(cur->Value(1)) * Decimal(cur->Value(2).toInt());
        contas[cur->Value(0).toString()] += v;
        grupos[cur->Value(0).toString().left(1)] += v;
    }
    return contas;
}

// Journal of the year's entries, classifications as account names ("1:1:01:001:0001").
QString ExportarJornal(TnDMConexao& con)
{
    const QString arquivo = QDir::temp().filePath(QStringLiteral("vorn-bench-balancete.journal"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QTextStream s(&f);
    auto cur = con.ExecuteQuery(QStringLiteral(
        "SELECT L.DATALCTOCTB, L.CHAVELCTOCTB, D.CLASSIFCONTA, C.CLASSIFCONTA, L.VALORLCTOCTB FROM LCTOCTB L "
        "JOIN PLANOESPEC D ON D.CODIGOEMPRESA = L.CODIGOEMPRESA AND D.CONTACTB = L.CONTACTBDEB "
        "JOIN PLANOESPEC C ON C.CODIGOEMPRESA = L.CODIGOEMPRESA AND C.CONTACTB = L.CONTACTBCRED "
        "WHERE L.CODIGOEMPRESA = 1 AND L.TIPOLANCAMENTO IN ('LN', 'LS') AND L.DATALCTOCTB BETWEEN :i AND :f "
        "ORDER BY L.DATALCTOCTB, L.CHAVELCTOCTB"),
        {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
    while (cur->Next())
        s << cur->Value(0).toDate().toString(Qt::ISODate) << " L" << cur->Value(1).toLongLong() << "\n    "
          << cur->Value(2).toString().replace(u'.', u':') << "    " << Decimal::FromVariant(cur->Value(4)).ToString(2)
          << "\n    " << cur->Value(3).toString().replace(u'.', u':') << "\n";
    return arquivo;
}

Saldos LerLedger(const QString& arquivo)
{
    Saldos r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList partes = linha.simplified().split(u' ');
        if (partes.size() >= 2)
            r[QString(partes.last()).replace(u':', u'.')] = Decimal::FromText(QString(partes.first()).remove(u','));
    }
    return r;
}

// Accounts whose balances differ between two sources (zero balances count as absent).
int Diferencas(const Saldos& a, const Saldos& b)
{
    std::map<QString, std::pair<Decimal, Decimal>> todos;
    for (const auto& [k, v] : a)
        todos[k].first = v;
    for (const auto& [k, v] : b)
        todos[k].second = v;
    int n = 0;
    for (const auto& [k, v] : todos)
        if (v.first != v.second) {
            if (++n <= 3)
                std::printf("    %s: %s x %s\n", qPrintable(k), qPrintable(v.first.ToString(2)), qPrintable(v.second.ToString(2)));
        }
    return n;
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
    const QStringList conexao = con.PegarTipoCon() == TipoConexao::PostgreSQL
                                    ? QStringList{"--pg", con.Config().ConnInfo()}
                                    : QStringList{"--db", con.Config().arquivo};
    qputenv("VORN_ADMIN_PASSWORD", "bench-balancete");
    const QString saidaCli = QDir::temp().filePath(QStringLiteral("vorn-bench-balancete.csv"));
    Processo(QStringLiteral(VORN_CLI_BIN), conexao + QStringList{"--plugins", QStringLiteral(VORN_PLUGINS), "init"}, saidaCli);
    const QStringList run = conexao + QStringList{"--plugins", QStringLiteral(VORN_PLUGINS), "run",
                                                  "TVornDPConsultaBalanceteMovimento", "pCodigoEmpresa=1",
                                                  "pDataInicial=01/01/2026", "pDataFinal=31/12/2026", "pRelacionarEstab=0",
                                                  "--object", "LstCds", "--format", "csv"};
    // page cache warm: the runs after the first count, their median (a run of 0.15 s varies by
    // some 10 ms from one to the next)
    // the year from the 15th of its first month to the 10th of its last (edges of part months),
    // each run beside a run of the whole year, so that their ratio is taken under the same load
    QStringList meioMes = run;
    meioMes.replace(meioMes.indexOf(QStringLiteral("pDataInicial=01/01/2026")), QStringLiteral("pDataInicial=15/01/2026"));
    meioMes.replace(meioMes.indexOf(QStringLiteral("pDataFinal=31/12/2026")), QStringLiteral("pDataFinal=10/12/2026"));
    Processo(QStringLiteral(VORN_CLI_BIN), run, saidaCli);
    Processo(QStringLiteral(VORN_CLI_BIN), meioMes, saidaCli);
    BenchComum::ZerarPico();
    std::vector<Medida> execucoes, execucoesMeio;
    for (int i = 0; i < 5; ++i) {
        execucoes.push_back(Processo(QStringLiteral(VORN_CLI_BIN), run, saidaCli));
        execucoesMeio.push_back(Processo(QStringLiteral(VORN_CLI_BIN), meioMes, saidaCli));
    }
    const auto mediana = [](std::vector<Medida> m) {
        std::sort(m.begin(), m.end(), [](const Medida& a, const Medida& b) { return a.segundos < b.segundos; });
        Medida r = m[m.size() / 2];
        for (const Medida& e : m)
            if (e.status != 0)
                r.status = e.status;   // a failed run shows
        return r;
    };
    const Medida cli = mediana(execucoes);
    const Medida cliMeio = mediana(execucoesMeio);

    QFile::remove(saidaCli);
    const QString ledger = comLedger ? QStandardPaths::findExecutable(QStringLiteral("ledger")) : QString();
    Medida l;
    Saldos contasLedger;
    if (comLedger && ledger.isEmpty())
        std::printf("ledger  não instalado: comparação omitida (scripts/bootstrap bench instala o pacote Debian \"ledger\")\n");
    if (!ledger.isEmpty()) {
        const QString jornal = ExportarJornal(con);
        const QString saidaLedger = QDir::temp().filePath(QStringLiteral("vorn-bench-balancete.ledger"));
        Processo(ledger, {"-f", jornal, "bal", "--flat", "--no-total"}, saidaLedger);
        BenchComum::ZerarPico();
        l = Processo(ledger, {"-f", jornal, "bal", "--flat", "--no-total"}, saidaLedger);
        contasLedger = LerLedger(saidaLedger);
        QFile::remove(jornal);
        QFile::remove(saidaLedger);
    }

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
    std::printf("%-7s %-34s %8.3f s  pico %7.1f MiB  (saída %d)\n", motor, "vorn-cli run (mediana de 5)", cli.segundos,
                cli.picoMiB, cli.status);
    const double razaoMeio = cli.segundos > 0 ? cliMeio.segundos / cli.segundos : 0;
    std::printf("%-7s %-34s %8.3f s  pico %7.1f MiB  (saída %d; %.2fx o ano, meta <= 2x: %s)\n", motor,
                "vorn-cli de 15/01 a 10/12 (med. 5)", cliMeio.segundos, cliMeio.picoMiB, cliMeio.status, razaoMeio,
                razaoMeio > 0 && razaoMeio <= 2 ? "OK" : "ACIMA DA META");

    std::printf("  contas analíticas: %zu no balancete, %zu no SQL, %d diferentes; linhas incoerentes %d\n", contasBal.size(),
                contasSql.size(), Diferencas(contasBal, contasSql), incoerentes);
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
                Diferencas(contasBordas, contasSqlBordas), incoerentesBordas,
                gruposBordas == gruposSqlBordas ? "iguais" : "DIFERENTES!");
    if (ledger.isEmpty())
        return;
    std::printf("ledger  %-34s %8.3f s  pico %7.1f MiB  (vorn-cli %.0fx mais rápido, meta 100x)\n", "bal (processo inteiro)",
                l.segundos, l.picoMiB, cli.segundos > 0 ? l.segundos / cli.segundos : 0);
    Saldos gruposLedger;
    for (const auto& [classif, v] : contasLedger)
        gruposLedger[classif.left(1)] += v;
    std::printf("  contas: %zu no ledger, %d diferentes do balancete\n", contasLedger.size(), Diferencas(contasBal, contasLedger));
    ImprimirGrupos("ledger", gruposLedger);
    std::printf("  grupos %s\n", gruposBal == gruposLedger ? "iguais ao ledger" : "DIFERENTES do ledger!");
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
