// The managerial entries query over N entries of one managerial line each (2026, one company,
// 5 cost centres), with the real chunk of 400,000 rows: the files written, the run's time, the
// rows written per second and its peak memory, at N and at N / 3, on SQLite and on PostgreSQL
// (when VORN_TEST_PG is set). Each measurement runs in a child process of its own.
// Goal: the peak at N within 10 % of the peak at N / 3 (the lines are read by a forward cursor
// and the result holds one chunk at a time); the peak of a second run, after the first filled the
// engine's page cache.
// Usage: VornBenchLctoGer [lines] [--somente-pg]   (default 1,200,000)
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/queries/VornDPConsultaLctoGer_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/BancoTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <malloc.h>

namespace {

using BenchComum::MemoriaMiB;

struct Medida
{
    double tempo = 0, pico = 0;
    qint64 exportados = 0;
};

// N entries (keys 1..N, one a day over 2026 in turn) with one managerial line each, inserted by
// the database from a generated series.
void Gerar(TnDMConexao& con, int quantos)
{
    VornTestKit::SemearEmpresa(con, 1);
    const bool pg = con.PegarTipoCon() == TipoConexao::PostgreSQL;
    const QString serie = pg ? QStringLiteral("select i from generate_series(1, :n) i")
                             : QStringLiteral("with recursive s(i) as (select 1 union all select i + 1 from s where i < :n) "
                                              "select i from s");
    const QString data = pg ? QStringLiteral("date '2026-01-01' + (i % 365)")
                            : QStringLiteral("date('2026-01-01', '+' || (i % 365) || ' days')");
    QElapsedTimer relogio;
    relogio.start();
    GuardaTransacao t(con);
    // the query reads no balance: their upkeep is not run for the generated entries on PostgreSQL
    // (row by row it took minutes a hundred thousand entries)
    if (pg)
        con.ExecuteDirect(QStringLiteral("ALTER TABLE LCTOCTB DISABLE TRIGGER USER"));
    con.ExecuteDirect(QStringLiteral("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                                     "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB, "
                                     "NUMERODCTO) select 1, i, 1, %1, 'LN', 32, 111, 10 + i % 1000, %2, 2, 'AA', 'NF' "
                                     "from (%3) S")
                          .arg(data, pg ? QStringLiteral("timestamp '2026-01-01 08:00:00'") : QStringLiteral("'2026-01-01 08:00:00'"),
                               serie),
                      {{"n", quantos}});
    con.ExecuteDirect(QStringLiteral("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                                     "DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) select CODIGOEMPRESA, CHAVELCTOCTB, 1, "
                                     "1 + CHAVELCTOCTB % 5, CONTACTBDEB, DATALCTOCTB, VALORLCTOCTB, 2 from LCTOCTB"));
    if (pg)
        con.ExecuteDirect(QStringLiteral("ALTER TABLE LCTOCTB ENABLE TRIGGER USER"));
    t.Commit();
    con.ExecuteDirect(QStringLiteral("ANALYZE"));
    std::printf("%-7s geração: %d lançamentos com uma linha gerencial em %.1f s\n", pg ? "pg" : "sqlite", quantos,
                relogio.nsecsElapsed() / 1e9);
    std::fflush(stdout);
}

int Filho(const char* motor, int quantos)
{
    BenchComum::BancoMedido banco(motor, QString(), quantos);
    Gerar(banco.Con(), quantos);
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaLctoGer")))
        Nutilform::nRegisterClass(TVornDPConsultaLctoGer::InfoClasse());
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
    std::unique_ptr<TVornDPConsultaLctoGer> dp(
        Nutilform::CriarDMNovo<TVornDPConsultaLctoGer>(QStringLiteral("TVornDPConsultaLctoGer")));
    dp->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
    dp->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
    dp->ValidarDado();
    // a first run fills the engine's page cache (SQLite keeps up to 64 MiB of it): the measured
    // run's peak is the query's own
    auto pastaDe = [&dp] {
        for (const auto& item : dp->ListaMensagem().Itens())
            if (item.mensagem.startsWith(QStringLiteral("Arquivos gerados em ")))
                return item.mensagem.mid(20);
        return QString();
    };
    dp->Executar();
    if (const QString p = pastaDe(); !p.isEmpty())
        QDir(p).removeRecursively();
    malloc_trim(0);
    const double antes = MemoriaMiB("VmRSS:");
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    dp->Executar();
    Medida m;
    m.tempo = relogio.nsecsElapsed() / 1e9;
    m.pico = MemoriaMiB("VmHWM:") - antes;
    const QString pasta = pastaDe();
    m.exportados = pasta.isEmpty() ? 0 : dp->QtdeRegistros();
    QStringList tamanhos;
    for (const QFileInfo& f : pasta.isEmpty() ? QFileInfoList() : QDir(pasta).entryInfoList(QDir::Files, QDir::Name))
        tamanhos << QStringLiteral("%1 (%2 MiB)").arg(f.fileName()).arg(f.size() / 1048576.0, 0, 'f', 0);
    std::printf("%-7s %8d linhas: %.2f s, %.0f linhas escritas/s, pico %.0f MiB; arquivos: %s; %d no resultado; %s\n", motor,
                quantos, m.tempo, m.tempo > 0 ? m.exportados / m.tempo : 0, m.pico,
                tamanhos.isEmpty() ? "nenhum" : qPrintable(tamanhos.join(QStringLiteral(", "))),
                dp->nClientDataSet->RecordCount(), qPrintable(dp->TextoStatus()));
    std::printf("RESULTADO %f %f %lld\n", m.tempo, m.pico, m.exportados);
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
        if (v.size() == 4) {
            m = {v[1].toDouble(), v[2].toDouble(), v[3].toLongLong()};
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
        return Filho(argv[2], std::atoi(argv[3]));
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1200000);
    int falhas = 0;
    for (const char* motor : BenchComum::Motores(a.somentePg, "bench.VornBenchLctoGer.pg")) {
        Medida terco, cheio;
        const int n3 = std::max(1, a.quantos / 3);
        QString saida;
        const bool ok3 = BenchComum::Filho(QString::fromLatin1(motor), {QString::number(n3)}, &saida) == 0 && Resultado(saida, terco);
        const bool ok = BenchComum::Filho(QString::fromLatin1(motor), {QString::number(a.quantos)}, &saida) == 0
            && Resultado(saida, cheio);
        if (!ok3 || !ok) {
            ++falhas;
            continue;
        }
        std::printf("%-7s meta de memória (pico a %d dentro de 10 %% do de %d): %s (%.0f MiB e %.0f MiB)\n", motor, a.quantos, n3,
                    cheio.pico <= terco.pico * 1.10 ? "cumprida" : "NÃO cumprida", cheio.pico, terco.pico);
        std::fflush(stdout);
    }
    return falhas == 0 ? 0 : 1;
}
