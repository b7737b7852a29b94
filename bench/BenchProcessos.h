// Whole processes beside the benchmarks' engines: a program from start to exit (wall time, peak
// memory); the year's trial balance, the balance sheet on 31/12/2026 and the ledger of the busiest
// account run by vorn-cli and read back from their CSV, each checked against SQL sums over LCTOCTB
// to the cent; and `ledger` over the same entries, the time of each compared with it (goal: 100
// times). ledger holds its whole journal in memory (about 2.2 GiB a million entries): the journal
// goes in parts of at most kLancamentosPorJornal entries, each read by a process of its own, and
// their times and balances are added up.
#pragma once

#include "app/cli/tests/CliTeste.h"
#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace BenchComum {

struct Medida { double segundos = -1; double picoMiB = 0; int status = -1; };

// A whole process from start to exit, its output to `saida`: wall time and peak memory.
inline Medida Processo(const QString& programa, const QStringList& args, const QString& saida)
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

// The median run by time (a failed run's status shows).
inline Medida Mediana(std::vector<Medida> m)
{
    std::sort(m.begin(), m.end(), [](const Medida& a, const Medida& b) { return a.segundos < b.segundos; });
    Medida r = m[m.size() / 2];
    for (const Medida& e : m)
        if (e.status != 0)
            r.status = e.status;
    return r;
}

// The rows of a vorn-cli CSV output file in the section `secao` ("" for the result itself).
inline std::vector<CliTeste::LinhaCsv> LerCsv(const QString& arquivo, const QString& secao)
{
    QFile f(arquivo);
    std::vector<CliTeste::LinhaCsv> linhas;
    if (!f.open(QIODevice::ReadOnly))
        return linhas;
    for (CliTeste::LinhaCsv& l : CliTeste::LerCsv(QString::fromUtf8(f.readAll())))
        if (l.secao == secao)
            linhas.push_back(std::move(l));
    return linhas;
}

// Debits minus credits of each analytic account from 01/01/2026 to `fim`, straight from LCTOCTB
// (entry types of the corporate balance).
inline std::map<QString, Decimal> SaldosSQL(TnDMConexao& con, const QDate& fim = QDate(2026, 12, 31))
{
    std::map<QString, Decimal> contas;
    auto cur = con.ExecuteQuery(QStringLiteral(
        "SELECT P.CLASSIFCONTA, sum(L.VALORLCTOCTB), 1 FROM LCTOCTB L JOIN PLANOESPEC P ON P.CODIGOEMPRESA = L.CODIGOEMPRESA "
        "AND P.CONTACTB = L.CONTACTBDEB WHERE L.CODIGOEMPRESA = 1 AND L.TIPOLANCAMENTO IN ('LN', 'LS') "
        "AND L.DATALCTOCTB BETWEEN :i AND :f GROUP BY P.CLASSIFCONTA "
        "UNION ALL SELECT P.CLASSIFCONTA, sum(L.VALORLCTOCTB), -1 FROM LCTOCTB L JOIN PLANOESPEC P ON P.CODIGOEMPRESA = L.CODIGOEMPRESA "
        "AND P.CONTACTB = L.CONTACTBCRED WHERE L.CODIGOEMPRESA = 1 AND L.TIPOLANCAMENTO IN ('LN', 'LS') "
        "AND L.DATALCTOCTB BETWEEN :i AND :f GROUP BY P.CLASSIFCONTA"),
        {{"i", QDate(2026, 1, 1)}, {"f", fim}});
    while (cur->Next())
        contas[cur->Value(0).toString().trimmed()] += Decimal::FromVariant(cur->Value(1)) * Decimal(cur->Value(2).toInt());
    return contas;
}

// Entries a journal part holds at most.
constexpr qint64 kLancamentosPorJornal = 1000000;

