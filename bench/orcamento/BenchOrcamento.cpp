// Budget grid speed: a company of N analytic accounts (default 5,000, under 50 synthetic ones)
// and 50 analytic cost centres, with a year's managerial budget of every account and cost
// centre in type 2 and of half the accounts in type 1. Loads the grid of type 1 and of type 2
// (twice the stored rows: the goal is at most 2.2 times the time), then saves 1,000 edited
// cost-centre cells of type 2. One process per engine; prints seconds, rows and peak memory.
// Usage: VornBenchOrcamento [--somente-pg] [contas]
//        VornBenchOrcamento --filho <sqlite|pg> <contas>
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/plan/VornCore_U.h"
#include "core/queries/VornDPOrcamentoCtbGer_U.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <random>

namespace {

using BenchComum::Banco;
constexpr int kCentros = 50;

// Fills the tables in dependency order: the budgets are built by INSERT ... SELECT from the
// accounts and centres inserted before them, so moving a block up would leave it nothing to
// select. With 5,000 accounts this gives 60,000 account rows (12 months each) and 3,000,000
// cost-centre rows in type 2, then 1,500,000 in type 1.
void Gerar(TnDMConexao& con, int contas)
{
    // Switched off for the thousands of single-row inserts below and switched back on after the
    // commit.
    con.SetSavepointPorComando(false);
    GuardaTransacao t(con);
    VornTestKit::SemearEmpresa(con, 1);
    con.ExecuteDirect(QStringLiteral("INSERT INTO CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO) "
                                     "VALUES (1, :i, :f, '1')"),
                      {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
    for (int t = 1; t <= 2; ++t)
        con.ExecuteDirect(QStringLiteral("INSERT INTO TIPOORCAMENTO (CODIGOEMPRESA, CODIGOTIPOORCAM, DESCRTIPOORCAM) VALUES (1, :t, 'T')"),
                          {{"t", t}});
    // Accounts per synthetic group, at least 1 so that the division below never has a zero
    // divisor. With 5,000 accounts it is 100, so a = 250 falls in group 250 / 100 % 50 + 1 = 3 and
    // gets "03.00250". The % 50 wraps the remainder back to group 01 when the count is not a
    // multiple of 50.
    const int porGrupo = std::max(1, contas / 50);
    // Synthetic accounts take numbers 1 to 50 and the analytic ones start at 1000, so the two
    // ranges cannot collide.
    for (int g = 1; g <= 50; ++g)
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                         "VALUES (1, :c, 1, :cl, 'SINTETICA')"),
                          {{"c", qint64(g)}, {"cl", QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'))}});
    for (int a = 0; a < contas; ++a)
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                         "VALUES (1, :c, 2, :cl, 'ANALITICA')"),
                          {{"c", qint64(1000 + a)},
                           {"cl", QStringLiteral("%1.%2").arg(a / porGrupo % 50 + 1, 2, 10, QLatin1Char('0')).arg(a, 5, 10, QLatin1Char('0'))}});
    for (int c = 1; c <= kCentros; ++c)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, "
                                         "CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) VALUES (1, :c, 2, :cl, 'CENTRO')"),
                          {{"c", c}, {"cl", QStringLiteral("1.%1").arg(c)}});
    // the months of each analytic account, then every cost centre of them, set-based
    for (int m = 1; m <= 12; ++m)
        con.ExecuteDirect(QStringLiteral("INSERT INTO ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, "
                                         "CONTACTB, DATAORCAM, VALORORCAM) SELECT 1, 1, 2, 0, CONTACTB, :d, CONTACTB + :m "
                                         "FROM PLANOESPEC WHERE CODIGOEMPRESA = 1 AND TIPOCONTA = 2"),
                          {{"d", QDate(2026, m, 1)}, {"m", m}});
    // Each centre receives the account's whole monthly value, not a share of it: account 1000 has
    // 1001 in January in all 50 centres. The join has no filter on the budget type because
    // ORCAMENTOCTB holds type 2 rows alone at this point.
    con.ExecuteDirect(QStringLiteral("INSERT INTO ORCAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, "
                                     "CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER) SELECT 1, 1, 2, 0, O.CONTACTB, "
                                     "C.CODIGOCENTROCUSTO, O.DATAORCAM, O.VALORORCAM FROM ORCAMENTOCTB O CROSS JOIN CENTROCUSTO C "
                                     "WHERE O.CODIGOEMPRESA = 1 AND C.CODIGOEMPRESA = 1"));
    // Copies the first half of the accounts from type 2, so it must follow the insert above. For
    // 5,000 accounts the limit is 3500, which takes 1000 to 3499. An odd count rounds down, and
    // the row ratio is then slightly over 2.
    con.ExecuteDirect(QStringLiteral("INSERT INTO ORCAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, "
                                     "CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER) SELECT 1, 1, 1, 0, CONTACTB, "
                                     "CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER FROM ORCAMENTOGER WHERE CODIGOTIPOORCAM = 2 "
                                     "AND CONTACTB < :metade"),
                      {{"metade", qint64(1000 + contas / 2)}});
    t.Commit();
    con.SetSavepointPorComando(true);
    // Runs after the commit because PostgreSQL refuses VACUUM inside a transaction block. The
    // fresh statistics let the planner see the real table sizes before the loads are timed.
    con.ExecuteDirect(con.PegarTipoCon() == TipoConexao::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// Returns the loaded grid to the caller, which owns it, and the load time through segundos.
// Creation, parameters and validation stay outside the clock; Executar alone is measured.
std::unique_ptr<TVornDPOrcamentoCtbGer> Carregar(int tipo, double& segundos)
{
    std::unique_ptr<TVornDPOrcamentoCtbGer> g(
        Nutilform::CriarDMNovo<TVornDPOrcamentoCtbGer>(QStringLiteral("TVornDPOrcamentoCtbGer")));
    for (const auto& [a, v] : {std::pair{"pCodigoEmpresa", "1"}, {"pCodigoEstab", "1"}, {"pMoeda", "0"}, {"pCompet", "2026"}})
        g->npqPowerParam.Param(QString::fromLatin1(a)).SetValue(QString::fromLatin1(v));
    g->npqPowerParam.Param(QStringLiteral("pCodigoTipoOrca")).SetValue(QString::number(tipo));
    g->ValidarDado();
    QElapsedTimer relogio;
    relogio.start();
    g->Executar();
    segundos = relogio.nsecsElapsed() / 1e9;
    return g;
}

int Filho(const char* motor, int contas)
{
    // Set before the database object is built, since the engine name is handed over through the
    // environment and not as an argument.
    qputenv("VORN_TEST_ENGINE", motor);
    Banco banco;
    banco.Abrir();
    // The library is started before Carregar, which asks for the grid by its class name.
    TnBiblioteca biblioteca(QStringLiteral("VornBenchOrcamento"));
    AdicionarUnidadesConsultas(biblioteca);
    biblioteca.Iniciar();
    Gerar(banco.Conexao(), contas);
    const qint64 linhas1 = Nutilproduto::PegarValor(QStringLiteral("select count(*) from ORCAMENTOGER where CODIGOTIPOORCAM = 1"), {}).toLongLong();
    const qint64 linhas2 = Nutilproduto::PegarValor(QStringLiteral("select count(*) from ORCAMENTOGER where CODIGOTIPOORCAM = 2"), {}).toLongLong();
    // Resets the peak after the seeding, so that the figure printed covers the two loads, the
    // edits and the save.
    BenchComum::ZerarPico();
    double t1 = 0, t2 = 0;
    // The type 1 grid is freed at once; otherwise both grids would be in memory together and raise
    // the peak.
    Carregar(1, t1).reset();
    auto g = Carregar(2, t2);
    // 1,000 cells of cost-centre rows changed, then saved in one transaction
    std::mt19937 rng(2026);
    TnClientDataSet& ger = g->CDSLctoGer();
    // Both bounds are inclusive: record numbers run from 1 and month columns from 0 to 11. The
    // grid must have at least one row, or the first range would be invalid.
    std::uniform_int_distribution<int> linha(1, ger.RecordCount()), mes(0, 11);
    for (int i = 0; i < 1000; ++i) {
        // The same cell may be drawn twice, in which case the later value stays and slightly fewer
        // than 1,000 distinct cells change.
        ger.SetRecNo(linha(rng));
        ger.Edit();
        ger.FieldByName(TVornDPOrcamentoCtbGer::ColunasMes()[mes(rng)])->SetAsDecimal(Decimal(i + 1));
        ger.Post();
    }
    QElapsedTimer relogio;
    relogio.start();
    g->GravarAlteracoes();
    const double tg = relogio.nsecsElapsed() / 1e9;
    const double pico = BenchComum::MemoriaMiB("VmHWM:");
    std::printf("%-7s %6d contas: carga %9lld linhas %7.2f s, %9lld linhas %7.2f s (razão %.2f, meta <= 2.2); "
                "gravação de 1000 células %6.2f s; pico %7.1f MiB\n",
                motor, contas, linhas1, t1, linhas2, t2, t2 / std::max(t1, 1e-9), tg, pico);
    std::fflush(stdout);
    // The grid goes before the library is finalised and the database closed, the reverse of the
    // order in which they were set up.
    g.reset();
    biblioteca.Finalizar();
    banco.Fechar();
    // The exit code carries the verdict on the load ratio alone: 1.5 s and 3.0 s give 2.0 and exit
    // 0, 1.5 s and 3.6 s give 2.4 and exit 1. The save time is printed but not judged. The 1e-9
    // floor avoids a division by zero.
    return t2 / std::max(t1, 1e-9) <= 2.2 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]));
    bool somentePg = false;
    int contas = 5000;
    for (int i = 1; i < argc; ++i) {
        // Text that is not a number becomes 0 in atoi and is raised to 2, the smallest count whose
        // half still leaves type 1 one account.
        if (QByteArray(argv[i]) == "--somente-pg")
            somentePg = true;
        else
            contas = std::max(2, std::atoi(argv[i]));
    }
    // A failed engine is counted and the loop goes on, so the other one is still measured.
    int falhas = 0;
    for (const char* motor : BenchComum::Motores(somentePg))
        if (BenchComum::Filho(QString::fromLatin1(motor), {QString::number(contas)}) != 0)
            ++falhas;
    return falhas == 0 ? 0 : 1;
}
