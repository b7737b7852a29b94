// The balance sheet over the generated company of the balance benchmarks (3,036 accounts, 5
// branches, N entries over 2026): time and peak memory of the balance sheet on 31/12/2026 in the
// standard and the two-column layout, on SQLite and on PostgreSQL (when VORN_TEST_PG is set),
// beside `ledger bal` over groups 1 and 2 of the same entries exported as a journal; every
// account's balance and the totals of groups 1 and 2 checked against ledger's and against a direct
// SQL sum over LCTOCTB, to the cent.
// Usage: VornBenchBalanco [entries] [--somente-pg] [--sem-ledger] [--banco-salvo PREFIXO]   (default 1,000,000)
// --banco-salvo reuses the company a balance benchmark kept under the same prefix.
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/queries/VornDPConsultaBalancoPatrimonial_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using Conta = BenchComum::ContaBench;
using BenchComum::Lancamento;

// Classification -> balance as the balance sheet shows it (group 1 debit, group 2 credit nature).
using Saldos = std::map<QString, Decimal>;

struct Medida
{
    double segundos = 0;
    Saldos saldos;
};

// One run of the balance sheet in a layout: its time, peak memory and balances.
struct Execucao
{
    double segundos = 0;
    double pico = 0;
    int linhas = 0;
    Saldos saldos;
};

Execucao Balanco(const char* modelo)
{
    std::unique_ptr<TVornDPConsultaBalancoPatrimonial> dp(
        Nutilform::CriarDMNovo<TVornDPConsultaBalancoPatrimonial>(QStringLiteral("TVornDPConsultaBalancoPatrimonial")));
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, std::pair{"pDataBase", "31/12/2026"},
                                       std::pair{"pModelo", modelo}, std::pair{"pImpSaldoZero", "1"}})
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(valor));
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    ExecutarProcesso(*dp, false);
    Execucao e;
    e.segundos = relogio.nsecsElapsed() / 1e9;
    e.pico = BenchComum::MemoriaMiB("VmHWM:");
    TnClientDataSet& ds = *dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstCds"))->Find(QStringLiteral("1"));
    const QStringList lados = QByteArray(modelo) == "1" ? QStringList{QStringLiteral("Ativo"), QStringLiteral("Passivo")}
                                                         : QStringList{QString()};
    for (ds.First(); !ds.Eof(); ds.Next())
        for (const QString& lado : lados)
            if (const QString cl = ds.FieldByName(lado + QStringLiteral("ClassifConta"))->AsString(); !cl.isEmpty())
                e.saldos[cl] = ds.FieldByName(lado + QStringLiteral("SaldoAtual"))->AsDecimal();
    e.linhas = ds.RecordCount();
    return e;
}

// Both layouts run in turn `vezes` times (the machine is shared: alternating gives both the same
// load, and the least disturbed run of each is the one that tells).
std::pair<Medida, Medida> Balancos(const char* motor, int vezes = 5)
{
    std::pair<Medida, Medida> r;
    Execucao ultima[2];
    double pico[2] = {0, 0};
    for (int vez = 0; vez < vezes; ++vez)
        for (int modelo = 0; modelo < 2; ++modelo) {
            Execucao e = Balanco(modelo ? "1" : "0");
            Medida& m = modelo ? r.second : r.first;
            if (vez == 0 || e.segundos < m.segundos)
                m.segundos = e.segundos;
            pico[modelo] = std::max(pico[modelo], e.pico);
            ultima[modelo] = std::move(e);
        }
    for (int modelo = 0; modelo < 2; ++modelo) {
        Medida& m = modelo ? r.second : r.first;
        m.saldos = ultima[modelo].saldos;
        std::printf("%-7s balanço modelo %d %28d linhas %8.3f s  pico %8.1f MiB  (melhor de %d)\n", motor, modelo,
                    ultima[modelo].linhas, m.segundos, pico[modelo], vezes);
    }
    std::fflush(stdout);
    return r;
}