// The year's entries (types of the corporate balance) as ledger journals in the temporary folder,
// by date and key, classifications as account names ("1:1:01:001:0001"), in parts of at most
// kLancamentosPorJornal entries; empty when one cannot be written.
inline QStringList ExportarJornais(TnDMConexao& con, const QString& nome)
{
    QStringList arquivos;
    QFile f;
    QTextStream s;
    qint64 n = 0;
    auto cur = con.ExecuteQuery(QStringLiteral(
        "SELECT L.DATALCTOCTB, L.CHAVELCTOCTB, D.CLASSIFCONTA, C.CLASSIFCONTA, L.VALORLCTOCTB FROM LCTOCTB L "
        "JOIN PLANOESPEC D ON D.CODIGOEMPRESA = L.CODIGOEMPRESA AND D.CONTACTB = L.CONTACTBDEB "
        "JOIN PLANOESPEC C ON C.CODIGOEMPRESA = L.CODIGOEMPRESA AND C.CONTACTB = L.CONTACTBCRED "
        "WHERE L.CODIGOEMPRESA = 1 AND L.TIPOLANCAMENTO IN ('LN', 'LS') AND L.DATALCTOCTB BETWEEN :i AND :f "
        "ORDER BY L.DATALCTOCTB, L.CHAVELCTOCTB"),
        {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
    while (cur->Next()) {
        if (n++ % kLancamentosPorJornal == 0) {
            s.flush();
            f.close();
            arquivos << QDir::temp().filePath(QStringLiteral("%1-%2.journal").arg(nome).arg(arquivos.size() + 1));
            f.setFileName(arquivos.last());
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                for (const QString& a : arquivos)
                    QFile::remove(a);
                return {};
            }
            s.setDevice(&f);
        }
        s << cur->Value(0).toDate().toString(Qt::ISODate) << " L" << cur->Value(1).toLongLong() << "\n    "
          << cur->Value(2).toString().replace(u'.', u':') << "    " << Decimal::FromVariant(cur->Value(4)).ToString(2)
          << "\n    " << cur->Value(3).toString().replace(u'.', u':') << "\n";
    }
    s.flush();
    return arquivos;
}

// `ledger -f parte args` over each part in turn: the times added up, the largest peak, the outputs
// one after the other in `saida` (a failed part's status shows).
inline Medida LedgerEmPartes(const QString& ledger, const QStringList& jornais, const QStringList& args, QString& saida)
{
    Medida total{0, 0, 0};
    saida.clear();
    const QString arquivo = QDir::temp().filePath(QStringLiteral("vorn-bench-ledger.txt"));
    for (const QString& jornal : jornais) {
        const Medida m = Processo(ledger, QStringList{QStringLiteral("-f"), jornal} + args, arquivo);
        total.segundos += m.segundos;
        total.picoMiB = std::max(total.picoMiB, m.picoMiB);
        if (m.status != 0)
            total.status = m.status;
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            saida += QString::fromUtf8(f.readAll());
    }
    QFile::remove(arquivo);
    return total;
}

// The balances of `ledger bal --flat --no-total` outputs (one per part): account ("1.1.01.001.0001") -> sum.
inline std::map<QString, Decimal> SaldosLedger(const QString& saida)
{
    std::map<QString, Decimal> r;
    for (const QString& linha : saida.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList partes = linha.simplified().split(u' ');
        if (partes.size() >= 2)
            r[QString(partes.last()).replace(u':', u'.')] += Decimal::FromText(QString(partes.first()).remove(u','));
    }
    return r;
}

// Accounts whose balances differ between two sources (zero balances count as absent); prints up to three.
inline int ContasDiferentes(const std::map<QString, Decimal>& a, const std::map<QString, Decimal>& b)
{
    std::map<QString, std::pair<Decimal, Decimal>> todos;
    for (const auto& [k, v] : a)
        todos[k].first = v;
    for (const auto& [k, v] : b)
        todos[k].second = v;
    int n = 0;
    for (const auto& [k, v] : todos)
        if (v.first != v.second && ++n <= 3)
            std::printf("    %s: %s x %s\n", qPrintable(k), qPrintable(v.first.ToString(2)), qPrintable(v.second.ToString(2)));
    return n;
}

// How vorn-cli is called on the benchmark's database.
struct LinhaCli
{
    QString programa;
    QStringList inicio;   // connection and plug-in folder, before the command
};

// vorn-cli on `con`'s database, set up for it (`init`, a first administrator from the environment).
inline LinhaCli PrepararCli(TnDMConexao& con, const QString& programa, const QString& plugins)
{
    LinhaCli cli{programa, (con.PegarTipoCon() == TipoConexao::PostgreSQL ? QStringList{"--pg", con.Config().ConnInfo()}
                                                                          : QStringList{"--db", con.Config().arquivo})
                               + QStringList{"--plugins", plugins}};
    qputenv("VORN_ADMIN_PASSWORD", "bench-processos");
    Processo(cli.programa, cli.inicio + QStringList{"init"}, QStringLiteral("/dev/null"));
    return cli;
}

// The three statements as whole processes (vorn-cli, median of 5 after a warm run) on the
// company of the balance benchmarks, each checked against SQL sums over LCTOCTB; with `jornais`,
// ledger's `bal`, `bal ^1 ^2` and `reg` of the account beside them (one run each).
struct Conferencia
{
    int diferencas = 0;   // results unlike the SQL sums or ledger's, failed runs
    int metas = 0, abaixo = 0;   // ratios to ledger taken, and those under 100x
};

inline Conferencia MedirProcessosInteiros(const char* motor, TnDMConexao& con, const LinhaCli& cli, const QStringList& jornais)
{
    const QString saida = QDir::temp().filePath(QStringLiteral("vorn-bench-processo.csv"));
    const auto medir = [&](const QStringList& comando) {
        const QStringList args = cli.inicio + comando;
        Processo(cli.programa, args, saida);
        std::vector<Medida> m;
        for (int i = 0; i < 5; ++i)
            m.push_back(Processo(cli.programa, args, saida));
        return Mediana(m);
    };
    const QString ledger = jornais.isEmpty() ? QString() : QStandardPaths::findExecutable(QStringLiteral("ledger"));
    Conferencia r;
    const auto comparar = [&](const char* nome, const Medida& vorn, const QStringList& args, QString& texto) {
        const Medida l = LedgerEmPartes(ledger, jornais, args, texto);
        const double vezes = vorn.segundos > 0 ? l.segundos / vorn.segundos : 0;
        std::printf("ledger  %-40s %8.3f s  pico %7.1f MiB  (%lld parte(s); vorn-cli %.0fx mais rápido, meta >= 100x: %s)\n",
                    nome, l.segundos, l.picoMiB, qint64(jornais.size()), vezes, vezes >= 100 ? "OK" : "ABAIXO DA META");
        std::fflush(stdout);
        ++r.metas;
        r.abaixo += vezes >= 100 ? 0 : 1;
        r.diferencas += l.status == 0 ? 0 : 1;
    };
    using Saldos = std::map<QString, Decimal>;
    // the group natures the ledger signs its balances by
    auto cfg = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM CFGPLANOESPEC WHERE CODIGOEMPRESA = 1"));
    if (cfg->Next() && cfg->Value(0).toInt() == 0)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, "
                                         "NATURGRUPO4) VALUES (1, 1, -1, -1, 1)"));
    const Saldos sql = SaldosSQL(con);

    // the year's trial balance: each analytic account's debits minus credits
    {
        const Medida m = medir({"run", "TVornDPConsultaBalanceteMovimento", "pCodigoEmpresa=1", "pDataInicial=01/01/2026",
                                "pDataFinal=31/12/2026", "pRelacionarEstab=0", "--object", "LstCds", "--format", "csv"});
        Saldos contas;
        for (const CliTeste::LinhaCsv& l : LerCsv(saida, QStringLiteral("LstCds[1]")))
            if (l.celulas.value(QStringLiteral("TipoConta")) == QLatin1String("A"))
                contas[l.celulas.value(QStringLiteral("ClassifConta")).trimmed()] +=
                    Decimal::FromText(l.celulas.value(QStringLiteral("DEBITO"))) - Decimal::FromText(l.celulas.value(QStringLiteral("CREDITO")));
        const int dif = ContasDiferentes(contas, sql);
        std::printf("%-7s %-40s %8.3f s  pico %7.1f MiB  (saída %d; %zu contas analíticas, %d diferentes do SQL)\n", motor,
                    "vorn-cli balancete do ano (mediana de 5)", m.segundos, m.picoMiB, m.status, contas.size(), dif);
        std::fflush(stdout);
        r.diferencas += (m.status != 0 || dif != 0 || contas.empty()) ? 1 : 0;
        QString texto;
        if (!ledger.isEmpty()) {
            comparar("bal (processo inteiro)", m, {"bal", "--flat", "--no-total"}, texto);
            const int difLedger = ContasDiferentes(contas, SaldosLedger(texto));
            std::printf("  ledger bal: %d contas diferentes do balancete\n", difLedger);
            r.diferencas += difLedger != 0 ? 1 : 0;
        }
    }

    // the balance sheet on 31/12/2026: the balances of groups 1 and 2, group 2 of credit nature
    {
        const Medida m = medir({"run", "TVornDPConsultaBalancoPatrimonial", "pCodigoEmpresa=1", "pDataBase=31/12/2026",
                                "pModelo=0", "pImpSaldoZero=1", "--object", "LstCds", "--format", "csv"});
        Saldos balanco, esperado;
        for (const CliTeste::LinhaCsv& l : LerCsv(saida, QStringLiteral("LstCds[1]")))
            if (const QString cl = l.celulas.value(QStringLiteral("ClassifConta")).trimmed(); cl.size() > 14)
                balanco[cl] = Decimal::FromText(l.celulas.value(QStringLiteral("SaldoAtual")));
        for (const auto& [c, v] : sql)
            if (c.startsWith(u'1') || c.startsWith(u'2'))
                esperado[c] = c.startsWith(u'2') ? Decimal() - v : v;
        const int dif = ContasDiferentes(balanco, esperado);
        std::printf("%-7s %-40s %8.3f s  pico %7.1f MiB  (saída %d; %zu contas analíticas, %d diferentes do SQL)\n", motor,
                    "vorn-cli balanço em 31/12 (mediana de 5)", m.segundos, m.picoMiB, m.status, balanco.size(), dif);
        std::fflush(stdout);
        r.diferencas += (m.status != 0 || dif != 0 || balanco.empty()) ? 1 : 0;
        QString texto;
        if (!ledger.isEmpty()) {
            comparar("bal ^1 ^2 (processo inteiro)", m, {"bal", "--flat", "--no-total", "^1", "^2"}, texto);
            Saldos doLedger = SaldosLedger(texto);
            for (auto& [c, v] : doLedger)
                if (c.startsWith(u'2'))
                    v = Decimal() - v;
            const int difLedger = ContasDiferentes(balanco, doLedger);
            std::printf("  ledger bal ^1 ^2: %d contas diferentes do balanço\n", difLedger);
            r.diferencas += difLedger != 0 ? 1 : 0;
        }
    }

    // the ledger of the account with the most entries: its entries and their sums
    {
        qint64 conta = 0, lados = 0;
        QString classif;
        Decimal debitos, creditos;
        auto cur = con.ExecuteQuery(QStringLiteral(
            "SELECT X.CONTA, P.CLASSIFCONTA, X.N FROM (SELECT CONTA, COUNT(*) AS N FROM (SELECT CONTACTBDEB AS CONTA FROM LCTOCTB "
            "WHERE CODIGOEMPRESA = 1 UNION ALL SELECT CONTACTBCRED FROM LCTOCTB WHERE CODIGOEMPRESA = 1) Y GROUP BY CONTA) X "
            "JOIN PLANOESPEC P ON P.CODIGOEMPRESA = 1 AND P.CONTACTB = X.CONTA ORDER BY X.N DESC, X.CONTA LIMIT 1"));
        if (cur->Next()) {
            conta = cur->Value(0).toLongLong();
            classif = cur->Value(1).toString().trimmed();
            lados = cur->Value(2).toLongLong();
        }
        auto somas = con.ExecuteQuery(QStringLiteral(
            "SELECT (SELECT sum(VALORLCTOCTB) FROM LCTOCTB WHERE CODIGOEMPRESA = 1 AND CONTACTBDEB = :c), "
            "(SELECT sum(VALORLCTOCTB) FROM LCTOCTB WHERE CODIGOEMPRESA = 1 AND CONTACTBCRED = :c)"), {{"c", conta}});
        if (somas->Next()) {
            debitos = Decimal::FromVariant(somas->Value(0));
            creditos = Decimal::FromVariant(somas->Value(1));
        }
        const Medida m = medir({"run", "TVornDPConsultaContaCtb", "pCodigoEmpresa=1", "pDataInicial=01/01/2026",
                                "pDataFinal=31/12/2026", QStringLiteral("pContaCtb=%1").arg(conta), "--format", "csv"});
        qint64 linhas = 0;
        Decimal d, c;
        for (const CliTeste::LinhaCsv& l : LerCsv(saida, QString()))
            if (!l.celulas.value(QStringLiteral("CHAVELCTOCTB")).isEmpty()) {
                ++linhas;
                d += Decimal::FromText(l.celulas.value(QStringLiteral("VALORLCTODEB")));
                c += Decimal::FromText(l.celulas.value(QStringLiteral("VALORLCTOCRED")));
            }
        const bool iguais = linhas == lados && d == debitos && c == creditos;
        std::printf("%-7s %-40s %8.3f s  pico %7.1f MiB  (saída %d; conta %s: %lld lançamentos, débitos %s, créditos %s: %s)\n",
                    motor, "vorn-cli razão da conta (mediana de 5)", m.segundos, m.picoMiB, m.status, qPrintable(classif), linhas,
                    qPrintable(d.ToString(2)), qPrintable(c.ToString(2)), iguais ? "iguais ao SQL" : "DIFERENTES do SQL!");
        std::fflush(stdout);
        r.diferencas += (m.status != 0 || !iguais) ? 1 : 0;
        QString texto;
        if (!ledger.isEmpty()) {
            const QString nome = QStringLiteral("^") + QString(classif).replace(u'.', u':') + QStringLiteral("$");
            comparar("reg da conta (processo inteiro)", m, {"reg", "--format", "%(quantity(amount))\\n", nome}, texto);
            qint64 postagens = 0;
            Decimal soma;
            for (const QString& linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
                ++postagens;
                soma += Decimal::FromText(QString(linha).remove(u','));
            }
            const bool iguaisLedger = postagens == lados && soma == debitos - creditos;
            std::printf("  ledger reg: %lld lançamentos, saldo %s: %s\n", postagens, qPrintable(soma.ToString(2)),
                        iguaisLedger ? "iguais ao razão" : "DIFERENTES do razão!");
            r.diferencas += iguaisLedger ? 0 : 1;
        }
    }
    QFile::remove(saida);
    std::printf("  processos inteiros: resultados %s; metas de 100x o ledger: %d de %d cumpridas\n",
                r.diferencas == 0 ? "iguais" : "DIFERENTES!", r.metas - r.abaixo, r.metas);
    std::fflush(stdout);
    return r;
}

} // namespace BenchComum
