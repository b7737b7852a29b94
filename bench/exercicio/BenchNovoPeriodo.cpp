// The balance rebuild and the new fiscal year over the generated company of bench/saldo (3,036
// accounts, 5 branches, N entries over 2026): the rebuild of the company's daily and monthly
// balances beside the same statements run straight on the engine (the SQLite library, psql),
// and the move of the company to the year 01/07/2026 - 30/06/2027 (half the entries carried
// into opening balances, half renumbered), its renumbering beside one set-based renumbering
// statement on the same engine, with the time of each of its steps.
// Time and peak memory on SQLite and on PostgreSQL (when VORN_TEST_PG is set). The rebuild's
// statements are the ones it logs (category vorn.recalculo_saldo), run again in one transaction.
// The new year is also set beside the staged posting of the same entries (TnDMContabilizaContabil
// into an empty company with the same chart, in a child process).
// Goals: rebuild within 1.5x the direct statements; renumbering within 3x the set-based one; on
// PostgreSQL the new year within 2x the staged posting of its entries.
// Usage: VornBenchNovoPeriodo [entries] [--somente-pg]   (default 1,000,000)
//        VornBenchNovoPeriodo --filho <sqlite|pg> <entries>   (the staged posting alone)
#include "bench/BenchComum.h"
#include "bench/BenchEmpresaPostagem.h"
#include "bench/BenchMotores.h"

#include "SaldosArmazenadosRecalculo.h"
#include "core/processing/VornDPNovoPeriodoExercSocial_U.h"
#include "core/plan/VornFieldExpressions_U.h"
#include "core/processing/VornDPRecalcularSaldoCtb_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsqlite_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

using BenchComum::Banco;

// Debug lines of the rebuild (its statements) and of the rollover (its renumbering time).
QStringList g_comandos;
double g_msRenumeracao = -1;
QtMessageHandler g_anterior = nullptr;

void Capturar(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg)
{
    const QByteArray categoria(ctx.category ? ctx.category : "");
    if (tipo == QtDebugMsg && categoria == "vorn.recalculo_saldo" && msg.startsWith(QLatin1String("Comando executado: "))) {
        g_comandos << msg.mid(19);
        return;
    }
    if (tipo == QtDebugMsg && categoria == "vorn.novo_periodo") {
        static const QRegularExpression ms(QStringLiteral("^Chaves renumeradas: .* ([0-9.]+) ms$"));
        const auto m = ms.match(msg);
        if (m.hasMatch())
            g_msRenumeracao = m.captured(1).toDouble();
        std::printf("  %s\n", qPrintable(msg));
        return;
    }
    if (g_anterior)
        g_anterior(tipo, ctx, msg);
}

double PicoMiB() { return BenchComum::MemoriaMiB("VmHWM:"); }

// The peak from here on: memory the previous checks freed is given back first.
void ZerarPico()
{
    malloc_trim(0);
    BenchComum::ZerarPico();
}

qint64 Contar(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql);
    return c->Next() ? c->Value(0).toLongLong() : 0;
}

// Runs `script` (one transaction) straight on the engine: on SQLite through the library itself
// on the same file, with the functions every connection registers (exact sums, ROUNDVALOR), on
// PostgreSQL through psql. Seconds, or -1 when it failed.
double RodarDireto(TnDMConexao& con, const QString& script)
{
    if (con.EhSQLite()) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(con.Config().arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return -1;
        }
        Nutilsqlite::RegistrarFuncoes(db);
        sqlite3_busy_timeout(db, 60000);
        QElapsedTimer relogio;
        relogio.start();
        char* erro = nullptr;
        const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &erro);
        const double segundos = relogio.nsecsElapsed() / 1e9;
        if (rc != SQLITE_OK) {
            std::printf("  sqlite falhou: %s\n", erro ? erro : "");
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_free(erro);
        sqlite3_close(db);
        return rc == SQLITE_OK ? segundos : -1;
    }
    QTemporaryFile arquivo(QDir::temp().filePath(QStringLiteral("vorn-bench-XXXXXX.sql")));
    if (!arquivo.open())
        return -1;
    arquivo.write(script.toUtf8());
    arquivo.flush();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList args{QStringLiteral("%1 dbname=%2").arg(qEnvironmentVariable("VORN_TEST_PG"), con.Config().banco),
                           QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                           QStringLiteral("-f"), arquivo.fileName()};
    QElapsedTimer relogio;
    relogio.start();
    p.start(QStringLiteral("psql"), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("  psql falhou: %s\n", p.readAll().constData());
        return -1;
    }
    return relogio.nsecsElapsed() / 1e9;
}

void Meta(const char* motor, const char* nome, double segundos, double referencia, double meta)
{
    const double razao = referencia > 0 ? segundos / referencia : 0;
    std::printf("%-7s %-34s %8.3f s  referência %8.3f s  %.2fx  (meta %.1fx%s)\n", motor, nome, segundos, referencia, razao,
                meta, referencia > 0 && razao <= meta ? "" : ", ACIMA DA META");
}

