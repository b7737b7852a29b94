// The ledger by account over the generated company of bench/saldo (3,036 accounts, 5 branches,
// N entries over 2026, two sides each): the ledger of every account for the year, its time beside
// the time of its entry query alone, and its peak memory less the fetched entry set, at N and at
// N / 4 entries, on SQLite and on PostgreSQL (when VORN_TEST_PG is set). The rows beyond 399,999
// go to the export files. Each measurement runs in a child process of its own.
// Goals: the ledger within 2x its entry query; peak less the fetched set at N within 10 % of the
// same at N / 4 (the result is capped at 400,000 rows in memory, whatever the period).
// Usage: VornBenchRazao [entries] [--somente-pg] [--banco-salvo PREFIXO]   (default 1,000,000)
// --banco-salvo keeps both generated companies (PREFIXO and PREFIXO_q for N / 4).
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "entry/ledger/VornDPConsultaContaCtb_U.h"

#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>
#include <malloc.h>

namespace {

using BenchComum::MemoriaMiB;

struct Medida
{
    double consulta = 0, razao = 0, conjunto = 0, pico = 0;
};

void Parametros(TVornDPConsultaContaCtb& dp)
{
    dp.LimparParamsINI();
    dp.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    dp.npqPowerParam.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
    dp.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
}

int Filho(const char* motor, int quantos, const QString& prefixo)
{
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    BenchComum::BancoMedido banco(motor, prefixo, quantos);
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, BenchComum::GerarLancamentos(quantos, int(analiticas.size())));
    // the group natures the ledger signs its balances by
    auto cfg = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM CFGPLANOESPEC WHERE CODIGOEMPRESA = 1"));
    if (cfg->Next() && cfg->Value(0).toInt() == 0)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, "
                                         "NATURGRUPO4) VALUES (1, 1, -1, -1, 1)"));
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaContaCtb")))
        Nutilform::nRegisterClass(TVornDPConsultaContaCtb::InfoClasse());
    std::unique_ptr<TVornDPConsultaContaCtb> dp(
        Nutilform::CriarDMNovo<TVornDPConsultaContaCtb>(QStringLiteral("TVornDPConsultaContaCtb")));
    Parametros(*dp);
    dp->ValidarDado();

    // the entry query alone, read and indexed as the run does
    Medida m;
    int lados = 0;
    {
        QVariantMap params;
        const QString sql = dp->SqlConsultaLancamentos(params);
        malloc_trim(0);
        const double antes = MemoriaMiB("VmRSS:");
        QElapsedTimer relogio;
        relogio.start();
        Nutildb::TnResultadoSQL ds(Nutildb::ExecutarSQLFDSQLite(sql, params));
        ds->SetIndexFieldNames(QStringLiteral("CONTA;DATALCTOCTB;ORIGEMORD;CODIGOORIGLCTOCTB;ORIGEM;CHAVELCTOCTB"));
        m.consulta = relogio.nsecsElapsed() / 1e9;
        m.conjunto = MemoriaMiB("VmRSS:") - antes;
        lados = ds->RecordCount();
    }
    malloc_trim(0);

    // the whole ledger
    const double antes = MemoriaMiB("VmRSS:");
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    dp->Executar();
    m.razao = relogio.nsecsElapsed() / 1e9;
    m.pico = MemoriaMiB("VmHWM:") - antes;
    QString pasta, exportados;
    for (const auto& item : dp->ListaMensagem().Itens()) {
        if (item.mensagem.startsWith(QStringLiteral("Arquivos gerados em ")))
            pasta = item.mensagem.mid(20);
        if (item.mensagem.startsWith(QStringLiteral("Número de registros exportados: ")))
            exportados = item.mensagem.mid(32);
    }
    const int arquivos = pasta.isEmpty() ? 0 : int(QDir(pasta).entryList(QDir::Files).size());
    std::printf("%-7s %8d lançamentos: consulta %7.2f s (%d lados, conjunto %.0f MiB); razão %7.2f s (%.2fx a consulta); "
                "pico %.0f MiB, pico - conjunto %.0f MiB; %d arquivos, %s linhas exportadas, %d no resultado\n",
                motor, quantos, m.consulta, lados, m.conjunto, m.razao, m.consulta > 0 ? m.razao / m.consulta : 0, m.pico,
                m.pico - m.conjunto, arquivos, exportados.isEmpty() ? "0" : qPrintable(exportados),
                dp->nClientDataSet->RecordCount());
    std::printf("RESULTADO %f %f %f %f\n", m.consulta, m.razao, m.conjunto, m.pico);
    std::fflush(stdout);
    if (!pasta.isEmpty())
        QDir(pasta).removeRecursively();
    return 0;
}

bool Resultado(const QString& saida, Medida& m)
{
    for (const QString& linha : saida.split(u'\n')) {
        if (!linha.startsWith(QStringLiteral("RESULTADO "))) {
            if (!linha.isEmpty())
                std::printf("%s\n", qPrintable(linha));
            continue;
        }
        const QStringList v = linha.split(u' ');
        if (v.size() == 5) {
            m = {v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble()};
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]), argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000);
    int falhas = 0;
    for (const char* motor : BenchComum::Motores(a.somentePg, "bench.VornBenchRazao.pg")) {
        Medida quarto, cheio;
        const int n4 = std::max(1, a.quantos / 4);
        QString saida;
        const bool ok4 = BenchComum::Filho(QString::fromLatin1(motor), {QString::number(n4), a.prefixo.isEmpty() ? QString() : a.prefixo + QStringLiteral("_q")},
                                           &saida) == 0 && Resultado(saida, quarto);
        const bool ok = BenchComum::Filho(QString::fromLatin1(motor), {QString::number(a.quantos), a.prefixo}, &saida) == 0
            && Resultado(saida, cheio);
        if (!ok4 || !ok) {
            ++falhas;
            continue;
        }
        const double base = quarto.pico - quarto.conjunto, maior = cheio.pico - cheio.conjunto;
        std::printf("%-7s meta de tempo (razão <= 2x consulta): %s (%.2fx)\n", motor,
                    cheio.razao <= 2 * cheio.consulta ? "cumprida" : "NÃO cumprida", cheio.razao / std::max(cheio.consulta, 1e-9));
        std::printf("%-7s meta de memória (pico - conjunto a %d dentro de 10 %% do de %d): %s (%.0f MiB e %.0f MiB)\n", motor,
                    a.quantos, n4, maior <= base * 1.10 ? "cumprida" : "NÃO cumprida", maior, base);
        std::fflush(stdout);
    }
    return falhas == 0 ? 0 : 1;
}
