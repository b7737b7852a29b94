// The income statement over the generated company of the balance benchmarks (3,036 accounts, 5
// branches, N entries over 2026), with a statement plan whose revenue line takes the analytic
// accounts of group 3, the expense line those of group 4 and the net result line their
// difference: time and peak memory of the year's statement on SQLite and on PostgreSQL (when
// VORN_TEST_PG is set), beside `ledger bal` over groups 3 and 4 of the same entries exported as
// a journal; the net result checked against ledger's total and a direct SQL sum over LCTOCTB, to
// the cent.
// Usage: VornBenchDRE [entries] [--somente-pg] [--sem-ledger] [--banco-salvo PREFIXO]   (default 1,000,000)
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/queries/VornDPConsultaDRE_U.h"
#include "entry/statements/VornDPGerarSaldoDRECtb_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"
#include "workarea/VornDPConsultaNiveisDRE_U.h"

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

namespace {

using Conta = BenchComum::ContaBench;
using BenchComum::Lancamento;

// The query must return a count in its first column; no row at all also means false.
bool Existe(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql);
    return c->Next() && c->Value(0).toLongLong() > 0;
}

// Plan 1 (mask 9.99.999): "1" revenues (credit) over group 3, "2" expenses (debit) over group 4,
// "3" the net result (credit) = 1 - 2; the company's chart configured for it.
void PlanoDRE(TnDMConexao& con)
{
    // The plan, its lines and the links from the accounts are committed together at the end.
    GuardaTransacao t(con);
    // A database kept from an earlier run may already hold the plan, so its rows are inserted only
    // when missing. The updates further down run every time and write the same values again.
    if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM CFGDRE WHERE CODIGODRE = 1"))) {
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGDRE (CODIGODRE, DESCRDRE, MASCCLASSIFDRE) VALUES (1, 'DRE', '9.99.999')"));
        for (const auto& [linha, descr, tipo, natureza] : {std::tuple{1, "RECEITAS", 1, -1}, std::tuple{2, "DESPESAS", 1, 1},
                                                           std::tuple{3, "RESULTADO LIQUIDO", 4, -1}})
            con.ExecuteDirect(QStringLiteral("INSERT INTO DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE, "
                                             "TIPOCONTADRE, NATUREZACONTADRE, TIPOSALDOCONTACTB) VALUES (1, :l, :c, :d, 1, :t, :n, 5)"),
                              {{"l", linha}, {"c", QString::number(linha)}, {"d", QLatin1String(descr)}, {"t", tipo}, {"n", natureza}});
        con.ExecuteDirect(QStringLiteral("INSERT INTO DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) VALUES (1, 3, 1, 1)"));
        con.ExecuteDirect(QStringLiteral("INSERT INTO DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) VALUES (1, 3, 2, 2)"));
    }
    if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM CFGPLANOESPEC WHERE CODIGOEMPRESA = 1")))
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4) "
                                         "VALUES (1, 1, -1, -1, 1)"));
    // Kept apart from the insert above so that a configuration row that already existed is also
    // pointed at plan 1.
    con.ExecuteDirect(QStringLiteral("UPDATE CFGPLANOESPEC SET CODIGODRE = 1 WHERE CODIGOEMPRESA = 1"));
    for (const auto& [grupo, linha] : {std::pair{"3%", 1}, std::pair{"4%", 2}})
        con.ExecuteDirect(QStringLiteral("UPDATE PLANOESPEC SET CODIGODRE = 1, CONTADRE = :l WHERE CODIGOEMPRESA = 1 AND TIPOCONTA = 2 "
                                         "AND CLASSIFCONTA LIKE :g"),
                          {{"l", linha}, {"g", QLatin1String(grupo)}});
    t.Commit();
}

struct Execucao
{
    double segundos = 0;
    double pico = 0;
    int linhas = 0;
    Decimal resultado;
};

