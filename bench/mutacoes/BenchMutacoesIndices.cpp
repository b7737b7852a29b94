// The statement of changes in equity and the financial indices over the generated company of the
// balance benchmarks (3,036 accounts, 5 branches, N entries over 2026): 12 equity columns each
// taking a twelfth of the analytic accounts (every entry moves two columns, so N entries give 2N
// movement rows a year), and 30 indices of four sequence rows each computed daily. Each is run
// over the first half of the year and over the whole year, which doubles the rows (the days for
// the indices); the ratio of the two times should stay within 2.2.
// Usage: VornBenchMutacoesIndices [entries] [--somente-pg] [--banco-salvo PREFIXO]   (default 100,000)
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/queries/VornDPConsultaDMPL_U.h"
#include "core/queries/VornDPDemonstrativoIndices_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using Conta = BenchComum::ContaBench;
using BenchComum::Lancamento;

// Drives both the rows created here and the spread of accounts over the columns. The printed label
// "12 colunas" is fixed text and has to change with it.
constexpr int kColunas = 12;
// Each index brings four rows of PLESPINDICESEQ, 120 in all. The label "30 índices" in MedirMotor
// is fixed text as well.
constexpr int kIndices = 30;

// Expects a query whose first column is a count: true when the first row holds a number above
// zero, false when no row comes back.
bool Existe(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql);
    return c->Next() && c->Value(0).toLongLong() > 0;
}

// The columns (one equity type of 12 items, every twelfth analytic account in each), 50
// descriptions spread over the entries, and 30 indices over accounts taken in a fixed stride.
void Configurar(TnDMConexao& con, const std::vector<Conta>& analiticas)
{
    // A saved database may already hold this setup from an earlier run, and inserting it again
    // would duplicate it. CFGDMPL can stand for the whole setup because all of it is written in
    // the one transaction below.
    if (Existe(con, QStringLiteral("SELECT COUNT(*) FROM CFGDMPL WHERE CODIGOEMPRESA = 1")))
        return;
    // Covers all the inserts and updates up to t.Commit() at the end, so the test above finds
    // either a complete setup or none.
    GuardaTransacao t(con);
    con.ExecuteDirect(QStringLiteral("INSERT INTO TIPOCONTADMPL (CODIGOTIPOCONTA, DESCRICAO) VALUES (1, 'Patrimônio')"));
    for (int c = 1; c <= kColunas; ++c) {
        // The item and its CFGDMPL row share the number c, which also serves as the column's
        // order, so columns come out as 1 to 12.
        con.ExecuteDirect(QStringLiteral("INSERT INTO TIPOCONTADMPLITEM (CODIGOTIPOCONTA, CODIGOITEMCONTA, DESCRICAO) VALUES (1, :c, :d)"),
                          {{"c", c}, {"d", QStringLiteral("Coluna %1").arg(c)}});
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGDMPL (CODIGOEMPRESA, CODIGOTIPOCONTA, CODIGOITEMCONTA, ORDEM, IMPRIMIR) "
                                         "VALUES (1, 1, :c, :c, '1')"),
                          {{"c", c}});
    }
    // Deals the accounts out in turn: index 0 goes to column 1, index 11 to column 12 and index 12
    // to column 1 again. No analytic account is left without a column, so both sides of an entry
    // between analytic accounts fall into the statement.
    for (size_t i = 0; i < analiticas.size(); ++i)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGDMPLCONTA (CODIGOEMPRESA, CODIGOTIPOCONTA, CODIGOITEMCONTA, CONTACTB, "
                                         "DETALHARHISTORICO) VALUES (1, 1, :c, :k, 0)"),
                          {{"c", int(i % kColunas) + 1}, {"k", analiticas[i].conta}});
    // the kit's companies have the first history already: it takes the same description
    const bool primeiro = Existe(con, QStringLiteral("SELECT COUNT(*) FROM HISTORICOCTB WHERE CODIGOHISTCTB = 1"));
    // Both statements take the same two parameters, :h and :d, so one map serves the update of
    // history 1 and the inserts of the others.
    for (int h = 1; h <= 50; ++h)
        con.ExecuteDirect(h == 1 && primeiro ? QStringLiteral("UPDATE HISTORICOCTB SET DESCRHISTCTB = :d WHERE CODIGOHISTCTB = :h")
                                             : QStringLiteral("INSERT INTO HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) VALUES (:h, :d)"),
                          {{"h", h}, {"d", QStringLiteral("Histórico %1").arg(h)}});
    // Needs the 50 histories above. The remainder plus one stays within 1 to 50 for positive keys:
    // key 49 takes history 50, key 50 takes history 1.
    con.ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET CODIGOHISTCTB = CHAVELCTOCTB % 50 + 1"));
    for (int i = 1; i <= kIndices; ++i) {
        // TIPORESULTADO alternates with the index number: index 1 gets 2, index 2 gets 1.
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLESPINDICE (CODIGOEMPRESA, CODIGOINDICE, DESCRINDICE, TIPORESULTADO, "
                                         "NUMERODECIMAL, ORIGEMDADO) VALUES (1, :i, :d, :t, 2, 1)"),
                          {{"i", i}, {"d", QStringLiteral("Índice %1").arg(i)}, {"t", i % 2 + 1}});
        for (int s = 1; s <= 4; ++s) {
            // The list must not be empty, since its size is the divisor. Index 1 takes positions
            // 128, 159, 190 and 221; index 30 reaches 3034 in its last row, and the remainder
            // brings it back into the list when there are fewer accounts.
            const size_t conta = size_t(i * 97 + s * 31) % analiticas.size();
            // The rows vary by position: the first two have TIPOINDICE 2 and the last two 1, and
            // OPERACAO goes 1, 2, 1, 2. TIPOSALDO cycles through 1 to 6 with i + s, so index 1
            // uses 3, 4, 5, 6 and index 2 uses 4, 5, 6, 1.
            con.ExecuteDirect(QStringLiteral("INSERT INTO PLESPINDICESEQ (CODIGOEMPRESA, CODIGOINDICE, SEQ, TIPOINDICE, CONTACTB, "
                                             "TIPOSALDO, OPERACAO) VALUES (1, :i, :s, :ti, :c, :ts, :o)"),
                              {{"i", i}, {"s", s}, {"ti", s <= 2 ? 2 : 1}, {"c", analiticas[conta].conta},
                               {"ts", (i + s) % 6 + 1}, {"o", s % 2 ? 1 : 2}});
        }
    }
    t.Commit();
}

