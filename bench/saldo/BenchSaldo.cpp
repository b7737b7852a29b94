// The balance engine over a generated company: 3,036 accounts under the mask 9.9.99.999.9999
// (156 synthetic), 5 branches and N entries over the twelve months of 2026, posted with the
// stored balances kept by the database. Measures time and peak memory of a year's trial
// balance, of monthly grouping and of per-branch rows, on SQLite and on PostgreSQL (when
// VORN_TEST_PG is set), and runs `ledger bal` and `hledger bal` on the same entries exported
// as a journal, showing the group totals side by side (up to 1,000,000 entries: both hold the
// whole journal in memory); then the year's debit/credit differences by day and by transaction,
// also with 1 % of single-sided entries in multi-line transactions. First the year's trial
// balance, the balance sheet and the busiest account's ledger as whole processes (vorn-cli),
// checked against SQL sums and beside ledger (bench/BenchProcessos.h).
// Usage: VornBenchSaldo [entries] [--somente-pg] [--sem-ledger] [--banco-salvo PREFIXO]   (default 1,000,000)
// --banco-salvo keeps the generated company (SQLite file PREFIXO.db, PostgreSQL database named
// after the file part of PREFIXO) and reuses it when it already holds the same entries.
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchDiferencas.h"
#include "bench/BenchMotores.h"
#include "bench/BenchProcessos.h"

#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/core/Decimal.h"
#include "host/db/Migracoes_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>
#include <random>

namespace {

using Conta = BenchComum::ContaBench;
using BenchComum::Lancamento;
using BenchComum::GerarLancamentos;

using BenchComum::ZerarPico;

double PicoMiB() { return BenchComum::MemoriaMiB("VmHWM:"); }

// Group balances (debits minus credits) of a run: "1" -> value.
using Totais = std::map<QString, Decimal>;

Totais Rodar(const char* nome, const char* motor, const std::vector<std::pair<const char*, const char*>>& params)
{
    std::unique_ptr<TVornDPGerarSaldoCtbIndividual> dp(
        Nutilform::CriarDMNovo<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
    dp->LimparParamsINI();
    for (const auto& [alias, valor] : params)
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromUtf8(valor));
    ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    dp->Executar();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const double pico = PicoMiB();
    TnClientDataSet& r = *dp->nClientDataSet;
    Totais totais;
    const TField* classif = r.FieldByName(QStringLiteral("CLASSIFCONTA"));
    const TField* estab = r.FieldByName(QStringLiteral("CODIGOESTAB"));
    const TField* deb = r.FieldByName(QStringLiteral("DEBITO"));
    const TField* cred = r.FieldByName(QStringLiteral("CREDITO"));
    for (r.First(); !r.Eof(); r.Next()) {
        const QString c = classif->AsString();
        if (c.size() != 1 || estab->AsInteger() != 0)
            continue;
        // the year's debits minus credits of each group (nothing before 01/01)
        totais[c] += deb->AsDecimal() - cred->AsDecimal();
    }
    std::printf("%-7s %-28s %9d linhas %8.3f s  pico %8.1f MiB\n", motor, nome, r.RecordCount(), segundos, pico);
    std::fflush(stdout);
    return totais;
}

void ImprimirTotais(const char* origem, const Totais& t)
{
    std::printf("  %-22s", origem);
    for (const auto& [grupo, valor] : t)
        std::printf("  %s: %s", qPrintable(grupo), qPrintable(valor.ToString(2)));
    std::printf("\n");
    std::fflush(stdout);
}

// Runs `programa -f jornal bal --depth 1 --no-total`; prints time and the group totals.
void Comparar(const QString& programa, const QString& jornal, double segundosMotor)
{
    const QString exe = QStandardPaths::findExecutable(programa);
    if (exe.isEmpty()) {
        std::printf("%-7s não instalado: comparação omitida (scripts/bootstrap deve instalar o pacote Debian \"%s\")\n",
                    qPrintable(programa), qPrintable(programa));
        return;
    }
    QProcess p;
    QElapsedTimer relogio;
    relogio.start();
    p.start(exe, {QStringLiteral("-f"), jornal, QStringLiteral("bal"), QStringLiteral("--depth"), QStringLiteral("1"),
                  QStringLiteral("--no-total")});
    p.waitForFinished(-1);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    std::printf("%-7s %-28s %8.3f s  (motor %.0fx mais rápido)\n", qPrintable(programa), "bal", segundos,
                segundosMotor > 0 ? segundos / segundosMotor : 0);
    Totais t;
    for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList partes = linha.simplified().split(u' ');
        if (partes.size() >= 2)
            t[partes.last()] = Decimal::FromText(QString(partes.first()).remove(u','));
    }
    ImprimirTotais(qPrintable(programa), t);
}