// Runs the whole statement in a new data module each time, so no run reuses the module of the one
// before. The peak is reset and the clock started only after the parameters are set, which leaves
// the setup out of both figures.
Execucao DRE()
{
    std::unique_ptr<TVornDPConsultaDRE> dp(Nutilform::CriarDMNovo<TVornDPConsultaDRE>(TVornDPConsultaDRE::kClasse));
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, std::pair{"pDataInicial", "01/01/2026"},
                                       std::pair{"pDataFinal", "31/12/2026"}})
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(valor));
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    ExecutarProcesso(*dp, false);
    Execucao e;
    e.segundos = relogio.nsecsElapsed() / 1e9;
    e.pico = BenchComum::MemoriaMiB("VmHWM:");
    // The process can report a problem as text in its tree, so the text is searched and turned
    // into an exception; otherwise the time of a failed run could be taken as the best one.
    if (dp->Tree().Texto().contains(QStringLiteral("Encontrado Problema")))
        throw std::runtime_error(qPrintable(dp->Tree().Texto()));
    TnClientDataSet& ds = dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstCds"))->Item(QStringLiteral("1"));
    e.linhas = ds.RecordCount();
    if (ds.Locate(QStringLiteral("CONTADRE"), QStringLiteral("3")))
        e.resultado = ds.FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal();
    return e;
}

// The statement balances alone, as the statement asks them, with and without the closing entries
// left out: what the statement adds on top of them, and what leaving them out costs.
void Produtor(const char* motor)
{
    for (const char* origem : {"ZZ", ""}) {
        // Created by class name and used through its base type, so the class must already be
        // registered, which main does before measuring.
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoDRECtb")));
        for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, std::pair{"pDataInicial", "01/01/2026"},
                                           std::pair{"pDataFinal", "31/12/2026"}, std::pair{"pTipoProcesso", "1"},
                                           std::pair{"pFiltroOrigemLcto", origem}})
            dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(valor));
        QElapsedTimer relogio;
        relogio.start();
        dp->Executar();
        std::printf("%-7s saldos da demonstração sozinhos, origem excluída \"%s\" %9.3f s\n", motor, origem,
                    relogio.nsecsElapsed() / 1e9);
        std::fflush(stdout);
    }
}

// Credits minus debits of the analytic accounts of groups 3 and 4 in 2026, straight from LCTOCTB.
Decimal Direto(TnDMConexao& con)
{
    Decimal r;
    // One query per side, each joining the account on its own column. An entry of 100 that debits
    // group 4 and credits group 1 counts -100; one with both accounts in groups 3 and 4 is added
    // once and subtracted once, giving zero.
    for (const auto& [lado, sinal] : {std::pair{"CONTACTBCRED", 1}, std::pair{"CONTACTBDEB", -1}}) {
        auto c = con.ExecuteQuery(QStringLiteral("SELECT sum(L.VALORLCTOCTB) FROM LCTOCTB L JOIN PLANOESPEC P ON P.CODIGOEMPRESA = "
                                                 "L.CODIGOEMPRESA AND P.CONTACTB = L.%1 WHERE L.DATALCTOCTB BETWEEN :i AND :f "
                                                 "AND (P.CLASSIFCONTA LIKE '3%' OR P.CLASSIFCONTA LIKE '4%')")
                                      .arg(QLatin1String(lado)),
                                  {{QStringLiteral("i"), QDate(2026, 1, 1)}, {QStringLiteral("f"), QDate(2026, 12, 31)}});
        if (c->Next())
            r += sinal > 0 ? Decimal::FromVariant(c->Value(0)) : -Decimal::FromVariant(c->Value(0));
    }
    return r;
}

// `ledger -f jornal bal --flat --no-total ^3 ^4`: its time and the net result (the negated sum of
// its balances); nullopt when ledger is not installed.
std::optional<std::pair<double, Decimal>> Ledger(const QString& jornal)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (exe.isEmpty()) {
        std::printf("ledger  não instalado: comparação omitida (scripts/bootstrap deve instalar o pacote Debian \"ledger\")\n");
        return std::nullopt;
    }
    QProcess p;
    QElapsedTimer relogio;
    relogio.start();
    p.start(exe, {QStringLiteral("-f"), jornal, QStringLiteral("bal"), QStringLiteral("--flat"), QStringLiteral("--no-total"),
                  QStringLiteral("^3"), QStringLiteral("^4")});
    // Waits without a limit, since the default of 30 seconds could cut off a large journal. The
    // measured time includes starting the process and reading the journal.
    p.waitForFinished(-1);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    Decimal soma;
    for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        // Collapsing the padding puts the amount first and the account after it. Commas are
        // removed before parsing, so "-1,234.50" is read as -1234.50, and lines with fewer than
        // two parts are skipped.
        const QStringList partes = linha.simplified().split(u' ');
        if (partes.size() >= 2)
            soma += Decimal::FromText(QString(partes.first()).remove(u','));
    }
    std::printf("ledger  bal ^3 ^4 %33s %8.3f s\n", "", segundos);
    std::fflush(stdout);
    // Ledger shows credits as negative: revenues of -500 and expenses of 300 add up to -200, a net
    // result of 200. Negating gives the same sign as the statement and the SQL sum.
    return std::pair{segundos, -soma};
}

