// Budget against realised speed. Accounting: a company of N analytic accounts (default 5,000,
// under 50 synthetic ones), 10 branches related, 4 budget types and 12 months of budgets of every
// account and branch, one entry per account and branch; the generation over the year against
// the balance engine alone with the same parameters. Managerial: M accounts (default 3,000) x
// 100 cost centres, 10 centres of each account budgeted and moved every month; the managerial
// query over the year (twelve generation runs). Each at its size and at twice it (the
// goal: the time outside the engine runs at most 2.2 times). One process per engine; prints
// seconds (total and inside the engine runs), rows and peak memory.
// Usage: VornBenchOrcadoRealizado [--somente-pg] [contas-ctb contas-ger]
//        VornBenchOrcadoRealizado --filho <sqlite|pg> <contas-ctb> <contas-ger>
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "chart/VornCoreChart_U.h"
#include "core/plan/VornCore_U.h"
#include "core/queries/VornDPConsultaOrcamento_U.h"
#include "core/queries/VornOrcamentoRealizado_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/VornCorePosting_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

using BenchComum::Banco;
// Branch b gets its entry in month 1 + b, so GerarContabil yields valid dates only up to 11
// branches; the 10 used here reach November.
constexpr int kFiliais = 10;
// Multiplies the accounting budget rows: 5,000 accounts x 10 branches x 4 types x 12 months make
// 2,400,000.
constexpr int kTipos = 4;
constexpr int kCentros = 100;
// Has to divide kCentros exactly, as the quotient, 10, is the step that picks the centres in
// GerarGerencial. Account 1003 gets the centres whose code plus 1003 is a multiple of 10: 107, 117
// and so on to 197, ten in all. Ten lines of 100 also add up to the entry's 1000.
constexpr int kCentrosPorConta = 10;

// Reads the clock without stopping it, so it must be called right after the measured step.
double Segundos(const QElapsedTimer& r) { return r.nsecsElapsed() / 1e9; }

// The masks and group natures (all debit) of a company's chart or cost centres (`tabela`).
void Configuracao(TnDMConexao& con, const char* tabela, int empresa, const char* mascara)
{
    // Column names, markers and bound values grow together in the loop; each column needs its
    // marker at the same position and a value under the marker's name. The nine groups give 19
    // columns with the company.
    QStringList col{"CODIGOEMPRESA"}, marcas{":e"};
    QVariantMap p{{"e", empresa}};
    for (int g = 1; g <= 9; ++g) {
        col << QStringLiteral("MASCGRUPO%1").arg(g) << QStringLiteral("NATURGRUPO%1").arg(g);
        marcas << QStringLiteral(":m%1").arg(g) << QStringLiteral(":n%1").arg(g);
        p.insert(QStringLiteral("m%1").arg(g), QString::fromLatin1(mascara));
        p.insert(QStringLiteral("n%1").arg(g), 1);
    }
    // The table name is spliced into the text because SQL cannot bind an identifier; the values go
    // in as parameters.
    con.ExecuteDirect(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(tabela), col.join(u','), marcas.join(u',')), p);
}

