// The chart swap's conversion over a generated company (the chart of bench/saldo and unused
// accounts up to 5,000; N entries over 2026): 5,000 relations to a standard plan of the same
// accounts under new codes, every tenth analytic one moving to branch 2 and 100 chains A -> B -> C.
// Measured beside one UPDATE of both account columns of the company's LCTOCTB rows (rolled back):
// the conversion's time, its peak memory and the database growth, on SQLite and on PostgreSQL
// (when VORN_TEST_PG is set). Each engine runs in a child process.
// Goals: the conversion within 5x that UPDATE; peak memory that does not grow with the entries.
// Usage: VornBenchConversaoTrocaPlano [entries] [--somente-pg]   (default 2,000,000)
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMemoria.h"
#include "bench/BenchMotores.h"

#include "core/plan/VornConversaoTrocaPlano_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kContas = 5000;
constexpr qint64 kDesloc = 10000000;
constexpr int kCadeias = 100;

qint64 Escalar(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql);
    return c->Next() ? c->Value(0).toLongLong() : 0;
}

qint64 TamanhoBanco(TnDMConexao& con)
{
    return con.EhPostgreSQL() ? Escalar(con, QStringLiteral("SELECT pg_database_size(current_database())"))
                              : Escalar(con, QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()"));
}

// The process's peak memory starts again from what it holds now.
void ZerarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void CompletarPlano(TnDMConexao& con)
{
    const int existentes = int(Escalar(con, QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = 1")));
    qint64 conta = Escalar(con, QStringLiteral("SELECT MAX(CONTACTB) FROM PLANOESPEC WHERE CODIGOEMPRESA = 1"));
    GuardaTransacao t(con);
    for (int i = existentes; i < kContas; ++i)
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "TIPOCONTACALC) VALUES (1, :c, 2, :cl, :d, 1)"),
                          {{"c", ++conta}, {"cl", QStringLiteral("9.9.99.999.%1").arg(i, 4, 10, QLatin1Char('0'))},
                           {"d", QStringLiteral("SEM USO %1").arg(i)}});
    t.Commit();
}

// The standard plan (every company account under code + kDesloc, and the middle accounts of the
// chains under their own code) and the relation grid.
std::vector<TnConversaoTrocaPlano::TnLinhaGrade> PrepararPadrao(TnDMConexao& con, TnInventarioTrocaPlano& inv)
{
    GuardaTransacao t(con);
    con.ExecuteDirect(QStringLiteral("DELETE FROM PLANOPADRAO WHERE CODIGOPADRAO = 1"));
    con.ExecuteDirect(QStringLiteral("DELETE FROM CFGPLANOPADRAO WHERE CODIGOPADRAO = 1"));
    con.ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) VALUES "
                                     "(1, 'PADRAO', 1, 99999999)"));
    con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                     "SELECT 1, CONTACTB + :d, TIPOCONTA, CLASSIFCONTA, DESCRCONTA FROM PLANOESPEC WHERE "
                                     "CODIGOEMPRESA = 1"),
                      {{"d", kDesloc}});
    if (Escalar(con, QStringLiteral("SELECT COUNT(*) FROM CFGEMPRESACTB WHERE CODIGOEMPRESA = 1")) == 0)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) VALUES (1, "
                                         ":i, :f)"),
                          {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
    std::vector<TnConversaoTrocaPlano::TnLinhaGrade> grade;
    std::vector<size_t> analiticasComRegistro;
    // read whole first: the has-records test runs its own queries
    QList<QVariantList> contas;
    {
        auto c = con.ExecuteQuery(QStringLiteral("SELECT CONTACTB, TIPOCONTA FROM PLANOESPEC WHERE CODIGOEMPRESA = 1 ORDER BY 1"));
        while (c->Next())
            contas << c->Row();
    }
    for (const QVariantList& r : contas) {
        TnConversaoTrocaPlano::TnLinhaGrade l;
        l.conta = r.at(0).toLongLong();
        l.tipo = r.at(1).toInt();
        l.nova = l.conta + kDesloc;
        l.temRegistro = l.tipo == 1 || inv.ContaTemRegistro(l.conta);
        if (l.tipo != 1 && l.temRegistro)
            analiticasComRegistro.push_back(grade.size());
        grade.push_back(l);
    }
    for (size_t k = 0; k < analiticasComRegistro.size(); ++k)
        if (k % 10 == 9)
            grade[analiticasComRegistro[k]].estab = 2;
    // chains: A -> B (a standard code equal to B's own), B -> C
    for (int i = 0; i < kCadeias && size_t(2 * i + 1) < analiticasComRegistro.size(); ++i) {
        auto& a = grade[analiticasComRegistro[size_t(2 * i)]];
        const auto& b = grade[analiticasComRegistro[size_t(2 * i + 1)]];
        a.nova = b.conta;
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                         "SELECT 1, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA FROM PLANOESPEC WHERE "
                                         "CODIGOEMPRESA = 1 AND CONTACTB = :c"),
                          {{"c", b.conta}});
    }
    t.Commit();
    inv.LimparSumarios();
    return grade;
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
    TnInventarioTrocaPlano inv;
    inv.SetCodigoEmpresa(1);
    const std::vector<TnConversaoTrocaPlano::TnLinhaGrade> grade = PrepararPadrao(con, inv);
    const qint64 lctos = Escalar(con, QStringLiteral("SELECT COUNT(*) FROM LCTOCTB WHERE CODIGOEMPRESA = 1"));

    QElapsedTimer relogio;
    relogio.start();
    con.StartTransaction();
    con.ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET CONTACTBDEB = CONTACTBDEB + :d, CONTACTBCRED = CONTACTBCRED + :d2 WHERE "
                                     "CODIGOEMPRESA = 1"),
                      {{"d", kDesloc}, {"d2", kDesloc}});
    const double base = relogio.nsecsElapsed() / 1e9;
    con.RollBack();

    const qint64 tamanho = TamanhoBanco(con);
    malloc_trim(0);
    const double rssAntes = BenchComum::MemoriaMiB("VmRSS:");
    ZerarPico();
    TnConversaoTrocaPlano conversao(con, inv, 1, 1);
    relogio.restart();
    const bool gravou = conversao.ConverterPlano(grade);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const double pico = BenchComum::MemoriaMiB("VmHWM:") - rssAntes;
    const double crescimento = double(TamanhoBanco(con) - tamanho) / (1024.0 * 1024.0);
    const qint64 sobras = Escalar(con, QStringLiteral("SELECT COUNT(*) FROM LCTOCTB L WHERE L.CODIGOEMPRESA = 1 AND NOT EXISTS (SELECT 1 "
                                                      "FROM PLANOESPEC P WHERE P.CODIGOEMPRESA = 1 AND P.CONTACTB = "
                                                      "COALESCE(L.CONTACTBDEB, L.CONTACTBCRED))"));
    const double razao = base > 0 ? segundos / base : 0;
    std::printf("%-7s %lld lançamentos, %zu relações: conversão %.2f s (%s), UPDATE das duas colunas %.2f s, razão %.2f; "
                "pico de memória +%.1f MiB; banco +%.1f MiB; lançamentos fora do plano novo: %lld\n",
                motor, lctos, grade.size(), segundos, gravou ? "gravada" : "NÃO gravada", base, razao, pico, crescimento, sobras);
    std::printf("%-7s meta (conversão <= 5x o UPDATE): %s\n", motor, razao <= 5 ? "cumprida" : "NÃO cumprida");
    std::fflush(stdout);
    return gravou && sobras == 0 && razao <= 5 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]), argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 2000000);
    int falhas = 0;
    for (const char* motor : BenchComum::Motores(a.somentePg, "bench.VornBenchConversaoTrocaPlano.pg"))
        if (BenchComum::Filho(QString::fromLatin1(motor), {QString::number(a.quantos), a.prefixo}) != 0)
            ++falhas;
    return falhas == 0 ? 0 : 1;
}