// The balance engine alone with the balance sheet's parameters: what the sheet adds on top of it.
void Motor(const char* motor)
{
    auto* dp = Nutilform::CriarDM<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"), nullptr, QStringLiteral("Bench"));
    dp->LimparParamsINI();
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, std::pair{"pDataInicial", "01/01/0001"},
                                       std::pair{"pDataFinal", "31/12/2026"}, std::pair{"pValidarPeriodoIFRS", "0"}})
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(valor));
    QElapsedTimer relogio;
    relogio.start();
    dp->Executar();
    std::printf("%-7s motor de saldos sozinho %27d linhas %8.3f s\n", motor, dp->nClientDataSet->RecordCount(),
                relogio.nsecsElapsed() / 1e9);
    Nutilform::DestruirDM(QStringLiteral("TVornDPGerarSaldoCtbIndividual"), QStringLiteral("Bench"));
}

// Each analytic account's debits minus credits straight from LCTOCTB, signed as the sheet shows it.
Saldos Direto(TnDMConexao& con)
{
    Saldos r;
    auto cur = con.ExecuteQuery(QStringLiteral(
        "SELECT P.CLASSIFCONTA, sum(L.VALORLCTOCTB) FROM LCTOCTB L JOIN PLANOESPEC P ON P.CODIGOEMPRESA = L.CODIGOEMPRESA "
        "AND P.CONTACTB = L.CONTACTBDEB WHERE L.DATALCTOCTB <= :d GROUP BY P.CLASSIFCONTA "
        "UNION ALL SELECT P.CLASSIFCONTA, -sum(L.VALORLCTOCTB) FROM LCTOCTB L JOIN PLANOESPEC P ON P.CODIGOEMPRESA = L.CODIGOEMPRESA "
        "AND P.CONTACTB = L.CONTACTBCRED WHERE L.DATALCTOCTB <= :d GROUP BY P.CLASSIFCONTA"),
        {{QStringLiteral("d"), QDate(2026, 12, 31)}});
    while (cur->Next()) {
        const QString cl = cur->Value(0).toString().trimmed();
        if (cl.startsWith(u'1') || cl.startsWith(u'2'))
            r[cl] += Decimal::FromVariant(cur->Value(1));
    }
    for (auto& [cl, v] : r)
        if (cl.startsWith(u'2'))
            v = -v;
    return r;
}

// `ledger -f jornal bal --flat --no-total ^1 ^2`: its time and each account's balance, signed as
// the sheet shows it (empty when ledger is not installed).
Medida Ledger(const QString& jornal)
{
    Medida m;
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (exe.isEmpty()) {
        std::printf("ledger  não instalado: comparação omitida (scripts/bootstrap deve instalar o pacote Debian \"ledger\")\n");
        return m;
    }
    BenchComum::ZerarPico();
    QProcess p;
    QElapsedTimer relogio;
    relogio.start();
    p.start(exe, {QStringLiteral("-f"), jornal, QStringLiteral("bal"), QStringLiteral("--flat"), QStringLiteral("--no-total"),
                  QStringLiteral("^1"), QStringLiteral("^2")});
    p.waitForFinished(-1);
    m.segundos = relogio.nsecsElapsed() / 1e9;
    for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList partes = linha.simplified().split(u' ');
        if (partes.size() < 2)
            continue;
        const QString cl = QString(partes.last()).replace(u':', u'.');
        Decimal v = Decimal::FromText(QString(partes.first()).remove(u','));
        m.saldos[cl] = cl.startsWith(u'2') ? -v : v;
    }
    std::printf("ledger  bal ^1 ^2 %33s %8.3f s  (%zu contas)\n", "", m.segundos, m.saldos.size());
    std::fflush(stdout);
    return m;
}

