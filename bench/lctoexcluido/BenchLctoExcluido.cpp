// The restore of archived deleted entries: N entries of the generated company (default 10,000),
// each with a debit and a credit cost-centre line, archived and deleted, then listed and restored
// all at once through the deleted-entries screen, on SQLite and on PostgreSQL (when VORN_TEST_PG
// is set). Goal: 10,000 restored in under 30 s on SQLite.
// Usage: VornBenchLctoExcluido [entries] [--somente-pg]
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "workarea/VornDPConsultaLctoExcluido_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "posting/NServicoLctoCtbExcluido_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Returns the first column of the first row, or 0 when the query gives no row.
qint64 Contar(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql, QVariantMap{});
    return c->Next() ? c->Value(0).toLongLong() : 0;
}

// Generates the company, archives and deletes all its entries, then times the listing and the
// restore separately through the screen's own methods.
void Medir(const char* motor, const BenchComum::Argumentos& a)
{
    BenchComum::BancoMedido banco(motor, QString(), a.quantos);
    TnDMConexao& con = banco.Con();
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, BenchComum::GerarLancamentos(a.quantos, int(analiticas.size())));
    {
        // The managerial lines, the archive and the deletes are committed together, before the
        // screen runs its query.
        GuardaTransacao t(con);
        // One pass per side: nature 1 with centre 1 for the debit account, then -1 with centre 2
        // for the credit account. The column name can't be a bound parameter, so it replaces both
        // %1 markers; an entry lacking that account gets no line.
        for (auto [natureza, centro, coluna] : {std::tuple{1, 1, "CONTACTBDEB"}, std::tuple{-1, 2, "CONTACTBCRED"}})
            con.ExecuteDirect(QStringLiteral("INSERT INTO LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, "
                                             "CONTACTB, DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) SELECT CODIGOEMPRESA, CHAVELCTOCTB, "
                                             ":n, :c, %1, DATALCTOCTB, VALORLCTOCTB, 2 FROM LCTOCTB WHERE CODIGOEMPRESA = 1 "
                                             "AND %1 IS NOT NULL").arg(QLatin1String(coluna)),
                              {{"n", natureza}, {"c", centro}});
        TnServicoLctoCtbExcluido servico;
        servico.SetCodigoEmpresa(1);
        // Archiving must come before the deletes, while the rows to be copied still exist.
        servico.InserirLctoCtbExclSelecao(QStringLiteral("L.CODIGOEMPRESA = 1"), {});
        // Managerial lines go before the entries whose keys they carry.
        con.ExecuteDirect(QStringLiteral("DELETE FROM LCTOGER"));
        con.ExecuteDirect(QStringLiteral("DELETE FROM LCTOCTB"));
        t.Commit();
    }
    // Counted before the restore, to be printed beside what came back.
    const qint64 arquivados = Contar(con, QStringLiteral("SELECT COUNT(*) FROM LCTOCTBEXCLUIDO"));
    const qint64 linhasGer = Contar(con, QStringLiteral("SELECT COUNT(*) FROM LCTOGEREXCLUIDO"));

    TVornDPConsultaLctoExcluido p;
    p.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    QElapsedTimer relogio;
    relogio.start();
    p.ValidarDado();
    p.Executar();
    const double consulta = relogio.nsecsElapsed() / 1e9;
    TnClientDataSet& ds = *p.nClientDataSet;
    // Marks every listed row for restoring; the clock is restarted afterwards, so this loop counts
    // in neither time.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
        ds.Post();
    }
    relogio.restart();
    p.nActRestaurarLctoExclExecute();
    const double restauro = relogio.nsecsElapsed() / 1e9;
    // Both tables were emptied above, so every row found now came from the restore: 10,000 entries
    // with both accounts should give 10,000 and 20,000.
    const qint64 restaurados = Contar(con, QStringLiteral("SELECT COUNT(*) FROM LCTOCTB"));
    const qint64 ger = Contar(con, QStringLiteral("SELECT COUNT(*) FROM LCTOGER"));
    std::printf("%-7s %lld arquivados (%lld linhas gerenciais): consulta %.3f s; restauro %.3f s, %lld lançamentos e %lld "
                "linhas gerenciais de volta, %lld no arquivo%s\n",
                motor, arquivados, linhasGer, consulta, restauro, restaurados, ger,
                Contar(con, QStringLiteral("SELECT COUNT(*) FROM LCTOCTBEXCLUIDO")), p.TeveErro() ? "  (COM ERRO)" : "");
    // The goal is judged on SQLite only and from 10,000 entries up: 5,000 entries in 40 s are not
    // flagged, while 10,000 in exactly 30 s are.
    if (std::string(motor) == "sqlite")
        std::printf("%-7s meta: 10.000 em menos de 30 s%s\n", motor,
                    a.quantos >= 10000 && restauro >= 30 ? " (ACIMA DA META)" : "");
}

} // namespace

// The measurement runs once for each engine that PorMotor selects, with the same arguments.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 10000);
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchLctoExcluido.pg", [&](const char* motor) { Medir(motor, a); });
}