// Best of three runs (the machine is shared), in seconds.
double Medir(const std::function<void()>& rodar)
{
    // The first run replaces this zero whatever its time; without the vez == 0 test below, no run
    // could ever beat it.
    double melhor = 0;
    for (int vez = 0; vez < 3; ++vez) {
        QElapsedTimer relogio;
        relogio.start();
        // The callers pass a lambda that runs the same process object each time, so that object
        // has to bear repeated execution, and the row counts read afterwards are those of the
        // third run.
        rodar();
        const double s = relogio.nsecsElapsed() / 1e9;
        if (vez == 0 || s < melhor)
            melhor = s;
    }
    return melhor;
}

// Creates a process by its registered class name and fills in its parameters as text; the caller
// owns the result. T may be a base of the registered class, as with the balance engine, which is
// handled as a TnDMPowerParam.
template<class T> std::unique_ptr<T> Processo(const QString& classe, const std::vector<std::pair<const char*, QString>>& valores)
{
    std::unique_ptr<T> dp(Nutilform::CriarDMNovo<T>(classe));
    // A null object stops the benchmark with the class name as the message, before any parameter
    // is touched.
    if (!dp)
        throw std::runtime_error(qPrintable(classe));
    for (const auto& [alias, valor] : valores)
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    return dp;
}

// Prints one line with both times and their ratio: 1.0 s and 2.1 s give 2.10. The goal is shown as
// text and not tested, so a slower ratio does not change the exit code.
void Comparar(const char* motor, const char* oque, double metade, double ano, const QString& detalhe)
{
    // A half-year time of zero gives a ratio of 0 instead of a division by zero.
    const double razao = metade > 0 ? ano / metade : 0;
    std::printf("%-7s %-34s semestre %8.3f s  ano %8.3f s  razão %.2f (meta <= 2.2)  %s\n", motor, oque, metade, ano, razao,
                qPrintable(detalhe));
    // Pushes the line out at once, so finished results are visible while the next, longer
    // measurement runs, even when the output goes to a pipe.
    std::fflush(stdout);
}