// Differences between the analytic accounts of the sheet and another source (nonzero ones only,
// as ledger lists them); prints up to five.
int Conferir(const char* nome, const Saldos& balanco, const Saldos& outro)
{
    int diferencas = 0;
    for (const auto& [cl, v] : balanco) {
        if (cl.size() <= 14)
            continue;   // synthetic accounts: compared through the group totals
        const auto it = outro.find(cl);
        const Decimal o = it == outro.end() ? Decimal() : it->second;
        if (o != v && ++diferencas <= 5)
            std::printf("  %s %s: balanço %s, %s %s\n", nome, qPrintable(cl), qPrintable(v.ToString(2)), nome,
                        qPrintable(o.ToString(2)));
    }
    return diferencas;
}

Decimal Grupo(const Saldos& s, const QString& grupo)
{
    Decimal t;
    for (const auto& [cl, v] : s)
        if (cl.size() > 14 && cl.startsWith(grupo))
            t += v;
    return t;
}

void Medir(const char* motor, const std::vector<Conta>& plano, const std::vector<Conta>& analiticas,
           const std::vector<Lancamento>& lctos, const QString& jornal, const QString& prefixo)
{
    BenchComum::BancoMedido banco(motor, prefixo, qint64(lctos.size()));
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, lctos);
    Motor(motor);
    const auto [padrao, duas] = Balancos(motor);
    std::printf("  modelo 1 / modelo 0: %.2f (meta: até 1,10)\n", padrao.segundos > 0 ? duas.segundos / padrao.segundos : 0);
    const Saldos direto = Direto(con);
    int diferencas = Conferir("SQL", padrao.saldos, direto) + (duas.saldos == padrao.saldos ? 0 : 1);
    for (const char* g : {"1", "2"}) {
        const QString grupo = QString::fromLatin1(g);
        const Decimal linha = padrao.saldos.count(grupo) ? padrao.saldos.at(grupo) : Decimal();
        std::printf("  grupo %s: balanço %s  SQL %s\n", g, qPrintable(linha.ToString(2)), qPrintable(Grupo(direto, grupo).ToString(2)));
        diferencas += linha == Grupo(direto, grupo) ? 0 : 1;
    }
    if (!jornal.isEmpty()) {
        const Medida ledger = Ledger(jornal);
        if (!ledger.saldos.empty()) {
            diferencas += Conferir("ledger", padrao.saldos, ledger.saldos);
            for (const char* g : {"1", "2"}) {
                const Decimal l = Grupo(ledger.saldos, QString::fromLatin1(g));
                std::printf("  grupo %s: ledger %s\n", g, qPrintable(l.ToString(2)));
                diferencas += padrao.saldos.count(QString::fromLatin1(g)) && padrao.saldos.at(QString::fromLatin1(g)) == l ? 0 : 1;
            }
            std::printf("  balanço %.0fx mais rápido que ledger bal (meta: 100x)\n",
                        padrao.segundos > 0 ? ledger.segundos / padrao.segundos : 0);
        }
    }
    std::printf("  saldos e totais %s\n", diferencas == 0 ? "iguais" : "DIFERENTES!");
    std::fflush(stdout);
    if (diferencas != 0)
        throw std::runtime_error("saldos do balanço diferentes das outras fontes");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000, {QStringLiteral("--sem-ledger")});
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPGerarSaldoCtbIndividual")))
        Nutilform::nRegisterClass<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                  Nutilform::TnTipoClasse::Processo);
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaBalancoPatrimonial")))
        Nutilform::nRegisterClass(TVornDPConsultaBalancoPatrimonial::InfoClasse());
    const std::vector<Conta> plano = BenchComum::PlanoBench();
    const std::vector<Conta> analiticas = BenchComum::Analiticas(plano);
    const std::vector<Lancamento> lctos = BenchComum::GerarLancamentos(a.quantos, int(analiticas.size()));
    const QString jornal = a.Tem("--sem-ledger") ? QString() : BenchComum::ExportarJornal(analiticas, lctos, QStringLiteral("vorn-bench-balanco.journal"));
    const int status = BenchComum::PorMotor(a.somentePg, "bench.VornBenchBalanco.pg", [&](const char* motor) {
        Medir(motor, plano, analiticas, lctos, jornal, a.prefixo);
    });
    if (!jornal.isEmpty())
        QFile::remove(jornal);
    return status;
}
