// Transaction numbers over the generated company of bench/saldo (N entries of 2026, all
// double-sided and without transaction): the automatic generation of transactions beside the
// reference, one set-based update from a key -> number table holding the same assignments (goal:
// within 3x); then the year's debit/credit differences by day (goal 1 s) and by transaction
// (goal 5 s), each taken three times. SQLite, then PostgreSQL when VORN_TEST_PG is set.
// Usage: VornBenchTransCtb [entries] [--somente-pg] [--banco-salvo PREFIXO]   (default 1,000,000)
// --banco-salvo keeps the generated company between runs (see bench/saldo); every run clears the
// transaction numbers and the company's counter first.
#include "bench/BenchComum.h"
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchDiferencas.h"
#include "bench/BenchMotores.h"

#include "core/processing/VornDPGerarTransCtbAuto_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDialogos_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

qint64 Contar(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql);
    return c->Next() ? c->Value(0).toLongLong() : 0;
}

double Segundos(const std::function<void()>& f)
{
    QElapsedTimer relogio;
    relogio.start();
    f();
    return relogio.nsecsElapsed() / 1e9;
}

// No entry of company 1 has a transaction, and the counter starts again from 1.
void LimparTransacoes(TnDMConexao& con)
{
    con.ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET TRANSCTB = NULL WHERE CODIGOEMPRESA = 1 AND TRANSCTB IS NOT NULL"));
    Nutilsequence::AtualizarSequence(con, QStringLiteral("DYN_GENTRANSCTB_1"), 0);
}

// The automatic generation over the year; answers the run's count of changed entries.
qint64 Gerar(const char* motor, double& segundos)
{
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    const auto anteriores = SetDialogos(dialogos);
    dialogos->Responder(QStringLiteral("Sim"));
    TVornDPGerarTransCtbAuto dm;
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/01/2026"},
                                       {"pDataFinal", "31/12/2026"}, {"pConcChaveOrigem", "1"}})
        dm.npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(valor));
    BenchComum::ZerarPico();
    const double cpu0 = BenchComum::TempoCpuMs();
    segundos = Segundos([&] { ExecutarProcesso(dm, false); });
    const double cpu = (BenchComum::TempoCpuMs() - cpu0) / 1000;
    SetDialogos(anteriores);
    qint64 alterados = -1;
    for (const auto& i : dm.ListaMensagem().Itens()) {
        const QString prefixo = QStringLiteral("Lançamentos contábeis alterados: ");
        if (i.mensagem.startsWith(prefixo))
            alterados = i.mensagem.mid(prefixo.size()).toLongLong();
        else if (i.tipo != ntmObservacao)
            std::printf("%-7s   mensagem: %s\n", motor, qPrintable(i.mensagem));
    }
    std::printf("%-7s geração automática %22lld lançamentos %8.2f s  pico %7.1f MiB  cpu %6.2f s\n", motor, alterados,
                segundos, BenchComum::MemoriaMiB("VmHWM:"), cpu);
    std::fflush(stdout);
    return alterados;
}

// The generation's assignments kept in a key -> number table, the numbers cleared and written
// back by one update; the entries end as the generation left them.
double Referencia(const char* motor, TnDMConexao& con)
{
    con.ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS BENCH_MAPATRANS"));
    con.ExecuteDirect(QStringLiteral("CREATE TABLE BENCH_MAPATRANS (CHAVELCTOCTB BIGINT PRIMARY KEY, TRANSCTB BIGINT NOT NULL)"));
    con.ExecuteDirect(QStringLiteral("INSERT INTO BENCH_MAPATRANS SELECT CHAVELCTOCTB, TRANSCTB FROM LCTOCTB "
                                     "WHERE CODIGOEMPRESA = 1 AND TRANSCTB IS NOT NULL"));
    con.ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET TRANSCTB = NULL WHERE CODIGOEMPRESA = 1"));
    con.ExecuteDirect(con.EhSQLite() ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
    qint64 linhas = 0;
    const double cpu0 = BenchComum::TempoCpuMs();
    const double s = Segundos([&] {
        GuardaTransacao t(con);
        linhas = con.ExecuteDirect(QStringLiteral(
            "UPDATE LCTOCTB SET TRANSCTB = M.TRANSCTB FROM BENCH_MAPATRANS M "
            "WHERE LCTOCTB.CODIGOEMPRESA = 1 AND LCTOCTB.CHAVELCTOCTB = M.CHAVELCTOCTB"));
        t.Commit();
    });
    const double cpu = (BenchComum::TempoCpuMs() - cpu0) / 1000;
    con.ExecuteDirect(QStringLiteral("DROP TABLE BENCH_MAPATRANS"));
    std::printf("%-7s referência (update da tabela chave->número) %9lld linhas %8.2f s  cpu %6.2f s\n", motor, linhas, s,
                cpu);
    std::fflush(stdout);
    return s;
}

void Medir(const char* motor, size_t quantos, const QString& prefixo)
{
    BenchComum::BancoMedido banco(motor, prefixo, qint64(quantos));
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0) {
        const auto plano = BenchComum::PlanoBench();
        const auto analiticas = BenchComum::Analiticas(plano);
        const auto lctos = BenchComum::GerarLancamentos(int(quantos), int(analiticas.size()));
        const double s = Segundos([&] { BenchComum::GerarEmpresa(con, plano, analiticas, lctos); });
        std::printf("%-7s empresa gerada: %zu lançamentos em %.1f s\n", motor, quantos, s);
    }
    std::fflush(stdout);
    LimparTransacoes(con);
    con.ExecuteDirect(con.EhSQLite() ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));

    double sGeracao = 0;
    const qint64 alterados = Gerar(motor, sGeracao);
    if (alterados != qint64(quantos))
        std::printf("%-7s   ERRO: a geração alterou %lld de %zu lançamentos\n", motor, alterados, quantos);
    const qint64 transacoes = Contar(con, QStringLiteral("SELECT COUNT(DISTINCT TRANSCTB) FROM LCTOCTB WHERE CODIGOEMPRESA = 1"));
    const double sReferencia = Referencia(motor, con);
    std::printf("%-7s   %lld transações; geração / referência = %.1fx  (meta 3x%s)\n", motor, transacoes,
                sGeracao / sReferencia, sGeracao <= 3 * sReferencia ? "" : ", ACIMA DA META");
    BenchComum::MedirDiferencas(motor, 3);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000);
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchTransCtb.pg",
                                [&](const char* motor) { Medir(motor, size_t(a.quantos), a.prefixo); });
}
