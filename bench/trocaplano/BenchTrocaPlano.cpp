// The chart swap's relation grid over a generated company (the chart of bench/saldo, 3,036
// accounts, and unused analytic accounts up to 5,000; N entries over 2026, two sides each): the
// time until the grid is filled, the distinct queries it ran and the memory of the distinct sets,
// on SQLite and on PostgreSQL (when VORN_TEST_PG is set). Each engine runs in a child process.
// Goals: one distinct query per account column of the inventory (about 75) and none per account;
// the distinct sets under 50 MB.
// Usage: VornBenchTrocaPlano [entries] [--somente-pg] [--banco-salvo PREFIXO]   (default 2,000,000)
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMemoria.h"
#include "bench/BenchMotores.h"

#include "core/plan/VornDPTrocaPlano_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kContas = 5000;

// Unused analytic accounts under the chart's last group, up to kContas accounts.
void CompletarPlano(TnDMConexao& con)
{
    auto c = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*), MAX(CONTACTB) FROM PLANOESPEC WHERE CODIGOEMPRESA = 1"));
    if (!c->Next())
        return;
    const int existentes = c->Value(0).toInt();
    qint64 conta = c->Value(1).toLongLong();
    GuardaTransacao t(con);
    for (int i = existentes; i < kContas; ++i) {
        ++conta;
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "TIPOCONTACALC) VALUES (1, :c, 2, :cl, :d, 1)"),
                          {{"c", conta}, {"cl", QStringLiteral("9.9.99.999.%1").arg(i, 4, 10, QLatin1Char('0'))},
                           {"d", QStringLiteral("SEM USO %1").arg(i)}});
    }
    t.Commit();
}

int Filho(const char* motor, int quantos, const QString& prefixo)
{
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    BenchComum::BancoMedido banco(motor, prefixo, quantos);
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, BenchComum::GerarLancamentos(quantos, int(analiticas.size())));
    CompletarPlano(con);
    QTemporaryDir pasta;
    Nutilarquivo::SetPastaPrograma(pasta.path() + QLatin1Char('/'));
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPTrocaPlano")))
        Nutilform::nRegisterClass<TVornDPTrocaPlano>(QStringLiteral("TVornDPTrocaPlano"), Nutilform::TnTipoClasse::Processo);
    std::unique_ptr<TVornDPTrocaPlano> dp(Nutilform::CriarDMNovo<TVornDPTrocaPlano>(QStringLiteral("TVornDPTrocaPlano")));
    dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    dp->npqPowerParam.Param(QStringLiteral("pCodigoPadrao")).SetValue(QStringLiteral("1"));
    dp->ValidarDado();
    TnInventarioTrocaPlano& inv = dp->Inventario();
    int colunas = 0;
    for (int i = 0; i < inv.Count(); ++i)
        colunas += int(inv.Item(i).Campos.size());
    malloc_trim(0);
    const double antes = BenchComum::MemoriaMiB("VmRSS:");
    QElapsedTimer relogio;
    relogio.start();
    dp->Executar();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const double rss = BenchComum::MemoriaMiB("VmRSS:") - antes;
    const double conjuntos = double(inv.ValoresEmCache()) * double(sizeof(qint64)) / (1024.0 * 1024.0);
    auto contas = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = 1"));
    const int nContas = contas->Next() ? contas->Value(0).toInt() : 0;
    std::printf("%-7s %8d lançamentos, %d contas: grade preenchida em %.2f s (%d linhas); %d consultas distintas para %d "
                "colunas; conjuntos %.3f MiB (%lld contas), memória da carga %.1f MiB\n",
                motor, quantos, nContas, segundos, dp->cdsPlanoEspec().RecordCount(), inv.ConsultasDistintas(), colunas,
                conjuntos, inv.ValoresEmCache(), rss);
    std::printf("%-7s meta (uma consulta por coluna, nenhuma por conta): %s; meta (conjuntos < 50 MB): %s\n", motor,
                inv.ConsultasDistintas() == colunas ? "cumprida" : "NÃO cumprida", conjuntos < 50 ? "cumprida" : "NÃO cumprida");
    std::fflush(stdout);
    return inv.ConsultasDistintas() == colunas && conjuntos < 50 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]), argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 2000000);
    int falhas = 0;
    for (const char* motor : BenchComum::Motores(a.somentePg, "bench.VornBenchTrocaPlano.pg"))
        if (BenchComum::Filho(QString::fromLatin1(motor), {QString::number(a.quantos), a.prefixo}) != 0)
            ++falhas;
    return falhas == 0 ? 0 : 1;
}