// Prepares the database for one engine, then times three processes over the half and the full
// year. Processes are created and given their parameters outside the timed lambda, so the figures
// cover execution alone.
void MedirMotor(const char* motor, const std::vector<Conta>& plano, const std::vector<Conta>& analiticas,
                const std::vector<Lancamento>& lctos, const QString& prefixo)
{
    BenchComum::BancoMedido banco(motor, prefixo, qint64(lctos.size()));
    TnDMConexao& con = banco.Con();
    // A saved database that already has entries is reused as it is. Configurar is still called
    // afterwards, since its own test decides whether the setup is there.
    if (banco.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, lctos);
    Configurar(con, analiticas);
    std::fflush(stdout);

    // Reused by the three measurements below; each one overwrites both positions before printing
    // them.
    int linhas[2] = {0, 0};
    double dmpl[2] = {0, 0};
    // Both periods start on 01/01/2026, so the second contains the first and roughly doubles the
    // days.
    const QString fins[2] = {QStringLiteral("30/06/2026"), QStringLiteral("31/12/2026")};
    for (int i = 0; i < 2; ++i) {
        auto dp = Processo<TVornDPConsultaDMPL>(QStringLiteral("TVornDPConsultaDMPL"),
                                                {{"pCodigoEmpresa", QStringLiteral("1")}, {"pDataInicial", QStringLiteral("01/01/2026")},
                                                 {"pDataFinal", fins[i]}});
        dmpl[i] = Medir([&] { ExecutarProcesso(*dp, false); });
        linhas[i] = dp->nClientDataSet->RecordCount();
    }
    // The movement count is worked out, not read: each entry moves two columns, so 100,000 entries
    // are reported as 200,000 movements.
    Comparar(motor, "mutações do PL, 12 colunas", dmpl[0], dmpl[1],
             QStringLiteral("%1 e %2 linhas, %3 movimentos no ano").arg(linhas[0]).arg(linhas[1]).arg(2 * lctos.size()));

    double indices[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto dp = Processo<TVornDPDemonstrativoIndices>(
            QStringLiteral("TVornDPDemonstrativoIndices"),
            {{"pCodigoEmpresa", QStringLiteral("1")}, {"pAgruparPeriodo", QStringLiteral("1")},
             {"pDataInicial", QStringLiteral("01/01/2026")}, {"pDataFinal", fins[i]}});
        indices[i] = Medir([&] { ExecutarProcesso(*dp, false); });
        // The result set may not exist after the run; it then counts as zero indices.
        linhas[i] = dp->cdsIndices ? dp->cdsIndices->RecordCount() : 0;
    }
    Comparar(motor, "índices diários, 30 índices", indices[0], indices[1],
             QStringLiteral("%1 e %2 índices com valor").arg(linhas[0]).arg(linhas[1]));

    // the balance engine alone, daily with every account, as the indices run it
    double motorSaldos[2] = {0, 0};
    // This is a separate run with its own clock, not a share taken out of the index time above, so
    // the two can be compared but need not add up exactly.
    for (int i = 0; i < 2; ++i) {
        auto dp = Processo<TnDMPowerParam>(
            QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
            {{"pCodigoEmpresa", QStringLiteral("1")}, {"pTipoAgruparData", QStringLiteral("1")},
             {"pListarContasMovimentoZero", QStringLiteral("1")}, {"pTotalizarSintetica", QStringLiteral("1")},
             {"pConsiderarFiltroLctoCtb", QStringLiteral("1")}, {"pDataInicial", QStringLiteral("01/01/2026")},
             {"pDataFinal", fins[i]}});
        motorSaldos[i] = Medir([&] { dp->Executar(); });
        linhas[i] = dp->nClientDataSet->RecordCount();
    }
    Comparar(motor, "  dos quais o motor de saldos", motorSaldos[0], motorSaldos[1],
             QStringLiteral("%1 e %2 linhas de saldo").arg(linhas[0]).arg(linhas[1]));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 100000);
    // Processo finds classes by name, so the three must be registered before the first
    // measurement. Names already registered are skipped to avoid a second registration.
    for (const Nutilform::TnClassInfo& info :
         {Nutilform::ClassInfoDe<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                 Nutilform::TnTipoClasse::Processo),
          Nutilform::ClassInfoDe<TVornDPConsultaDMPL>(QStringLiteral("TVornDPConsultaDMPL"), Nutilform::TnTipoClasse::Processo),
          Nutilform::ClassInfoDe<TVornDPDemonstrativoIndices>(QStringLiteral("TVornDPDemonstrativoIndices"),
                                                              Nutilform::TnTipoClasse::Processo)})
        if (!Nutilform::ClasseRegistrada(info.nome))
            Nutilform::nRegisterClass(info);
    // Chart, analytic accounts and entries are built once, outside the engine loop, so the engines
    // are given the same data and generating it in memory is not repeated.
    const std::vector<Conta> plano = BenchComum::PlanoBench();
    const std::vector<Conta> analiticas = BenchComum::Analiticas(plano);
    const std::vector<Lancamento> lctos = BenchComum::GerarLancamentos(a.quantos, int(analiticas.size()));
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchMutacoesIndices.pg",
                                [&](const char* motor) { MedirMotor(motor, plano, analiticas, lctos, a.prefixo); });
}