// Measures one engine from filling the database to checking the result, and throws if the sources
// disagree. The statement needs the plan, and the plan needs the accounts, so the order of the
// first steps matters.
void Medir(const char* motor, const std::vector<Conta>& plano, const std::vector<Conta>& analiticas,
           const std::vector<Lancamento>& lctos, const QString& jornal, const QString& prefixo)
{
    BenchComum::BancoMedido banco(motor, prefixo, qint64(lctos.size()));
    TnDMConexao& con = banco.Con();
    // A database that already holds entries is used as it is; generating again would add the
    // company a second time.
    if (banco.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, lctos);
    PlanoDRE(con);
    Produtor(motor);
    // three runs: the least disturbed one tells (the machine is shared)
    Execucao melhor;
    // The peak is the largest of the three runs, kept apart because the best run carries only its
    // own.
    double pico = 0;
    for (int vez = 0; vez < 3; ++vez) {
        Execucao e = DRE();
        pico = std::max(pico, e.pico);
        // The first run is always taken, since the initial 0 seconds could never be beaten.
        if (vez == 0 || e.segundos < melhor.segundos)
            melhor = e;
    }
    std::printf("%-7s DRE do ano %33d linhas %8.3f s  pico %8.1f MiB  (melhor de 3)\n", motor, melhor.linhas, melhor.segundos, pico);
    const Decimal direto = Direto(con);
    std::printf("  resultado líquido: DRE %s  SQL %s\n", qPrintable(melhor.resultado.ToString(2)), qPrintable(direto.ToString(2)));
    // The amounts are compared as exact decimals, not as the rounded text printed above. The
    // ledger check joins in only when a journal was exported and the program is installed; its
    // absence is not a difference.
    int diferencas = melhor.resultado == direto ? 0 : 1;
    if (!jornal.isEmpty())
        if (const auto ledger = Ledger(jornal)) {
            std::printf("  resultado líquido: ledger %s\n", qPrintable(ledger->second.ToString(2)));
            diferencas += ledger->second == melhor.resultado ? 0 : 1;
            // With ledger at 5 s and the statement at 0.04 s this prints 125x. The target is only
            // shown and does not affect the outcome.
            std::printf("  DRE %.0fx mais rápida que ledger bal (meta: 100x)\n",
                        melhor.segundos > 0 ? ledger->first / melhor.segundos : 0);
        }
    std::printf("  resultado %s\n", diferencas == 0 ? "igual" : "DIFERENTE!");
    std::fflush(stdout);
    if (diferencas != 0)
        throw std::runtime_error("resultado da DRE diferente das outras fontes");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000, {QStringLiteral("--sem-ledger")});
    // The data modules are created by class name, so the classes the statement uses are registered
    // first. Names already registered are skipped, so none is registered twice.
    for (const Nutilform::TnClassInfo& info :
         {Nutilform::ClassInfoDe<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                 Nutilform::TnTipoClasse::Processo),
          TVornDPGerarSaldoDRECtb::InfoClasse(), TVornDPConsultaNiveisDRE::InfoClasse(), TVornDPConsultaDRE::InfoClasse()})
        if (!Nutilform::ClasseRegistrada(info.nome))
            Nutilform::nRegisterClass(info);
    const std::vector<Conta> plano = BenchComum::PlanoBench();
    const std::vector<Conta> analiticas = BenchComum::Analiticas(plano);
    // Generated once and shared by both engines and the journal, so every source adds up the same
    // entries.
    const std::vector<Lancamento> lctos = BenchComum::GerarLancamentos(a.quantos, int(analiticas.size()));
    // An empty path means no comparison with ledger: it skips that step in each measurement and
    // the file removal at the end.
    const QString jornal =
        a.Tem("--sem-ledger") ? QString() : BenchComum::ExportarJornal(analiticas, lctos, QStringLiteral("vorn-bench-dre.journal"));
    // The status is held until the journal, which each engine's measurement reads, has been
    // removed.
    const int status = BenchComum::PorMotor(a.somentePg, "bench.VornBenchDRE.pg", [&](const char* motor) {
        Medir(motor, plano, analiticas, lctos, jornal, a.prefixo);
    });
    if (!jornal.isEmpty())
        QFile::remove(jornal);
    return status;
}