// The company's year 2026 and the natures of its four groups.
void Configurar(TnDMConexao& con)
{
    con.ExecuteDirect(QStringLiteral("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) "
                                     "values (1, 1, :i, :f)"),
                      {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
    con.ExecuteDirect(QStringLiteral("insert into CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, "
                                     "NATURGRUPO4) values (1, 1, -1, -1, 1)"));
}

// The staged posting of the benchmark's entries into an empty company with its chart, in one
// transaction; prints "postagem encenada: N lançamentos em S s". Exit status 0 when every entry
// was posted and the stored balances sum them.
int PostagemEncenada(const char* motor, int quantos)
{
    qputenv("VORN_TEST_ENGINE", motor);
    Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    const std::vector<BenchComum::Lancamento> lctos = BenchComum::GerarLancamentos(quantos, int(analiticas.size()));
    BenchComum::GerarEmpresa(con, plano, analiticas, {});
    Configurar(con);
    con.SetSavepointPorComando(true);
    BenchComum::RegistrarCadastrosPostagem();
    TnDMContabilizaContabil servico;
    servico.SetUtilizaAutoIncrementar(false);
    TnFraListaMensagem mensagens;
    servico.SetMsgExibir(true);
    servico.SetMsgLista(&mensagens);
    TnClientDataSet& ds = servico.cdsLctoCtb;
    TField* f[] = {ds.FieldByName("CodigoEmpresa"), ds.FieldByName("ChaveLctoCtb"), ds.FieldByName("CodigoEstab"),
                   ds.FieldByName("DataLctoCtb"),   ds.FieldByName("ContaCtbDeb"),  ds.FieldByName("ContaCtbCred"),
                   ds.FieldByName("ValorLctoCtb"),  ds.FieldByName("CodigoHistCtb")};
    qint64 chave = 0;
    for (const BenchComum::Lancamento& l : lctos) {
        ds.Append();
        f[0]->SetAsInteger(1);
        f[1]->SetAsLargeInt(++chave);
        f[2]->SetAsInteger(l.estab);
        f[3]->SetValue(l.data);
        f[4]->SetAsLargeInt(analiticas[size_t(l.deb)].conta);
        f[5]->SetAsLargeInt(analiticas[size_t(l.cred)].conta);
        f[6]->SetAsDecimal(l.valor);
        f[7]->SetAsInteger(BenchComum::kHistoricoBench);   // as the generated company's
        ds.Post();
    }
    servico.ConfigurarTransacao();
    servico.cdsLctoCtb.SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
    const double segundos = BenchComum::ContabilizarMedido(servico, con, mensagens);
    if (segundos < 0)
        return 1;
    const qint64 gravados = Contar(con, QStringLiteral("select count(*) from LCTOCTB"));
    const bool saldos = ProdutoTeste::DiferencasSaldosArmazenados(con) == 0;
    std::printf("%-7s postagem encenada: %lld lançamentos em %.3f s%s\n", motor, gravados, segundos,
                saldos ? "" : "  SALDOS DIFERENTES!");
    std::fflush(stdout);
    banco.Fechar();
    return gravados == quantos && saldos ? 0 : 1;
}

void Medir(const char* motor, int quantos)
{
    // the staged posting of the same entries, in a process of its own, first
    double postagem = -1;
    {
        QString saida;
        const int status = BenchComum::Filho(QString::fromLatin1(motor), {QString::number(quantos)}, &saida);
        std::printf("%s", qPrintable(saida));
        static const QRegularExpression tempo(QStringLiteral("postagem encenada: \\d+ lançamentos em ([0-9.]+) s"));
        if (const auto m = tempo.match(saida); status == 0 && m.hasMatch())
            postagem = m.captured(1).toDouble();
    }

    qputenv("VORN_TEST_ENGINE", motor);
    Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    BenchComum::GerarEmpresaMedida(motor, con, plano, analiticas, BenchComum::GerarLancamentos(quantos, int(analiticas.size())));
    Configurar(con);
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    const auto anteriores = SetDialogos(dialogos);

    // the rebuild, then its statements again through the engine's client
    g_comandos.clear();
    {
        TVornDPRecalcularSaldoCtb p;
        p.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        dialogos->Responder(QStringLiteral("Sim"));
        ZerarPico();
        QElapsedTimer relogio;
        relogio.start();
        ExecutarProcesso(p, false);
        const double segundos = relogio.nsecsElapsed() / 1e9;
        std::printf("%-7s recálculo dos saldos %27s %8.3f s  pico %8.1f MiB  %lld linhas diárias%s\n", motor, "", segundos,
                    PicoMiB(), Contar(con, QStringLiteral("select count(*) from SALDOCTB")),
                    p.TeveErro() ? "  ERRO!" : "");
        const int diferencas = ProdutoTeste::DiferencasSaldosArmazenados(con);
        std::printf("  tabelas de saldos %s\n", diferencas == 0 ? "iguais às recalculadas" : "DIFERENTES!");
        const double direto = RodarDireto(con, QStringLiteral("BEGIN;\n") + g_comandos.join(QStringLiteral(";\n"))
                                                    + QStringLiteral(";\nCOMMIT;\n"));
        Meta(motor, con.EhSQLite() ? "recálculo / libsqlite3" : "recálculo / psql", segundos, direto, 1.5);
        if (direto < 0 || ProdutoTeste::DiferencasSaldosArmazenados(con) != 0)
            std::printf("  tabelas de saldos DIFERENTES após os comandos diretos!\n");
    }

    // the new year from 01/07/2026: half the entries carried, half renumbered
    {
        const qint64 mantidos = Contar(con, QStringLiteral("select count(*) from LCTOCTB where DATALCTOCTB >= '2026-07-01'"));
        TVornDPNovoPeriodoExercSocial p;
        p.npqPowerParam.Param(QStringLiteral("pDATAINICIALEXERC_Pad")).SetValue(QStringLiteral("01/07/2026"));
        p.npqPowerParam.Param(QStringLiteral("pDATAFINALEXERC_Pad")).SetValue(QStringLiteral("30/06/2027"));
        dialogos->Responder(QStringLiteral("Sim"));
        g_msRenumeracao = -1;
        ZerarPico();
        QElapsedTimer relogio;
        relogio.start();
        ExecutarProcesso(p, false);
        const double segundos = relogio.nsecsElapsed() / 1e9;
        std::printf("%-7s novo exercício (modo 3) %24s %8.3f s  pico %8.1f MiB  %lld saldos iniciais, %lld lançamentos%s\n",
                    motor, "", segundos, PicoMiB(), Contar(con, QStringLiteral("select count(*) from IMPLSALDOCTB")),
                    Contar(con, QStringLiteral("select count(*) from LCTOCTB")), p.TeveErro() ? "  ERRO!" : "");
        if (p.TeveErro())
            std::printf("%s\n", qPrintable(p.Tree().Texto()));
        if (!con.EhSQLite())
            Meta(motor, "novo exercício / postagem encenada", segundos, postagem, 2.0);
        else
            std::printf("%-7s novo exercício / postagem encenada %8.3f s  referência %8.3f s  %.2fx\n", motor, segundos,
                        postagem, postagem > 0 ? segundos / postagem : 0);
        const bool chaves = Contar(con, QStringLiteral("select count(*) from LCTOCTB")) == mantidos
                            && Contar(con, QStringLiteral("select max(CHAVELCTOCTB) from LCTOCTB")) == mantidos;
        std::printf("  chaves %s; tabelas de saldos %s\n", chaves ? "1..N" : "ERRADAS!",
                    ProdutoTeste::DiferencasSaldosArmazenados(con) == 0 ? "iguais às recalculadas" : "DIFERENTES!");
        // one set-based renumbering of every entry (reverse order, so that every key changes), and back
        const QString numerar = QStringLiteral(
            "update LCTOCTB set CHAVELCTOCTB = -N.NOVA from (select CHAVELCTOCTB ANTIGA, row_number() over (order by "
            "DATALCTOCTB desc, CODIGOESTAB desc, CHAVELCTOCTB desc) NOVA from LCTOCTB where CODIGOEMPRESA = 1) N where "
            "LCTOCTB.CODIGOEMPRESA = 1 and LCTOCTB.CHAVELCTOCTB = N.ANTIGA");
        const QString positivo = QStringLiteral("update LCTOCTB set CHAVELCTOCTB = -CHAVELCTOCTB where CODIGOEMPRESA = 1 "
                                                "and CHAVELCTOCTB < 0");
        GuardaTransacao t(con);
        QElapsedTimer r2;
        r2.start();
        con.ExecuteDirect(numerar);
        con.ExecuteDirect(positivo);
        const double referencia = r2.nsecsElapsed() / 1e9;
        t.RollBack();
        Meta(motor, "renumeração / um comando", g_msRenumeracao / 1000.0, referencia, 3.0);
    }
    SetDialogos(anteriores);
    Nutilform::DestruirTodosDM();
    banco.Fechar();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // the accounting field-expression functions the entry register's field rules call
    VornFieldExpressions::Registrar(QStringLiteral("VornBenchNovoPeriodo"));
    if (argc == 4 && QByteArray(argv[1]) == "--filho")
        return PostagemEncenada(argv[2], std::max(1, std::atoi(argv[3])));
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000);
    // the balance engine the rollover creates by name, as its package registers it
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPGerarSaldoCtbIndividual")))
        Nutilform::nRegisterClass<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                  Nutilform::TnTipoClasse::Processo);
    QLoggingCategory::setFilterRules(QStringLiteral("vorn.recalculo_saldo.debug=true\nvorn.novo_periodo.debug=true"));
    g_anterior = qInstallMessageHandler(Capturar);
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchNovoPeriodo.pg",
                                [&](const char* motor) { Medir(motor, a.quantos); });
}