// Company `empresa` with 50 synthetic accounts and `contas` analytic ones (codes from 1000),
// group natures of the chart, branches 1..10 and budget types 1..4.
void Empresa(TnDMConexao& con, int empresa, int contas)
{
    // Comes first because the loop below starts at branch 3 and relies on the seeding for the
    // company and its first two branches.
    VornTestKit::SemearEmpresa(con, empresa);
    // The registration number ends in b + 100 * empresa on six digits, so it differs between
    // companies too: branch 3 of company 2 ends in 000203.
    for (int b = 3; b <= kFiliais; ++b)
        con.ExecuteDirect(QStringLiteral("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, TIPOINSCR, "
                                         "DATAINICIOATIV, SIGLAESTADO) VALUES (:e, :b, 'FILIAL', :a, :i, 1, :d, 'SP')"),
                          {{"e", empresa}, {"b", b}, {"a", QStringLiteral("F%1").arg(b)},
                           {"i", QStringLiteral("11222333%1").arg(b + 100 * empresa, 6, 10, QLatin1Char('0'))}, {"d", QDate(2020, 1, 1)}});
    // The mask has two digits, a point and five digits, the shape of the classifications built
    // below.
    Configuracao(con, "CFGPLANOESPEC", empresa, "99.99999");
    for (int t = 1; t <= kTipos; ++t)
        con.ExecuteDirect(QStringLiteral("INSERT INTO TIPOORCAMENTO (CODIGOEMPRESA, CODIGOTIPOORCAM, DESCRTIPOORCAM) VALUES (:e, :t, 'T')"),
                          {{"e", empresa}, {"t", t}});
    // At least 1, because it is a divisor further down and fewer than 50 accounts would make it
    // zero.
    const int porGrupo = std::max(1, contas / 50);
    // Codes 1 to 50 stay clear of the analytic ones, which start at 1000. Their classifications,
    // 01 to 50, are the prefixes of the analytic accounts.
    for (int g = 1; g <= 50; ++g)
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "TIPOCONTACALC) VALUES (:e, :c, 1, :cl, 'SINTETICA', 1)"),
                          {{"e", empresa}, {"c", qint64(g)}, {"cl", QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'))}});
    // With 5,000 accounts a group holds 100, so a = 250 becomes account 1250, classified 03.00250.
    // When the count is not a multiple of 50 the cap at 49 puts the remainder in group 50. Five
    // digits hold up to 100,000 accounts.
    for (int a = 0; a < contas; ++a)
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "TIPOCONTACALC) VALUES (:e, :c, 2, :cl, 'ANALITICA', 1)"),
                          {{"e", empresa}, {"c", qint64(1000 + a)},
                           {"cl", QStringLiteral("%1.%2").arg(std::min(a / porGrupo, 49) + 1, 2, 10, QLatin1Char('0')).arg(a, 5, 10, QLatin1Char('0'))}});
}

// Entries from SQL over the chart, written with the balances' bulk upkeep.
void Lancar(TnDMConexao& con, const QString& sql, const QVariantMap& p)
{
    // Created before the insert and applied after it, so it spans the whole statement. Both steps
    // run inside the transaction opened by the caller.
    TnSaldosEmLote saldos(con);
    con.ExecuteDirect(sql, p);
    saldos.Aplicar();
}

// Builds one accounting company in a single transaction. The rows are produced by INSERT ...
// SELECT over the chart, so the number of statements depends on branches, types and months, not on
// the number of accounts.
void GerarContabil(TnDMConexao& con, int empresa, int contas)
{
    GuardaTransacao t(con);
    Empresa(con, empresa, contas);
    for (int b = 1; b <= kFiliais; ++b) {
        // Budgets are dated the first of each month and worth the account code plus the month:
        // account 1000 has 1003 in March, the same in each branch and type.
        for (int tipo = 1; tipo <= kTipos; ++tipo)
            for (int m = 1; m <= 12; ++m)
                con.ExecuteDirect(QStringLiteral("INSERT INTO ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, "
                                                 "CONTACTB, DATAORCAM, VALORORCAM) SELECT :e, :b, :t, 0, CONTACTB, :d, CONTACTB + :m "
                                                 "FROM PLANOESPEC WHERE CODIGOEMPRESA = :e AND TIPOCONTA = 2"),
                                  {{"e", empresa}, {"b", b}, {"t", tipo}, {"d", QDate(2026, m, 1)}, {"m", m}});
        // The key is the account times 100 plus the branch, unique while branches stay below 100:
        // account 1000 in branch 3 gives 100003, worth 1003 and dated 5 April. Only the debit side
        // is filled.
        Lancar(con, QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                                   "CONTACTBDEB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) SELECT :e, "
                                   "CONTACTB * 100 + :b, :b, :d, 'LN', CONTACTB, CONTACTB + :b, :dh, 2, 'AA' FROM PLANOESPEC "
                                   "WHERE CODIGOEMPRESA = :e AND TIPOCONTA = 2"),
               {{"e", empresa}, {"b", b}, {"d", QDate(2026, 1 + b, 5)}, {"dh", QDateTime(QDate(2026, 1, 5), QTime(8, 0))}});
    }
    t.Commit();
}

