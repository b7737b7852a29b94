// The update of N companies (default 200) from a standard plan of the benchmarks' chart (3,036
// accounts; 3 languages and 2 referential links each), every company holding the plan with 20 %
// of its classifications changed, with the options "0;1;2;3;4;5;6": the total time, the time per
// company and the rows written per company; then a second run (nothing left to change). Beside
// it the same over a 303-account plan, and the previous-classification writer alone over 20,000
// changed accounts (no balance engine). Goals: under 2 s per 3,000-account company on SQLite, the
// writer under 1 s.
// Usage: VornBenchPropagacao [companies] [--somente-pg]
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "chart/VornGerarPlanoEspecPlanoAnterior_U.h"
#include "core/plan/VornDPAtualizarEmpresaPlano_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/BancoTeste.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Gives -1 when the query returns no row, which keeps that case apart from a count of 0.
qint64 Contar(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql);
    return c->Next() ? c->Value(0).toLongLong() : -1;
}

// A meta of 0 means that no goal applies. Exceeding a goal adds a mark to the printed line and
// nothing else; no result is returned to the caller.
void Linha(const char* motor, const QString& nome, double segundos, const QString& nota, double meta = 0)
{
    std::printf("%-7s %-46s %9.3f s  %s%s\n", motor, qPrintable(nome), segundos, qPrintable(nota),
                meta > 0 ? (segundos <= meta ? "" : "  ACIMA DA META") : "");
    std::fflush(stdout);
}

