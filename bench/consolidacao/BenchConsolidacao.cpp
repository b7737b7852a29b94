// Consolidated plan balances over ten generated companies (the chart and entries of the
// balance benchmark, copied to companies 2..10), monthly grouping with one dataset per
// company, against the ten balance-engine runs alone; goal: within 1.3 times their sum.
// Usage: VornBenchConsolidacao [entries per company] [--somente-pg] [--banco-salvo PREFIXO]
// (default 100,000); --banco-salvo keeps the ten companies and the group between runs;
// VORN_BENCH_DESPEJO=ARQUIVO writes every published row to ARQUIVO (to compare two builds).
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/BancoTeste.h"

#include "entry/VornCoreEntry_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// Company 1 is the generated one and 2 to 10 are its copies. The label "10 motores" in the printed
// report is literal text, so it has to change together with this number.
constexpr int kEmpresas = 10;
// Upper limit for the consolidated run's elapsed time divided by the summed elapsed time of the
// engine runs. CPU time has no goal of its own.
constexpr double kMeta = 1.3;

// Needs company 1 complete beforehand, because every copy is an INSERT ... SELECT over its rows.
// All the inserts share one transaction.
void Copiar(TnDMConexao& con)
{
    GuardaTransacao t(con);
    for (int e = 2; e <= kEmpresas; ++e) {
        VornTestKit::SemearEmpresa(con, e);
        const QVariantMap p{{QStringLiteral("e"), e}};
        // Branch codes the target company already has are skipped, so the copy adds just the
        // missing ones and creates no duplicates.
        con.ExecuteDirect(QStringLiteral("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, "
                                         "TIPOINSCR, DATAINICIOATIV, SIGLAESTADO) SELECT :e, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, "
                                         "INSCRFEDERAL, TIPOINSCR, DATAINICIOATIV, SIGLAESTADO FROM ESTAB WHERE CODIGOEMPRESA = 1 "
                                         "AND CODIGOESTAB NOT IN (SELECT CODIGOESTAB FROM ESTAB WHERE CODIGOEMPRESA = :e)"),
                          p);
        // Account numbers are copied unchanged. The group relation below relies on this to match
        // accounts by CONTACTB alone.
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "TIPOCONTACALC) SELECT :e, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC "
                                         "FROM PLANOESPEC WHERE CODIGOEMPRESA = 1"),
                          p);
        // Entry keys repeat across companies, so an entry is identified by company and key
        // together, not by the key alone.
        con.ExecuteDirect(QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                                         "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                                         "SELECT :e, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
                                         "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB FROM LCTOCTB "
                                         "WHERE CODIGOEMPRESA = 1"),
                          p);
    }
    // the group chart is the companies' chart, each analytic account related to its twin
    con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOGRUPOEMPRESACFG (CODIGOPLANOGRUPOEMP, DESCRPLANOGRUPOEMP) VALUES (1, 'BENCH')"));
    // Company 1's account numbers become the group's account codes.
    con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, "
                                     "CLASSIFCONTA, DESCRCONTA) SELECT 1, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA "
                                     "FROM PLANOESPEC WHERE CODIGOEMPRESA = 1"));
    // Runs after the loop because it reads the charts of all ten companies. Account 1234 of
    // company 7, if analytic, is related to group account 1234, and so are its twins in the other
    // nine.
    con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOGRUPOEMPRELACESPEC (CODIGOEMPRESA, CONTACTB, CODIGOPLANOGRUPOEMP, "
                                     "CODIGOCONTAGRUPOEMP) SELECT CODIGOEMPRESA, CONTACTB, 1, CONTACTB FROM PLANOESPEC "
                                     "WHERE TIPOCONTA = 2"));
    con.ExecuteDirect(QStringLiteral("INSERT INTO RELACAOEMPCONSOLIDADAS (CODIGORELACAOEMP, NOMEEMPRESARIAL, CODIGOPLANOGRUPOEMP) "
                                     "VALUES (1, 'GRUPO BENCH', 1)"));
    // The start date lies well before the measured year, 2026. Company 1 gets TIPOEMPRESA 0 and
    // the other nine get 1.
    for (int e = 1; e <= kEmpresas; ++e)
        con.ExecuteDirect(QStringLiteral("INSERT INTO RELACAOEMPCONSOLIDADASDET (CODIGORELACAOEMP, CODIGOEMPRESA, DATAINICIAL, "
                                         "TIPOEMPRESA, SOCIORESPONSAVEL, CONTADORRESPONSAVEL) VALUES (1, :e, :d, :t, 1, 1)"),
                          {{QStringLiteral("e"), e}, {QStringLiteral("d"), QDate(2020, 1, 1)},
                           {QStringLiteral("t"), e == 1 ? 0 : 1}});
    t.Commit();
    // Comes after the commit because PostgreSQL refuses VACUUM inside a transaction block. Both
    // forms refresh the planner's statistics after the bulk load, so the measured queries are not
    // planned on outdated ones.
    con.ExecuteDirect(con.PegarTipoCon() == TipoConexao::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// Every row of every published dataset, in the order a user sees them, one line a row.
void Despejar(TnDicionarioDataSet& lista, const QString& arquivo)
{
    QFile f(arquivo);
    // A file that cannot be opened skips the dump silently; the measurement still finishes and
    // prints its figures.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&f);
    for (const auto& [chave, ds] : lista.Itens()) {
        out << "== " << chave << " ==\n";
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList celulas;
            for (int i = 0; i < ds->FieldCount(); ++i)
                celulas << ds->Fields(i)->AsString();
            // Values are joined without quoting, so the dump suits a line-by-line comparison of
            // two builds rather than parsing back into columns.
            out << celulas.join(u';') << '\n';
        }
    }
}