// Builds one managerial company on top of the same chart. Within each month the order matters:
// entries, then their lines by centre, then budgets copied from those lines.
void GerarGerencial(TnDMConexao& con, int empresa, int contas)
{
    GuardaTransacao t(con);
    Empresa(con, empresa, contas);
    Configuracao(con, "CFGCENTROCUSTO", empresa, "9.999");
    con.ExecuteDirect(QStringLiteral("INSERT INTO CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
                                     "DESCRCENTROCUSTO) VALUES (:e, 1, 1, '1', 'CENTROS')"),
                      {{"e", empresa}});
    // Centres take codes 101 to 200, away from the synthetic centre 1, and classifications 1.001
    // to 1.100, which fit the 9.999 mask and hang under its classification 1.
    for (int c = 1; c <= kCentros; ++c)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, "
                                         "CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) VALUES (:e, :c, 2, :cl, 'CENTRO')"),
                          {{"e", empresa}, {"c", 100 + c}, {"cl", QStringLiteral("1.%1").arg(c, 3, 10, QLatin1Char('0'))}});
    for (int m = 1; m <= 12; ++m) {
        // The key uses the month where the accounting company uses the branch. The managerial
        // lines below rebuild the same expression to attach to their entry, so the two must change
        // together.
        Lancar(con, QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                                   "CONTACTBDEB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) SELECT :e, "
                                   "CONTACTB * 100 + :m, 1, :d, 'LN', CONTACTB, 1000, :dh, 2, 'AA' FROM PLANOESPEC "
                                   "WHERE CODIGOEMPRESA = :e AND TIPOCONTA = 2"),
               {{"e", empresa}, {"m", m}, {"d", QDate(2026, m, 10)}, {"dh", QDateTime(QDate(2026, m, 10), QTime(8, 0))}});
        // the account's entry over 10 of the centres, which depend on the account
        con.ExecuteDirect(QStringLiteral("INSERT INTO LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                                         "DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) SELECT P.CODIGOEMPRESA, P.CONTACTB * 100 + :m, 1, "
                                         "C.CODIGOCENTROCUSTO, P.CONTACTB, :d, 100, 2 FROM PLANOESPEC P, CENTROCUSTO C "
                                         "WHERE P.CODIGOEMPRESA = :e AND C.CODIGOEMPRESA = :e AND P.TIPOCONTA = 2 AND C.TIPOCENTROCUSTO = 2 "
                                         "AND (C.CODIGOCENTROCUSTO + P.CONTACTB) % :passo = 0"),
                          {{"e", empresa}, {"m", m}, {"d", QDate(2026, m, 10)}, {"passo", kCentros / kCentrosPorConta}});
        // Reads the lines just inserted, selected by this month's date, so budgeted and realised
        // pairs of account and centre match exactly. Each line of 100 gets a budget of 90 dated
        // the first of the month; 3,000 accounts give 360,000 budget rows over the year.
        con.ExecuteDirect(QStringLiteral("INSERT INTO ORCAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, "
                                         "CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER) SELECT CODIGOEMPRESA, 1, 1, 0, CONTACTB, "
                                         "CODIGOCENTROCUSTO, :d, 90 FROM LCTOGER WHERE CODIGOEMPRESA = :e AND DATALCTOCTB = :dl"),
                          {{"e", empresa}, {"d", QDate(2026, m, 1)}, {"dl", QDate(2026, m, 10)}});
    }
    t.Commit();
}