// Standard plan 1 of `contas` accounts and `empresas` companies following it.
void Gerar(TnDMConexao& con, int contas, int empresas)
{
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    con.SetSavepointPorComando(false);
    GuardaTransacao t(con);
    con.ExecuteDirect(QStringLiteral("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, MASCGRUPO1) "
                                     "values (1, 'BENCH', 1, 99999, '9.9.99.999.9999')"));
    // Stops at whichever is shorter, the requested count or the benchmark chart, so the caller
    // counts the stored accounts instead of relying on contas.
    for (int i = 0; i < contas && i < int(plano.size()); ++i) {
        const BenchComum::ContaBench& c = plano[size_t(i)];
        const bool analitica = c.classif.size() > 14;
        con.ExecuteDirect(QStringLiteral("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "NATURSALDO) values (1, :c, :t, :cl, :d, 1)"),
                          {{"c", c.conta}, {"t", analitica ? 2 : 1}, {"cl", c.classif}, {"d", QStringLiteral("Conta %1").arg(c.conta)}});
        // With the two referential links below, each account costs six inserts: 1 + 3 + 2. For
        // 3,036 accounts that is 18,216 single-row statements, all in the one transaction.
        for (int idioma = 1; idioma <= 3; ++idioma)
            con.ExecuteDirect(QStringLiteral("insert into PLANOPADRAOIDIOMA (CODIGOPADRAO, CONTACTB, CODIGOIDIOMA, DESCRCONTA) "
                                             "values (1, :c, :i, :d)"),
                              {{"c", c.conta}, {"i", idioma}, {"d", QStringLiteral("Account %1/%2").arg(c.conta).arg(idioma)}});
        for (int r = 1; r <= 2; ++r)
            con.ExecuteDirect(QStringLiteral("insert into PLANOPADRAOPLANOREFER (CODIGOPADRAO, CONTACTB, CODIGOPLANOREFER, "
                                             "CODIGOCONTA) values (1, :c, :r, :c)"),
                              {{"c", c.conta}, {"r", r}});
    }
    // Company 1 skips the seeding call but still receives its configuration and its plan below, so
    // all the companies numbered 1 to empresas follow the standard plan.
    for (int e = 1; e <= empresas; ++e) {
        if (e > 1)
            VornTestKit::SemearEmpresa(con, e);
        const QVariantMap p{{"e", e}};
        // CODIGOPADRAO 1 ties the company to the standard plan, the same number that Propagar
        // passes as pCodigoPadrao.
        con.ExecuteDirect(QStringLiteral("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, "
                                         "DATAFINALEXERC) values (:e, 1, :i, :f)"),
                          {{"e", e}, {"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
        con.ExecuteDirect(QStringLiteral("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1) values (:e, '9.9.99.999.9999')"), p);
        // one account in five with another classification
        con.ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "NATURSALDO, TIPOCONTACALC) select :e, CONTACTB, TIPOCONTA, case when CONTACTB % 5 = 0 "
                                         "then CLASSIFCONTA || '0' else CLASSIFCONTA end, DESCRCONTA, 1, 1 from PLANOPADRAO "
                                         "where CODIGOPADRAO = 1"),
                          p);
        // Languages, and the links after them, are copied unaltered, so the classification is what
        // differs between company and standard plan. Neither select filters by plan, which holds
        // while plan 1 is the sole one stored.
        con.ExecuteDirect(QStringLiteral("insert into PLANOESPECIDIOMA (CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA) "
                                         "select :e, CONTACTB, CODIGOIDIOMA, DESCRCONTA from PLANOPADRAOIDIOMA"),
                          p);
        con.ExecuteDirect(QStringLiteral("insert into PLANOESPECPLANOREFER (CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, "
                                         "CODIGOCONTA) select :e, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA from PLANOPADRAOPLANOREFER"),
                          p);
    }
    t.Commit();
    con.SetSavepointPorComando(true);
}

// One run over every company; its seconds.
double Propagar(int& erros)
{
    // A new object for each run, so the second one starts with no state left in memory by the
    // first and depends on what the database holds.
    TVornDPAtualizarEmpresaPlano dp;
    dp.npqPowerParam.Param(QStringLiteral("pCodigoPadrao")).SetValue(QStringLiteral("1"));
    dp.npqPowerParam.Param(QStringLiteral("pListaAtualizar")).SetValue(QStringLiteral("0;1;2;3;4;5;6"));
    QElapsedTimer relogio;
    relogio.start();
    dp.Executar();
    // Read after Executar, as it reports the companies that failed in that run.
    erros = dp.EmpresasComErro();
    return relogio.nsecsElapsed() / 1e9;
}

// Opens a database of its own, so the 303-account and the 3,036-account measurements do not see
// each other's rows.
void MedirPropagacao(const char* motor, int contas, int empresas)
{
    // The goal is set for SQLite; on the other engine the 0 makes Linha print the time without
    // judging it.
    const double meta = QByteArray(motor) == "sqlite" ? 2.0 : 0;
    BenchComum::Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    QElapsedTimer relogio;
    relogio.start();
    Gerar(con, contas, empresas);
    // The stored number of accounts, used in the labels and to decide below whether the goal
    // applies.
    const qint64 nContas = Contar(con, QStringLiteral("select count(*) from PLANOPADRAO"));
    Linha(motor, QStringLiteral("geração (%1 contas, %2 empresas)").arg(nContas).arg(empresas), relogio.nsecsElapsed() / 1e9,
          QString());
    // The first pass finds the changed classifications; the second runs over companies already
    // updated and shows the cost of finding nothing to do.
    for (int vez = 1; vez <= 2; ++vez) {
        // The history table keeps the rows of the first pass, so each pass reports the difference
        // between its counts after and before.
        const qint64 antes = Contar(con, QStringLiteral("select count(*) from PLANOESPECPLANOANTERIOR"));
        int erros = 0;
        const double total = Propagar(erros);
        const qint64 historico = Contar(con, QStringLiteral("select count(*) from PLANOESPECPLANOANTERIOR")) - antes;
        Linha(motor, QStringLiteral("%1ª atualização, total").arg(vez), total,
              erros ? QStringLiteral("%1 empresas com erro  ERRO!").arg(erros) : QString());
        // An average: 300 s over 200 companies is 1.5 s and meets the goal of 2 s, while 500 s is
        // 2.5 s and gets the mark. The goal is applied from 3,000 accounts up, so the small plan
        // is shown for comparison.
        Linha(motor, QStringLiteral("  por empresa (%1 contas)").arg(nContas), total / empresas,
              QStringLiteral("%1 linhas de histórico por empresa").arg(double(historico) / empresas, 0, 'f', 0),
              nContas >= 3000 ? meta : 0);
    }
    banco.Fechar();
}

// The writer alone: 20,000 changed accounts of 100 companies, no balance engine registered.
void MedirGerador(const char* motor)
{
    BenchComum::Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    TVornGerarPlanoEspecPlanoAnterior gerador;
    for (int e = 1; e <= 100; ++e)
        for (int c = 1; c <= 200; ++c) {
            // The records are built in memory before the clock starts, so the time below is that
            // of the writer and not of preparing its input.
            TRecContaCtb r;
            r.CodigoEmpresa = e;
            r.ContaCtb = c;
            r.ClassifConta = QStringLiteral("1.1.%1").arg(c);
            r.DescrContaAnterior = QStringLiteral("Conta %1").arg(c);
            // Company and account together make each key distinct, for example "3;1;57", so the
            // 100 x 200 loop supplies 20,000 separate entries.
            gerador.FLstDadosConta.insert(QStringLiteral("%1;1;%2").arg(e).arg(c), r);
        }
    QElapsedTimer relogio;
    relogio.start();
    gerador.Executar();
    const double s = relogio.nsecsElapsed() / 1e9;
    // One history row is expected per record; any other total puts an error mark on the line,
    // since a time for fewer rows would say nothing about the goal.
    const qint64 linhas = Contar(con, QStringLiteral("select count(*) from PLANOESPECPLANOANTERIOR"));
    Linha(motor, QStringLiteral("gravador do histórico, 20.000 contas"), s,
          QStringLiteral("%1 linhas%2").arg(linhas).arg(linhas == 20000 ? QString() : QStringLiteral("  ERRO!")),
          QByteArray(motor) == "sqlite" ? 1.0 : 0);
    banco.Fechar();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 200);
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchPropagacao.pg", [&](const char* motor) {
        // Must come before the measurements, because each of them opens its own database and the
        // engine is chosen through this variable.
        qputenv("VORN_TEST_ENGINE", motor);
        // The two sizes differ by about ten times, so their times per company show whether the
        // cost grows in step with the plan.
        MedirPropagacao(motor, 303, a.quantos);
        MedirPropagacao(motor, 3036, a.quantos);
        MedirGerador(motor);
    });
}
