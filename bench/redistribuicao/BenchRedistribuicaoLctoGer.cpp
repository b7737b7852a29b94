// The redistribution of managerial entries over the generated company of bench/saldo (3,036
// accounts, 5 branches, N entries over 2026, two managerial lines on 30 % of them), each account
// apportioned 60/40 to two cost centres: over January, then over February and March (about twice
// the entries), on SQLite and on PostgreSQL (when VORN_TEST_PG is set), wall time and peak memory.
// Each run starts from the generated lines. Beside the longer run, the same lines rebuilt by hand
// as set-based SQL (the delete and the two inserts, no cent adjustment), rolled back.
// Goal: the two-month run within 2.2x the one-month run.
// Usage: VornBenchRedistribuicaoLctoGer [entries] [--somente-pg] [--banco-salvo PREFIXO]   (default 1,000,000)
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/processing/VornDPRedistribuicaoLctoGer_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDialogos_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <malloc.h>

#include <cstdio>

namespace {

qint64 Contar(TnDMConexao& con, const QString& sql, const QVariantMap& p = {})
{
    auto c = con.ExecuteQuery(sql, p);
    return c->Next() ? c->Value(0).toLongLong() : 0;
}

// The generated managerial lines again, and the apportionment of every analytic account.
void Preparar(TnDMConexao& con)
{
    con.ExecuteDirect(QStringLiteral("DELETE FROM LCTOGER"));
    BenchComum::GerarGerenciais(con);
    if (Contar(con, QStringLiteral("SELECT COUNT(*) FROM RATCENTROCUSTO")) == 0) {
        GuardaTransacao t(con);
        for (auto [centro, percentual] : {std::pair{1, 60}, std::pair{2, 40}})
            con.ExecuteDirect(QStringLiteral("INSERT INTO RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) "
                                             "SELECT 1, CONTACTB, :c, :p FROM PLANOESPEC WHERE CODIGOEMPRESA = 1 AND TIPOCONTA = 2"),
                              {{"c", centro}, {"p", percentual}});
        t.Commit();
    }
    if (Contar(con, QStringLiteral("SELECT COUNT(*) FROM CFGEMPRESACTB WHERE CODIGOEMPRESA = 1")) == 0)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) "
                                         "VALUES (1, 1, :i, :f)"),
                          {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
}

double Redistribuir(TnDialogosRoteirizados& dialogos, const QDate& ini, const QDate& fim, double& pico, int& lctos)
{
    TVornDPRedistribuicaoLctoGer p;
    p.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    p.npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(ini);
    p.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(fim);
    dialogos.Responder(QStringLiteral("Sim"));
    malloc_trim(0);
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    ExecutarProcesso(p, false);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    pico = BenchComum::MemoriaMiB("VmHWM:");
    lctos = p.Redistribuidos;
    if (p.TeveErro())
        std::printf("  redistribuição com ERRO!\n");
    return segundos;
}

// The same lines by hand: the period's lines removed, one per apportioned centre inserted per side.
double RedistribuicaoDireta(TnDMConexao& con, const QDate& ini, const QDate& fim)
{
    const QVariantMap p{{"i", ini}, {"f", fim}};
    QElapsedTimer relogio;
    relogio.start();
    con.StartTransaction(1);
    con.ExecuteDirect(QStringLiteral("DELETE FROM LCTOGER WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB IN (SELECT CHAVELCTOCTB FROM "
                                     "LCTOCTB WHERE CODIGOEMPRESA = 1 AND DATALCTOCTB BETWEEN :i AND :f)"),
                      p);
    for (auto [coluna, natureza] : {std::pair{"CONTACTBDEB", 1}, std::pair{"CONTACTBCRED", -1}})
        con.ExecuteDirect(QStringLiteral("INSERT INTO LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                                         "DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) SELECT 1, L.CHAVELCTOCTB, %2, R.CODIGOCENTROCUSTO, "
                                         "L.%1, L.DATALCTOCTB, ROUND(R.PERCRATEIO * L.VALORLCTOCTB / 100, 2), 1 FROM LCTOCTB L "
                                         "JOIN RATCENTROCUSTO R ON R.CODIGOEMPRESA = 1 AND R.CONTACTB = L.%1 "
                                         "WHERE L.CODIGOEMPRESA = 1 AND L.DATALCTOCTB BETWEEN :i AND :f")
                              .arg(QLatin1String(coluna))
                              .arg(natureza),
                          p);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    con.RollBack(1);
    return segundos;
}

void Medir(const char* motor, const BenchComum::Argumentos& a)
{
    BenchComum::BancoMedido banco(motor, a.prefixo, a.quantos);
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0) {
        const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
        const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, BenchComum::GerarLancamentos(a.quantos, int(analiticas.size())));
    }
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    const auto anteriores = SetDialogos(dialogos);
    const struct { const char* nome; QDate ini, fim; } periodos[] = {
        {"janeiro", QDate(2026, 1, 1), QDate(2026, 1, 31)},
        {"fevereiro e março", QDate(2026, 2, 1), QDate(2026, 3, 31)},
    };
    double tempos[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        Preparar(con);
        double pico = 0;
        int lctos = 0;
        tempos[i] = Redistribuir(*dialogos, periodos[i].ini, periodos[i].fim, pico, lctos);
        const qint64 linhas = Contar(con, QStringLiteral("SELECT COUNT(*) FROM LCTOGER G JOIN LCTOCTB L ON L.CODIGOEMPRESA = "
                                                         "G.CODIGOEMPRESA AND L.CHAVELCTOCTB = G.CHAVELCTOCTB WHERE "
                                                         "L.DATALCTOCTB BETWEEN :i AND :f"),
                                     {{"i", periodos[i].ini}, {"f", periodos[i].fim}});
        std::printf("%-7s redistribuição %-18s %7d lançamentos %8lld linhas %8.3f s  pico %8.1f MiB\n", motor, periodos[i].nome,
                    lctos, linhas, tempos[i], pico);
        if (i == 1) {
            Preparar(con);
            const double direta = RedistribuicaoDireta(con, periodos[i].ini, periodos[i].fim);
            std::printf("%-7s as mesmas linhas em SQL set-based %8.3f s  (%.2fx)\n", motor, direta,
                        direta > 0 ? tempos[i] / direta : 0);
        }
    }
    const double razao = tempos[0] > 0 ? tempos[1] / tempos[0] : 0;
    std::printf("%-7s %-40s %.2fx  (meta 2.2x%s)\n", motor, "dois meses / um mês", razao, razao <= 2.2 ? "" : ", ACIMA DA META");
    SetDialogos(anteriores);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000);
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchRedistribuicaoLctoGer.pg",
                                [&](const char* motor) { Medir(motor, a); });
}