// Times are in seconds. motor is the part of total spent inside the balance engine, so total -
// motor is the time the goal applies to.
struct Medida { double total = 0, motor = 0; qint64 linhas = 0; };

// Runs the budget generation for one company over the whole of 2026 and splits its time by reading
// the engine's time counter before and after.
Medida Contabil(int empresa)
{
    Medida r;
    const QString e = QString::number(empresa);
    std::unique_ptr<TnDMPowerParam> g(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoOrc")));
    for (const auto& [a, v] : {std::pair{"pCodigoEmpresa", e}, {"pTipoOrcamento", QString()}, {"pDataOrcamento", QStringLiteral("01/01/2026")},
                               {"pDataFinal", QStringLiteral("31/12/2026")}, {"pDataRealizadoInicial", QStringLiteral("01/01/2026")},
                               {"pDataRealizadoFinal", QStringLiteral("31/12/2026")}, {"pRelacionarEstab", QStringLiteral("1")}})
        g->npqPowerParam.Param(QLatin1String(a)).SetValue(v);
    // The counter keeps adding up across runs, so only the difference belongs to this one. It is
    // read before the clock starts.
    const qint64 antes = VornOrcamentoRealizado::NanossegundosMotores();
    QElapsedTimer relogio;
    relogio.start();
    g->Executar();
    r.total = Segundos(relogio);
    r.motor = (VornOrcamentoRealizado::NanossegundosMotores() - antes) / 1e9;
    r.linhas = g->nClientDataSet->RecordCount();
    return r;
}

// Same measurement as Contabil for the managerial query, whose periods are given as month and year
// instead of full dates.
Medida Gerencial(int empresa)
{
    Medida r;
    const QString e = QString::number(empresa);
    std::unique_ptr<TVornDPConsultaOrcamento> q(
        Nutilform::CriarDMNovo<TVornDPConsultaOrcamento>(QStringLiteral("TVornDPConsultaOrcamentoGerencial")));
    for (const auto& [a, v] : {std::pair{"pCodigoEmpresa", e}, {"pDataInicialOrcado", QStringLiteral("01/2026")},
                               {"pDataFinalOrcado", QStringLiteral("12/2026")}, {"pDataInicialRealizado", QStringLiteral("01/2026")},
                               {"pDataFinalRealizado", QStringLiteral("12/2026")}, {"pTipoOrcamento", QStringLiteral("1")}})
        q->npqPowerParam.Param(QLatin1String(a)).SetValue(v);
    // Called after the parameters are set and before the clock starts, so validation is left out
    // of the measured time.
    q->ValidarDado();
    const qint64 antes = VornOrcamentoRealizado::NanossegundosMotores();
    QElapsedTimer relogio;
    relogio.start();
    q->Executar();
    r.total = Segundos(relogio);
    r.motor = (VornOrcamentoRealizado::NanossegundosMotores() - antes) / 1e9;
    r.linhas = q->nClientDataSet->RecordCount();
    return r;
}

void Imprimir(const char* motor, const char* nome, int contas, const Medida& m)
{
    std::printf("%-7s %-9s %6d contas: %8lld linhas, total %7.2f s, motor %7.2f s, fora do motor %7.2f s\n", motor, nome, contas,
                m.linhas, m.total, m.motor, m.total - m.motor);
    std::fflush(stdout);
}

// Measures one engine from start to finish in its own process and returns how many of the two
// goals were missed, which main passes on as the exit code.
int Filho(const char* motor, int contasCtb, int contasGer)
{
    // Banco receives no engine argument; the name reaches it through the environment and so has to
    // be set before Abrir.
    qputenv("VORN_TEST_ENGINE", motor);
    Banco banco;
    banco.Abrir();
    (void)VornCorePosting::UnidadesPacote();
    // The query units are added before the library is started, and both libraries are started
    // before the measurements create their processes by class name.
    TnBiblioteca biblioteca(QStringLiteral("VornBenchOrcadoRealizado"));
    AdicionarUnidadesConsultas(biblioteca);
    biblioteca.Iniciar();
    BibliotecaVornCoreChart().Iniciar();
    TnDMConexao& con = banco.Conexao();
    // Stays off during generation and measurement and is turned back on before the shutdown below.
    con.SetSavepointPorComando(false);
    int falhas = 0;
    // two companies, of `contas` and of twice as many accounts, generated and measured
    auto medir = [&](const char* nome, int contas, int empresa, void (*gerar)(TnDMConexao&, int, int), Medida (*rodar)(int)) {
        // A count of zero skips the measurement, which lets one half of the benchmark run alone.
        if (contas <= 0)
            return;
        // Both sizes are generated before either is measured, so the two runs read tables of the
        // same total size and differ only in the company they select.
        gerar(con, empresa, contas);
        gerar(con, empresa + 1, contas * 2);
        // Refreshes the planner's statistics after the bulk load, which would otherwise be planned
        // with outdated figures. It has to stay outside the generators' transactions, because
        // PostgreSQL refuses VACUUM inside one.
        con.ExecuteDirect(con.PegarTipoCon() == TipoConexao::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
        // Reset after the generation, so the peak printed below covers the two measured runs and
        // not the loading.
        BenchComum::ZerarPico();
        const Medida a = rodar(empresa), b = rodar(empresa + 1);
        Imprimir(motor, nome, contas, a);
        Imprimir(motor, nome, contas * 2, b);
        // Compares the time outside the engine: 3.0 s with 2.0 in the engine against 6.0 s with
        // 4.0 gives 2.0 / 1.0 = 2.0. The tiny lower bound avoids dividing by zero.
        const double razao = (b.total - b.motor) / std::max(a.total - a.motor, 1e-9);
        std::printf("%-7s %s: razão fora do motor %.2f (meta <= 2.2); pico %.1f MiB\n", motor, nome, razao,
                    BenchComum::MemoriaMiB("VmHWM:"));
        falhas += razao <= 2.2 ? 0 : 1;
    };
    // Each call uses the given company and the next one, so accounting takes 1 and 2 and the
    // managerial part starts at 3 to avoid collisions.
    medir("contabil", contasCtb, 1, GerarContabil, Contabil);
    medir("gerencial", contasGer, 3, GerarGerencial, Gerencial);
    std::fflush(stdout);
    con.SetSavepointPorComando(true);
    // Shutdown order: the process objects go before the library that holds the query units is
    // finalised, and the database closes last.
    BibliotecaVornCoreChart().Finalizar();
    Nutilform::DestruirTodosDM();
    biblioteca.Finalizar();
    banco.Fechar();
    return falhas;
}

} // namespace

// Without --filho this is the parent, which measures nothing itself and starts one child per
// engine; that keeps each engine's peak memory apart.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The child form needs exactly the engine and two counts after the flag.
    if (argc == 5 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    bool somentePg = false;
    std::vector<int> contas;
    for (int i = 1; i < argc; ++i) {
        // Any other argument is taken as a count, in order. Negative numbers and text become 0,
        // which skips that measurement.
        if (QByteArray(argv[i]) == "--somente-pg")
            somentePg = true;
        else
            contas.push_back(std::max(0, std::atoi(argv[i])));
    }
    // Defaults apply to missing counts only; an explicit 0 is kept.
    const int ctb = contas.size() > 0 ? contas[0] : 5000, ger = contas.size() > 1 ? contas[1] : 3000;
    int falhas = 0;
    // One engine missing a goal does not stop the next. Any child that returns non-zero makes the
    // final exit code 1.
    for (const char* motor : BenchComum::Motores(somentePg))
        if (BenchComum::Filho(QString::fromLatin1(motor), {QString::number(ctb), QString::number(ger)}) != 0)
            ++falhas;
    return falhas == 0 ? 0 : 1;
}
