// The purge of a whole year and the transfer of one account's sides over the generated company
// of bench/saldo (3,036 accounts, 5 branches, N entries over 2026, two managerial lines on 30 %
// of them), on SQLite and on PostgreSQL (when VORN_TEST_PG is set), wall time and peak memory.
// The purge (archive on) is set beside the same work written by hand as set-based SQL (archive
// copies, dependent deletes, the delete), run first in a transaction that is rolled back. The
// transfer moves 5 % and then 10 % of the entries' count in sides of one account (50,000 and
// 100,000 at the default size) to an empty one; each is set beside one set-based update that moves
// the same sides back.
// Goals: the purge within 2x the set-based SQL; the larger transfer within 2.2x the smaller.
// Usage: VornBenchManutencaoLcto [entries] [--somente-pg] [--sem-limpeza]   (default 1,000,000)
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "SaldosArmazenadosRecalculo.h"
#include "core/processing/VornDPLimpezaLctoCtb_U.h"
#include "core/processing/VornDPTransferirLctoCtbContaCtb_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <malloc.h>

#include <cstdio>

namespace {

using BenchComum::Banco;

double PicoMiB() { return BenchComum::MemoriaMiB("VmHWM:"); }

void ZerarPico()
{
    malloc_trim(0);
    BenchComum::ZerarPico();
}

qint64 Contar(TnDMConexao& con, const QString& sql, const QVariantMap& p = {})
{
    auto c = con.ExecuteQuery(sql, p);
    return c->Next() ? c->Value(0).toLongLong() : 0;
}

QString Colunas(TnDMConexao& con, const char* tabela, const char* alias)
{
    auto c = con.ExecuteQuery(QStringLiteral("select * from %1 where 1 = 0").arg(QLatin1String(tabela)));
    QStringList r;
    for (const QString& n : c->FieldNames())
        r << (alias ? QLatin1String(alias) + QLatin1Char('.') + n : n);
    return r.join(QStringLiteral(", "));
}

void Meta(const char* motor, const char* nome, double segundos, double referencia, double meta)
{
    const double razao = referencia > 0 ? segundos / referencia : 0;
    std::printf("%-7s %-40s %8.3f s  referência %8.3f s  %.2fx  (meta %.1fx%s)\n", motor, nome, segundos, referencia, razao,
                meta, referencia > 0 && razao <= meta ? "" : ", ACIMA DA META");
}

// The purge's work by hand: archive copies keyed by the entry key, the dependent rows, the entries.
double LimpezaDireta(TnDMConexao& con)
{
    const QString ano = QStringLiteral(" where CODIGOEMPRESA = 1 and DATALCTOCTB between '2026-01-01' and '2026-12-31'");
    const QString chaves = QStringLiteral(" and CHAVELCTOCTB in (select CHAVELCTOCTB from LCTOCTB") + ano + QStringLiteral(")");
    QElapsedTimer relogio;
    relogio.start();
    con.StartTransaction(1);
    con.ExecuteDirect(QStringLiteral("insert into LCTOCTBEXCLUIDO (IDLCTOCTBEXCL, %1) select 10000000 + CHAVELCTOCTB, %1 from LCTOCTB")
                          .arg(Colunas(con, "LCTOCTB", nullptr))
                      + ano);
    con.ExecuteDirect(QStringLiteral("insert into LCTOGEREXCLUIDO (IDLCTOCTBEXCL, %1) select 10000000 + G.CHAVELCTOCTB, %2 from "
                                     "LCTOGER G where G.CODIGOEMPRESA = 1")
                          .arg(Colunas(con, "LCTOGER", nullptr), Colunas(con, "LCTOGER", "G"))
                      + QStringLiteral(" and G.CHAVELCTOCTB in (select CHAVELCTOCTB from LCTOCTB") + ano + QStringLiteral(")"));
    for (const char* t : {"LCTOGER", "LCTOATIVDIFERENC"})
        con.ExecuteDirect(QStringLiteral("delete from %1 where CODIGOEMPRESA = 1").arg(QLatin1String(t)) + chaves);
    con.ExecuteDirect(QStringLiteral("delete from LCTOCTB") + ano);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    con.RollBack(1);
    return segundos;
}

// One set-based update moving the sides (and their managerial lines) of `de` to `para`.
double TransferenciaDireta(TnDMConexao& con, qint64 de, qint64 para)
{
    const QVariantMap p{{"de", de}, {"para", para}};
    QElapsedTimer relogio;
    relogio.start();
    con.StartTransaction(1);
    for (auto [coluna, natureza] : {std::pair{"CONTACTBDEB", 1}, std::pair{"CONTACTBCRED", -1}}) {
        con.ExecuteDirect(QStringLiteral("update LCTOGER set CONTACTB = :para where CODIGOEMPRESA = 1 and NATURLCTOCTB = %1 and "
                                         "CHAVELCTOCTB in (select CHAVELCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 and %2 = :de)")
                              .arg(natureza)
                              .arg(QLatin1String(coluna)),
                          p);
        con.ExecuteDirect(QStringLiteral("update LCTOCTB set %1 = :para, CODIGOUSUARIO = 1, DATAHORALCTOCTB = CURRENT_TIMESTAMP "
                                         "where CODIGOEMPRESA = 1 and %1 = :de").arg(QLatin1String(coluna)),
                          p);
    }
    con.Commit(1);
    return relogio.nsecsElapsed() / 1e9;
}

double Transferir(TnDMConexao& con, qint64 de, qint64 para, double& pico)
{
    TVornDPTransferirLctoCtbContaCtb p;
    for (auto [a, v] : std::vector<std::pair<const char*, QString>>{
             {"pCodigoEmpresa", "1"}, {"pTransferir", "1"}, {"pTipo", "1"}, {"pContaAtual", QString::number(de)},
             {"pContaNova", QString::number(para)}, {"pDataIni", "01/01/2026"}, {"pDataFim", "31/12/2026"}})
        p.npqPowerParam.Param(QLatin1String(a)).SetValue(v);
    ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    ExecutarProcesso(p, false);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    pico = PicoMiB();
    if (p.TeveErro() || Contar(con, QStringLiteral("select count(*) from LCTOCTB where CONTACTBDEB = :c or CONTACTBCRED = :c"),
                               {{"c", de}}) != 0)
        std::printf("  transferência INCOMPLETA!\n");
    Q_UNUSED(con);
    return segundos;
}

void Medir(const char* motor, int quantos, bool limpeza)
{
    qputenv("VORN_TEST_ENGINE", motor);
    Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    const std::vector<BenchComum::ContaBench> plano = BenchComum::PlanoBench();
    const std::vector<BenchComum::ContaBench> analiticas = BenchComum::Analiticas(plano);
    {
        QElapsedTimer relogio;
        relogio.start();
        BenchComum::GerarEmpresa(con, plano, analiticas, BenchComum::GerarLancamentos(quantos, int(analiticas.size())));
        BenchComum::GerarGerenciais(con);
        std::printf("%-7s geração: %zu contas, 5 filiais, %d lançamentos, %lld linhas gerenciais em %.1f s\n", motor,
                    plano.size(), quantos, Contar(con, QStringLiteral("select count(*) from LCTOGER")),
                    relogio.nsecsElapsed() / 1e9);
    }
    con.ExecuteDirect(QStringLiteral("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) "
                                     "values (1, 1, :i, :f)"),
                      {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    const auto anteriores = SetDialogos(dialogos);

    // the transfer: account `de` given 5 % and then 10 % of the entries' count in sides, moved to an
    // empty account
    const qint64 de = analiticas.front().conta;
    const qint64 vazia = 990001;
    con.ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                     "TIPOCONTACALC) values (1, :c, 2, '9.9.99.999.9999', 'CONTA VAZIA', 1)"),
                      {{"c", vazia}});
    double tempos[2] = {0, 0};
    int n = 0;
    for (qint64 lados : {quantos / 20, quantos / 10}) {
        // the debit side of the first entries whose credit is not the account
        con.ExecuteDirect(QStringLiteral("update LCTOCTB set CONTACTBDEB = :c where CODIGOEMPRESA = 1 and CHAVELCTOCTB in (select "
                                         "CHAVELCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBCRED <> :c and "
                                         "CONTACTBDEB <> :c order by CHAVELCTOCTB limit :n)"),
                          {{"c", de},
                           {"n", lados - Contar(con, QStringLiteral("select count(*) from LCTOCTB where CONTACTBDEB = :c or "
                                                                    "CONTACTBCRED = :c"),
                                                {{"c", de}})}});
        const qint64 atuais = Contar(con, QStringLiteral("select count(*) from LCTOCTB where CONTACTBDEB = :c"), {{"c", de}})
            + Contar(con, QStringLiteral("select count(*) from LCTOCTB where CONTACTBCRED = :c"), {{"c", de}});
        double pico = 0;
        const double segundos = Transferir(con, de, vazia, pico);
        const double direto = TransferenciaDireta(con, vazia, de);
        std::printf("%-7s transferência de %lld lados %12s %8.3f s  pico %8.1f MiB  update set-based %8.3f s\n", motor, atuais,
                    "", segundos, pico, direto);
        tempos[n++] = segundos;
    }
    if (n == 2)
        Meta(motor, "transferência 10 % / 5 % dos lançamentos", tempos[1], tempos[0], 2.2);
    std::printf("  tabelas de saldos %s\n",
                ProdutoTeste::DiferencasSaldosArmazenados(con) == 0 ? "iguais às recalculadas" : "DIFERENTES!");

    if (!limpeza) {
        SetDialogos(anteriores);
        banco.Fechar();
        return;
    }
    // the purge of the year with the archive on, beside the same work by hand
    const qint64 doAno = Contar(con, QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1"));
    const double direta = LimpezaDireta(con);
    {
        TVornDPLimpezaLctoCtb p;
        p.npqPowerParam.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
        p.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
        dialogos->Responder(QStringLiteral("Sim"));
        ZerarPico();
        QElapsedTimer relogio;
        relogio.start();
        ExecutarProcesso(p, false);
        const double segundos = relogio.nsecsElapsed() / 1e9;
        std::printf("%-7s limpeza do ano (%lld lançamentos, arquivo) %8.3f s  pico %8.1f MiB  %lld arquivados%s\n", motor,
                    doAno, segundos, PicoMiB(), Contar(con, QStringLiteral("select count(*) from LCTOCTBEXCLUIDO")),
                    p.TeveErro() || Contar(con, QStringLiteral("select count(*) from LCTOCTB")) != 0 ? "  ERRO!" : "");
        Meta(motor, "limpeza / SQL set-based", segundos, direta, 2.0);
    }
    std::printf("  tabelas de saldos %s\n",
                ProdutoTeste::DiferencasSaldosArmazenados(con) == 0 ? "iguais às recalculadas" : "DIFERENTES!");
    SetDialogos(anteriores);
    banco.Fechar();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000, {QStringLiteral("--sem-limpeza")});
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchManutencaoLcto.pg",
                                [&](const char* motor) { Medir(motor, a.quantos, !a.Tem("--sem-limpeza")); });
}