// Returns the elapsed seconds of f. CPU seconds are added to *cpu instead of replacing it, so one
// variable can total several calls; the caller must start it at zero.
double Segundos(const std::function<void()>& f, double* cpu = nullptr)
{
    QElapsedTimer r;
    const double cpu0 = BenchComum::TempoCpuMs();
    r.start();
    f();
    if (cpu)
        *cpu += (BenchComum::TempoCpuMs() - cpu0) / 1000;
    return r.nsecsElapsed() / 1e9;
}

void Medir(const char* motor, int quantos, const QString& prefixo)
{
    // The expected size is the total over all companies: 100,000 entries each gives 1,000,000.
    // Widening before the multiplication keeps a large count from overflowing int.
    BenchComum::BancoMedido banco(motor, prefixo, qint64(quantos) * kEmpresas);
    // Must precede the creation of the modules below, which are requested by class name; main
    // registers no class itself.
    BibliotecaVornCoreEntry().Iniciar();
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0) {
        const auto plano = BenchComum::PlanoBench();
        const auto analiticas = BenchComum::Analiticas(plano);
        // Covers the copying and the statistics refresh too. It is reported apart and enters
        // neither side of the ratio.
        const double geracao = Segundos([&] {
            BenchComum::GerarEmpresa(con, plano, analiticas, BenchComum::GerarLancamentos(quantos, int(analiticas.size())));
            Copiar(con);
        });
        std::printf("%-7s geração: %d empresas, %zu contas, %d lançamentos cada em %.1f s\n", motor, kEmpresas,
                    plano.size(), quantos, geracao);
    }
    double motores = 0, cpuMotores = 0, cpuConsolidado = 0;
    for (int e = 1; e <= kEmpresas; ++e) {
        // Each company gets a fresh module. Creating it, setting its parameters and destroying it
        // stay outside the timed call, as they do for the consolidated run.
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
        dp->LimparParamsINI();
        TnpqPowerParam& p = dp->npqPowerParam;
        p.Param(QStringLiteral("pCodigoEmpresa")).SetAsInteger(e);
        p.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
        p.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 12, 31));
        // Dates and grouping must equal those of the consolidated run below, or the ratio would
        // compare different work.
        p.Param(QStringLiteral("pTipoAgruparData")).SetAsInteger(2);
        p.Param(QStringLiteral("pTotalizarSintetica")).SetAsInteger(0);
        p.Param(QStringLiteral("pConsiderarFiltroLctoCtb")).SetAsInteger(1);
        motores += Segundos([&] { dp->Executar(); }, &cpuMotores);
    }
    std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoPlanoConsolidado")));
    dp->LimparParamsINI();
    TnpqPowerParam& p = dp->npqPowerParam;
    // 1 is the code Copiar gave to both the group chart and the group relation.
    p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsInteger(1);
    p.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
    p.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 12, 31));
    p.Param(QStringLiteral("pTipoAgruparData")).SetAsInteger(2);
    p.Param(QStringLiteral("pDetalharPorEmpresa")).SetAsInteger(1);
    const double consolidado = Segundos([&] { dp->Executar(); }, &cpuConsolidado);
    auto* lista = dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoConsolidado"));
    // Counts the rows of the dataset under key "0"; a missing list or key gives 0 rows instead of
    // a failure.
    const int linhas = lista && lista->Find(QStringLiteral("0")) ? lista->Find(QStringLiteral("0"))->RecordCount() : 0;
    // Written after the timing, so the dump does not weigh on the result. The engine name is
    // appended to the path, which keeps one engine's dump from overwriting the other's.
    if (lista && !qEnvironmentVariableIsEmpty("VORN_BENCH_DESPEJO"))
        Despejar(*lista, qEnvironmentVariable("VORN_BENCH_DESPEJO") + QLatin1Char('.') + QLatin1String(motor));
    std::printf("%-7s 10 motores de saldo (mensal)       %8.3f s  cpu %7.3f s\n", motor, motores, cpuMotores);
    // With engines at 8.0 s, a consolidated run of 10.0 s prints 1.25x and meets the goal, while
    // 10.8 s prints 1.35x and the warning. Missing the goal changes just this text: Medir still
    // returns normally.
    std::printf("%-7s plano consolidado (mensal, detalhe) %8.3f s  cpu %7.3f s  %d linhas do grupo  %.2fx (cpu %.2fx; meta "
                "%.1fx)%s\n",
                motor, consolidado, cpuConsolidado, linhas, motores > 0 ? consolidado / motores : 0,
                cpuMotores > 0 ? cpuConsolidado / cpuMotores : 0, kMeta,
                motores > 0 && consolidado / motores <= kMeta ? "" : "  ACIMA DA META");
    // Released explicitly because dp would otherwise live until the end of the function, after
    // Finalizar has run. From here on p and lista must not be used.
    dp.reset();
    BibliotecaVornCoreEntry().Finalizar();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 100000);
    // The count is per company, and Medir runs once for each engine that PorMotor selects.
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchConsolidacao.pg", [&](const char* motor) { Medir(motor, a.quantos, a.prefixo); });
}
