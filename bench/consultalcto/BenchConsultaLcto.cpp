// The journal-entry query over the generated company of bench/saldo (2,880 analytic accounts,
// 5 branches, N entries over 2026): the year's query without filters and with a filter of 2,000
// accounts (split into two statements), each beside the bare SELECT of the same rows and columns
// read through a cursor, on SQLite and on PostgreSQL (when VORN_TEST_PG is set). Each engine runs
// in a child process of its own.
// Goal: the query's rows per second at least a third of the bare SELECT's. The peak memory of each
// run is printed beside it (the result is held in memory, as the result grid shows it).
// Usage: VornBenchConsultaLcto [entries] [--somente-pg] [--banco-salvo PREFIXO]   (default 1,000,000)
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/queries/VornDPConsultaLcto_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Seconds and rows of the bare SELECT, every column read.
std::pair<double, qint64> Puro(TnDMConexao& con, const QString& condicao, const QVariantMap& params)
{
    QElapsedTimer relogio;
    relogio.start();
    auto c = con.ExecuteQuery(QStringLiteral(
        "select L.CHAVELCTOCTB, L.CODIGOESTAB, L.DATALCTOCTB, L.NUMERODCTO, L.CODIGOORIGLCTOCTB, L.CONTACTBDEB, "
        "L.CONTACTBCRED, L.CODIGOHISTCTB, L.COMPLHIST, L.VALORLCTOCTB, L.CODIGOUSUARIO, L.TRANSCTB, L.TIPOLANCAMENTO "
        "from LCTOCTB L where L.CODIGOEMPRESA = 1 and L.VALORLCTOCTB <> 0") + condicao, params);
    qint64 linhas = 0;
    while (c->Next()) {
        for (int i = 0; i < c->ColumnCount(); ++i)
            (void)c->Value(i);
        ++linhas;
    }
    return {relogio.nsecsElapsed() / 1e9, linhas};
}

std::pair<double, qint64> Consulta(const QString& contas)
{
    std::unique_ptr<TVornDPConsultaLcto> dp(Nutilform::CriarDMNovo<TVornDPConsultaLcto>(QStringLiteral("TVornDPConsultaLcto")));
    dp->LimparParamsINI();
    TnpqPowerParam& pq = dp->npqPowerParam;
    pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    pq.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
    pq.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
    pq.Param(QStringLiteral("pContaCtb")).SetValue(contas);
    const double antes = BenchComum::MemoriaMiB("VmRSS:");
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    dp->Executar();
    const double s = relogio.nsecsElapsed() / 1e9;
    std::printf("  (%d comandos; pico da consulta %.0f MiB)\n", dp->SqlsExecutados(), BenchComum::MemoriaMiB("VmHWM:") - antes);
    return {s, dp->nClientDataSet->RecordCount()};
}

int Filho(const char* motor, int quantos, const QString& prefixo)
{
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    BenchComum::BancoMedido banco(motor, prefixo, quantos);
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, BenchComum::GerarLancamentos(quantos, int(analiticas.size())));
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaLcto")))
        Nutilform::nRegisterClass(TVornDPConsultaLcto::InfoClasse());
    // 2,000 analytic accounts, each named: the query splits them into two statements, the bare
    // SELECT takes them all in one
    QStringList lista;
    QVariantList valores;
    for (size_t i = 0; i < 2000; ++i) {
        lista << QString::number(analiticas[i].conta);
        valores << analiticas[i].conta;
    }
    QVariantMap params;
    const QString condicao = QStringLiteral(" and (%1 or %2)")
                                 .arg(Wosfuncoes_u::QuebrarFiltro(QStringLiteral("L.CONTACTBDEB"), valores, params),
                                      Wosfuncoes_u::QuebrarFiltro(QStringLiteral("L.CONTACTBCRED"), valores, params));
    int falhas = 0;
    for (const bool filtro : {false, true}) {
        const auto [sPuro, nPuro] = Puro(con, filtro ? condicao : QString(), filtro ? params : QVariantMap());
        const auto [sConsulta, nConsulta] = Consulta(filtro ? lista.join(u';') : QString());
        const double taxaPuro = nPuro / std::max(sPuro, 1e-9), taxa = nConsulta / std::max(sConsulta, 1e-9);
        const bool meta = taxa * 3 >= taxaPuro;
        falhas += meta ? 0 : 1;
        std::printf("%-7s %8d lançamentos, %s: SELECT %8lld linhas %7.2f s (%9.0f/s); consulta %8lld linhas %7.2f s "
                    "(%9.0f/s, %.0f %%) meta (>= 1/3): %s\n",
                    motor, quantos, filtro ? "2.000 contas" : "sem filtros  ", nPuro, sPuro, taxaPuro, nConsulta, sConsulta, taxa,
                    100.0 * taxa / std::max(taxaPuro, 1e-9), meta ? "cumprida" : "NÃO cumprida");
        if (nPuro != nConsulta) {
            std::printf("%-7s linhas diferentes: %lld no SELECT, %lld na consulta\n", motor, nPuro, nConsulta);
            ++falhas;
        }
        std::fflush(stdout);
    }
    return falhas;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]), argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000);
    int falhas = 0;
    for (const char* motor : BenchComum::Motores(a.somentePg, "bench.VornBenchConsultaLcto.pg"))
        falhas += BenchComum::Filho(QString::fromLatin1(motor), {QString::number(a.quantos), a.prefixo}) == 0 ? 0 : 1;
    return falhas == 0 ? 0 : 1;
}