// Answers the checks that failed.
int Medir(const char* motor, const std::vector<Conta>& plano, const std::vector<Conta>& analiticas,
          int quantos, const std::function<const std::vector<Lancamento>&()>& lctos, const QString& jornal, bool comLedger,
          const QString& prefixo)
{
    BenchComum::BancoMedido banco(motor, prefixo, quantos);
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, lctos());
    // the statements as whole processes first, while this one is small (a spawned child's peak
    // starts from ours), beside ledger over the same entries in parts
    const BenchComum::LinhaCli cli = BenchComum::PrepararCli(con, QStringLiteral(VORN_CLI_BIN), QStringLiteral(VORN_PLUGINS));
    const QStringList jornais = comLedger ? BenchComum::ExportarJornais(con, QStringLiteral("vorn-bench-saldo")) : QStringList();
    const int falhas = BenchComum::MedirProcessosInteiros(motor, con, cli, jornais).diferencas;
    for (const QString& j : jornais)
        QFile::remove(j);
    const char* ano[][2] = {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}};
    auto com = [&](std::vector<std::pair<const char*, const char*>> extra) {
        std::vector<std::pair<const char*, const char*>> p;
        for (const auto& par : ano)
            p.push_back({par[0], par[1]});
        p.insert(p.end(), extra.begin(), extra.end());
        return p;
    };
    QElapsedTimer tBal;
    tBal.start();
    const Totais balancete = Rodar("balancete do ano", motor, com({}));
    const double segundos = tBal.nsecsElapsed() / 1e9;
    Rodar("agrupamento mensal", motor, com({{"pTipoAgruparData", "2"}}));
    Rodar("por filial", motor, com({{"pRelacionarEstab", "1"}}));
    BenchComum::MedirDiferencas(motor);
    // a company's multi-line transactions: 1 % of its entries single-sided
    BenchComum::MedirDiferencasUmLado(motor, con, std::max(1, quantos / 400));
    ImprimirTotais("motor (débito - crédito)", balancete);
    // the same totals straight from the entries
    Totais direto;
    auto cur = con.ExecuteQuery(QStringLiteral(
        "SELECT substr(P.CLASSIFCONTA, 1, 1), L.CONTACTBDEB, sum(L.VALORLCTOCTB) FROM LCTOCTB L JOIN PLANOESPEC P "
        "ON P.CODIGOEMPRESA = L.CODIGOEMPRESA AND P.CONTACTB = L.CONTACTBDEB GROUP BY substr(P.CLASSIFCONTA, 1, 1), L.CONTACTBDEB "
        "UNION ALL SELECT substr(P.CLASSIFCONTA, 1, 1), -L.CONTACTBCRED, sum(L.VALORLCTOCTB) FROM LCTOCTB L JOIN PLANOESPEC P "
        "ON P.CODIGOEMPRESA = L.CODIGOEMPRESA AND P.CONTACTB = L.CONTACTBCRED GROUP BY substr(P.CLASSIFCONTA, 1, 1), L.CONTACTBCRED"));
    while (cur->Next())
        direto[cur->Value(0).toString()] += Decimal::FromVariant(cur->Value(2)) * Decimal(cur->Value(1).toLongLong() > 0 ? 1 : -1);
    ImprimirTotais("lançamentos (SQL)", direto);
    std::printf("  totais %s\n", balancete == direto ? "iguais" : "DIFERENTES!");
    if (!jornal.isEmpty())
        for (const char* programa : {"ledger", "hledger"})
            Comparar(QString::fromLatin1(programa), jornal, segundos);
    return falhas + (balancete == direto ? 0 : 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000, {QStringLiteral("--sem-ledger")});
    const std::vector<Conta> plano = BenchComum::PlanoBench();
    const std::vector<Conta> analiticas = BenchComum::Analiticas(plano);
    // the entries in memory only when a journal or a generation needs them (10,000,000 take 400 MB)
    std::vector<Lancamento> gerados;
    const auto lctos = [&]() -> const std::vector<Lancamento>& {
        if (gerados.empty())
            gerados = GerarLancamentos(a.quantos, int(analiticas.size()));
        return gerados;
    };
    // ledger and hledger hold the whole journal in memory (ledger about 2.2 GiB a million entries):
    // beside the engine up to a journal part's size, beyond it ledger only, in parts, beside the
    // whole processes
    const bool inteiro = !a.Tem("--sem-ledger") && a.quantos <= BenchComum::kLancamentosPorJornal;
    if (!a.Tem("--sem-ledger") && !inteiro)
        std::printf("ledger  bal e hledger bal sobre o jornal inteiro omitidos acima de %lld lançamentos (memória)\n",
                    BenchComum::kLancamentosPorJornal);
    const QString jornal = inteiro ? BenchComum::ExportarJornal(analiticas, lctos(), QStringLiteral("vorn-bench-saldo.journal")) : QString();
    int falhas = 0;
    const int status = BenchComum::PorMotor(a.somentePg, "bench.VornBenchSaldo.pg", [&](const char* motor) {
        // ledger and hledger beside the first engine measured
        const bool comJornal = QByteArray(motor) == "sqlite" || a.somentePg;
        falhas += Medir(motor, plano, analiticas, a.quantos, lctos, comJornal ? jornal : QString(), comJornal && !a.Tem("--sem-ledger"),
                        a.prefixo);
    });
    if (!jornal.isEmpty())
        QFile::remove(jornal);
    return status != 0 ? status : (falhas == 0 ? 0 : 1);
}
