// The purge of a company's chart (TVornDPAlterarPlanoEspec, type 2, import mode) over the
// generated company of bench/saldo (3,036 accounts, 5 branches, N entries over 2026, 30 % with
// two managerial lines), on SQLite and on PostgreSQL (when VORN_TEST_PG is set): its time and the
// growth of the database files (SQLite: file and write-ahead log; PostgreSQL: database size and
// the write-ahead log written) beside a plain delete of the same company's entries on the same
// engine, run first in one transaction and rolled back. The plain delete keeps the stored
// balances in the engine's cheapest way: SQLite row by row (its only upkeep of deletes),
// PostgreSQL in the bulk mode that lists the deletes and adds them at the end.
// Goal: the purge within 2x the plain delete.
// Usage: VornBenchLimpezaPlano [entries] [--somente-pg]   (default 2,000,000)
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/plan/VornDPAlterarPlanoEspec_U.h"
#include "core/plan/VornFieldExpressions_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

using BenchComum::Banco;

qint64 Numero(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql);
    return c->Next() ? c->Value(0).toLongLong() : 0;
}

// Bytes the database takes now (SQLite: the file and its write-ahead log).
qint64 Tamanho(TnDMConexao& con)
{
    if (con.EhSQLite()) {
        const QString arquivo = con.Config().arquivo;
        return QFileInfo(arquivo).size() + QFileInfo(arquivo + QStringLiteral("-wal")).size();
    }
    return Numero(con, QStringLiteral("select pg_database_size(current_database())"));
}

// Bytes of write-ahead log PostgreSQL wrote since `desde` (an LSN); 0 on SQLite.
QString Lsn(TnDMConexao& con)
{
    if (con.EhSQLite())
        return QString();
    auto c = con.ExecuteQuery(QStringLiteral("select pg_current_wal_lsn()::text"));
    return c->Next() ? c->Value(0).toString() : QString();
}
qint64 WalDesde(TnDMConexao& con, const QString& desde)
{
    if (con.EhSQLite())
        return 0;
    auto c = con.ExecuteQuery(QStringLiteral("select pg_wal_lsn_diff(pg_current_wal_lsn(), cast(:l as pg_lsn))::bigint"),
                              {{QStringLiteral("l"), desde}});
    return c->Next() ? c->Value(0).toLongLong() : 0;
}

double MiB(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

// The plain delete of the company's entries, rolled back; seconds.
double ExclusaoSimples(TnDMConexao& con)
{
    QElapsedTimer relogio;
    relogio.start();
    con.StartTransaction(1);
    {
        TnSaldosEmLote saldos(con, TnSaldosEmLote::Abrangencia::Alteracoes);
        con.ExecuteDirect(QStringLiteral("delete from LCTOCTB where CODIGOEMPRESA = 1"));
        saldos.Aplicar();
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    con.RollBack(1);
    return segundos;
}

void Medir(const char* motor, int quantos)
{
    qputenv("VORN_TEST_ENGINE", motor);
    Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, BenchComum::GerarLancamentos(quantos, int(analiticas.size())));
    BenchComum::GerarGerenciais(con);

    const double simples = ExclusaoSimples(con);
    std::printf("%-7s exclusão simples dos lançamentos (desfeita) %8.3f s\n", motor, simples);
    std::fflush(stdout);

    const qint64 antes = Tamanho(con);
    const QString lsn = Lsn(con);
    TVornDPAlterarPlanoEspec p;
    p.npqPowerParam.Param(QStringLiteral("pTipoProcesso")).SetAsString(QStringLiteral("2"));
    p.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(QStringLiteral("1"));
    p.SetEhImportacao(true);
    QElapsedTimer relogio;
    relogio.start();
    p.Executar();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const qint64 depois = Tamanho(con);
    const double razao = simples > 0 ? segundos / simples : 0;
    std::printf("%-7s limpeza do plano da empresa             %8.3f s  %.2fx a exclusão simples (meta 2.0x%s)%s\n", motor,
                segundos, razao, razao <= 2.0 ? "" : ", ACIMA DA META", p.ErrosLimpeza() ? "  ERRO!" : "");
    std::printf("%-7s crescimento do banco %.1f MiB%s\n", motor, MiB(depois - antes),
                con.EhSQLite() ? QByteArray().constData()
                               : QStringLiteral(", log de transações escrito %1 MiB").arg(MiB(WalDesde(con, lsn)), 0, 'f', 1)
                                     .toUtf8()
                                     .constData());
    std::printf("%-7s restam %lld lançamentos e %lld contas da empresa\n", motor,
                Numero(con, QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1")),
                Numero(con, QStringLiteral("select count(*) from PLANOESPEC where CODIGOEMPRESA = 1")));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VornFieldExpressions::Registrar(QStringLiteral("VornBenchLimpezaPlano"));
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 2000000);
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchLimpezaPlano.pg",
                                [&](const char* motor) { Medir(motor, a.quantos); });
}
