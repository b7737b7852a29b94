// Screens over the generated company of bench/saldo (N entries over 2026, 30 % with managerial
// lines): the first page of the entry register, the entries consultation, the managerial entries,
// their consultation and the ledger of the busiest account on the year, and the entries consultation's form again after a filter box
// is typed (the debit account) or the amount's title is clicked, as the grid shows it (the table model's first 40 rows), then
// the row count and the amount's footer sum (each asked of the database, timed apart, as the form's quantity box follows the rows)
// and the next pages as the grid scrolls; then `vorn-cli open TVornDMLctoCtb --format csv` over the year as a whole process, every
// row counted and summed, and `vorn-cli run TVornDPConsultaContaCtb --format csv`, the year's ledger of every account, likewise. At N and 2 N, on SQLite and on PostgreSQL (when VORN_TEST_PG is set),
// each measurement in a child process of its own.
// Goals: each first page within 0.5 s and every child's peak memory under 200 MiB at both sizes;
// the streamed CSV has every entry of the year (count and total equal to the SQL's) and its peak
// memory at 2 N within 10 % of the one at N. Exits 1 below a goal.
// Usage: VornBenchTelas [entries] [--somente-pg] [--banco-salvo PREFIXO]   (default 1,000,000)
// --banco-salvo keeps both generated companies (PREFIXO and PREFIXO_2x).
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "entry/consultations/VornDCLctoCtb_U.h"
#include "entry/consultations/VornDCLctoGer_U.h"
#include "entry/ledger/VornDPConsultaContaCtb_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include "host/data/NDataSetProvider_U.h"
#include "host/data/model/NDataSetModel_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilselecao_U.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

namespace {

using BenchComum::MemoriaMiB;

constexpr double kMetaPagina = 0.5;   // s
constexpr double kMetaMemoria = 200;   // MiB
constexpr int kLinhasTela = 40;

// The machine's load, as `uptime` gives it (1, 5 and 15 minutes).
QString Carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QStringLiteral("?");
}

// What the user does on the consultation form once it shows its first page.
enum class Acao { Nenhuma, Filtrar, Ordenar };

struct Tela
{
    const char* classe;
    const char* nome;
    const char* tabela;     // what the count and the sum are checked against
    const char* valor;      // the footer's amount
    Acao acao = Acao::Nenhuma;
};

const Tela kTelas[] = {
    {"TVornDMLctoCtb", "cadastro de lançamentos", "LCTOCTB", "VALORLCTOCTB"},
    {"TVornDCLctoCtb", "consulta de lançamentos", "LCTOCTB", "VALORLCTOCTB"},
    {"TVornDMLctoGer", "lançamentos gerenciais", "LCTOGER", "VALORLCTOGER"},
    {"TVornDCLctoGer", "consulta gerencial", "LCTOGER", "VALORLCTOGER"},
    {"TVornDCLctoCtb", "consulta filtrada", "LCTOCTB", "VALORLCTOCTB", Acao::Filtrar},
    {"TVornDCLctoCtb", "consulta reordenada", "LCTOCTB", "VALORLCTOCTB", Acao::Ordenar},
};
// The screen after the registers: the ledger by account of the busiest account, under its form.
const int kRazao = int(std::size(kTelas));
const char* const kNomeRazao = "razão da conta mais movimentada";

// The debit account's filter box of the filtered consultation: the accounts whose code has "12".
const char* const kFiltroConta = "12";

void Registrar()
{
    const std::pair<const char*, Nutilform::TnClassInfo> classes[] = {
        {"TVornDMLctoCtb", TVornDMLctoCtb::InfoClasse()},
        {"TVornDCLctoCtb", TVornDCLctoCtb::InfoClasse()},
        {"TVornDMLctoGer", TVornDMLctoGer::InfoClasse()},
        {"TVornDCLctoGer", TVornDCLctoGer::InfoClasse()},
        {"TVornDPConsultaContaCtb", TVornDPConsultaContaCtb::InfoClasse()},
    };
    for (const auto& [nome, info] : classes)
        if (!Nutilform::ClasseRegistrada(QString::fromLatin1(nome)))
            Nutilform::nRegisterClass(info);
}

// The company as the screens need it: a history for the consultation's join, managerial lines.
// The kit writes the history with the entries; a company it kept before that gets it here, every
// entry rewritten (its history index's pages then lie scattered over the file).
void Preparar(TnDMConexao& con)
{
    auto h = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM HISTORICOCTB"));
    if (h->Next() && h->Value(0).toInt() == 0) {
        GuardaTransacao t(con);
        con.ExecuteDirect(QStringLiteral("INSERT INTO HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) VALUES (1, 'VALOR REF. [BENCH]')"));
        // the history leaves the balances as they are: their upkeep is not run for it on PostgreSQL
        const bool pg = con.PegarTipoCon() == TipoConexao::PostgreSQL;
        if (pg)
            con.ExecuteDirect(QStringLiteral("ALTER TABLE LCTOCTB DISABLE TRIGGER USER"));
        con.ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET CODIGOHISTCTB = 1 WHERE CODIGOHISTCTB IS NULL"));
        if (pg)
            con.ExecuteDirect(QStringLiteral("ALTER TABLE LCTOCTB ENABLE TRIGGER USER"));
        t.Commit();
        // the statistics still had every history null: PostgreSQL's planner then took the join
        // with the histories for a few rows and walked the date index in order (4 s at 1,000,000
        // entries) until the autovacuum analysed the table
        con.ExecuteDirect(pg ? QStringLiteral("VACUUM ANALYZE LCTOCTB") : QStringLiteral("ANALYZE LCTOCTB"));
    }
    auto g = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM LCTOGER"));
    if (g->Next() && g->Value(0).toInt() == 0)
        BenchComum::GerarGerenciais(con);
}

void Selecionar()
{
    SelecaoAtual().Limpar();
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(2026, 1, 1));
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(2026, 12, 31));
}

// Count and exact total of a table's year, asked apart from the screens.
std::pair<qint64, Decimal> DoAno(TnDMConexao& con, const Tela& t)
{
    const QString filtro = t.acao == Acao::Filtrar ? QStringLiteral(" AND CAST(CONTACTBDEB AS VARCHAR(20)) LIKE :conta") : QString();
    QVariantMap valores{{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}};
    if (!filtro.isEmpty())
        valores.insert(QStringLiteral("conta"), QStringLiteral("%%1%").arg(QLatin1String(kFiltroConta)));
    auto c = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*), SUM(CAST(ROUND(%1 * 100) AS BIGINT)) FROM %2 WHERE CODIGOEMPRESA = 1 "
                                             "AND DATALCTOCTB BETWEEN :i AND :f%3")
                                  .arg(QLatin1String(t.valor), QLatin1String(t.tabela), filtro),
                              valores);
    c->Next();
    return {c->Value(0).toLongLong(), Decimal::Div(Decimal(qint64(c->Value(1).toLongLong())), Decimal(100))};
}

// The screen's figures: "tela <first page s> <next page s> <rows> <peak MiB> ok|DIFERENTE <footer s> <count s>".
void ImprimirTela(double primeira, double rolagem, qint64 linhas, bool igual, double rodape, double contagem)
{
    std::printf("tela %.3f %.4f %lld %.1f %s %.3f %.3f\n", primeira, rolagem, linhas, MemoriaMiB("VmHWM:"), igual ? "ok" : "DIFERENTE",
                rodape, contagem);
}

// The grid's first rows read as the screen draws them.
void MostrarPrimeiraTela(TnDataSetModel& modelo)
{
    QString texto;
    for (int r = 0; r < std::min(kLinhasTela, modelo.rowCount()); ++r)
        for (int c = 0; c < modelo.columnCount(); ++c)
            texto = modelo.data(modelo.index(r, c)).toString();
}

// The grid scrolled to its end three times: seconds per page.
double Rolar(TnDataSetModel& modelo)
{
    QElapsedTimer relogio;
    relogio.start();
    int paginas = 0;
    for (; paginas < 3 && modelo.canFetchMore(QModelIndex()); ++paginas)
        modelo.fetchMore(QModelIndex());
    return paginas ? relogio.nsecsElapsed() / 1e9 / paginas : 0;
}

// The ledger of the account with most entry sides in the year, under its form (heading, opening
// and entry rows): its rows and debit and credit sums against the SQL's.
int FilhoRazao(TnDMConexao& con)
{
    auto cfg = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM CFGPLANOESPEC WHERE CODIGOEMPRESA = 1"));
    if (cfg->Next() && cfg->Value(0).toInt() == 0)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, "
                                         "NATURGRUPO4) VALUES (1, 1, -1, -1, 1)"));
    const QVariantMap ano{{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}};
    auto m = con.ExecuteQuery(QStringLiteral("SELECT C, COUNT(*) FROM (SELECT CONTACTBDEB C FROM LCTOCTB WHERE CODIGOEMPRESA = 1 AND "
                                             "DATALCTOCTB BETWEEN :i AND :f UNION ALL SELECT CONTACTBCRED FROM LCTOCTB WHERE "
                                             "CODIGOEMPRESA = 1 AND DATALCTOCTB BETWEEN :i AND :f) T GROUP BY C ORDER BY 2 DESC, 1 LIMIT 1"),
                              ano);
    m->Next();
    const qint64 conta = m->Value(0).toLongLong(), lados = m->Value(1).toLongLong();
    const auto soma = [&](const char* lado) {
        QVariantMap p = ano;
        p.insert(QStringLiteral("c"), conta);
        auto c = con.ExecuteQuery(QStringLiteral("SELECT SUM(CAST(ROUND(VALORLCTOCTB * 100) AS BIGINT)) FROM LCTOCTB WHERE "
                                                 "CODIGOEMPRESA = 1 AND %1 = :c AND DATALCTOCTB BETWEEN :i AND :f").arg(QLatin1String(lado)),
                                  p);
        c->Next();
        return Decimal::Div(Decimal(qint64(c->Value(0).toLongLong())), Decimal(100));
    };
    const Decimal debitos = soma("CONTACTBDEB"), creditos = soma("CONTACTBCRED");
    // the checks above scan the year: their pages leave the cache before the screen is measured
    if (con.PegarTipoCon() == TipoConexao::SQLite)
        con.ExecuteDirect(QStringLiteral("PRAGMA shrink_memory"));
    malloc_trim(0);
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    std::unique_ptr<TVornDPConsultaContaCtb> dp(
        Nutilform::CriarDMNovo<TVornDPConsultaContaCtb>(QStringLiteral("TVornDPConsultaContaCtb")));
    dp->CriarForm();
    dp->LimparParamsINI();
    const std::pair<const char*, QString> parametros[] = {
        {"pCodigoEmpresa", QStringLiteral("1")}, {"pDataInicial", QStringLiteral("01/01/2026")},
        {"pDataFinal", QStringLiteral("31/12/2026")}, {"pContaCtb", QString::number(conta)}};
    for (const auto& [alias, valor] : parametros)
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    ExecutarProcesso(*dp, false);
    TnClientDataSet& ds = *dp->nClientDataSet;
    TnDataSetModel modelo(&ds);
    MostrarPrimeiraTela(modelo);
    const double primeira = relogio.nsecsElapsed() / 1e9;
    relogio.restart();
    const qint64 linhas = Nutildata::ContagemSelecao(ds);
    const double tempoContagem = relogio.nsecsElapsed() / 1e9;
    relogio.restart();
    const Decimal deb = Nutildata::SomaSelecao(ds, QStringLiteral("VALORLCTODEB"));
    const Decimal cred = Nutildata::SomaSelecao(ds, QStringLiteral("VALORLCTOCRED"));
    const double rodape = relogio.nsecsElapsed() / 1e9;
    const double rolagem = Rolar(modelo);
    // the heading and the opening row, then one row per side
    const bool igual = dp->ResultadoPaginado() && linhas == lados + 2 && deb == debitos && cred == creditos;
    ImprimirTela(primeira, rolagem, linhas, igual, rodape, tempoContagem);
    if (!igual)
        std::fprintf(stderr, "razão da conta %lld: %lld linhas, débitos %s, créditos %s; SQL %lld lados, %s, %s\n", conta, linhas,
                     qPrintable(deb.ToString(2)), qPrintable(cred.ToString(2)), lados, qPrintable(debitos.ToString(2)),
                     qPrintable(creditos.ToString(2)));
    return 0;
}

// One screen in this process.
int FilhoTela(const char* motor, int quantos, const QString& prefixo, int indice)
{
    BenchComum::BancoMedido banco(motor, prefixo, quantos);
    TnDMConexao& con = banco.Con();
    if (banco.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, con, BenchComum::PlanoBench(), BenchComum::Analiticas(BenchComum::PlanoBench()),
                                       BenchComum::GerarLancamentos(quantos, int(BenchComum::Analiticas(BenchComum::PlanoBench()).size())));
    Preparar(con);
    Registrar();
    Selecionar();
    if (indice == kRazao)
        return FilhoRazao(con);
    const Tela& tela = kTelas[indice];
    const auto [contagem, total] = DoAno(con, tela);
    BenchComum::ZerarPico();
    QElapsedTimer relogio;
    relogio.start();
    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QString::fromLatin1(tela.classe)));
    auto* cad = dynamic_cast<TnDMClientDataSet*>(dm.get());
    cad->Abrir();
    Nutilselecao::BuscarSelecao(*cad);
    TnClientDataSet& ds = *cad->nClientDataSet;
    // the consultation's form: a filter box typed or a title clicked once its first page is shown,
    // and timed from there
    std::unique_ptr<TnFrmConGrid> form;
    if (tela.acao != Acao::Nenhuma) {
        form = Nutilform::CriarFormConsulta(cad);
        TnDataSetModel antes(form->Cursor());
        antes.rowCount();
        form->ContarQuantidade();
        relogio.restart();
        if (tela.acao == Acao::Filtrar)
            form->SetFiltro(QStringLiteral("CONTACTBDEB"), QString::fromLatin1(kFiltroConta));
        else
            form->ClicarTitulo(QStringLiteral("VALORLCTOCTB"));
    }
    TnDataSetModel modelo(form ? form->Cursor() : &ds);
    modelo.SetOrigemPaginas(&ds);
    MostrarPrimeiraTela(modelo);
    const double primeira = relogio.nsecsElapsed() / 1e9;
    // the form's quantity box once the rows are drawn
    relogio.restart();
    const qint64 linhas = form ? form->ContarQuantidade() : Nutildata::ContagemSelecao(ds);
    const double tempoContagem = relogio.nsecsElapsed() / 1e9;
    relogio.restart();
    const Decimal soma = Nutildata::SomaSelecao(ds, QString::fromLatin1(tela.valor)).Round(2);
    const double rodape = relogio.nsecsElapsed() / 1e9;
    const double rolagem = Rolar(modelo);
    const bool igual = linhas == contagem && soma == total;
    ImprimirTela(primeira, rolagem, linhas, igual, rodape, tempoContagem);
    if (!igual)
        std::fprintf(stderr, "%s: %lld linhas, soma %s; SQL %lld, %s\n", tela.classe, linhas, qPrintable(soma.ToString(2)),
                     contagem, qPrintable(total.ToString(2)));
    return 0;
}

// The year's ledger of every account as vorn-cli prints it: an opening row per account with
// entries and a row per side; its debits the year's total.
std::pair<qint64, Decimal> RazaoDoAno(TnDMConexao& con)
{
    const std::pair<qint64, Decimal> lctos = DoAno(con, kTelas[0]);
    auto c = con.ExecuteQuery(QStringLiteral("SELECT COUNT(DISTINCT C) FROM (SELECT CONTACTBDEB C FROM LCTOCTB WHERE CODIGOEMPRESA = 1 "
                                             "AND DATALCTOCTB BETWEEN :i AND :f UNION ALL SELECT CONTACTBCRED FROM LCTOCTB WHERE "
                                             "CODIGOEMPRESA = 1 AND DATALCTOCTB BETWEEN :i AND :f) T"),
                              {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
    c->Next();
    return {c->Value(0).toLongLong() + 2 * lctos.first, lctos.second};
}

// Field `k` of a CSV line (quoted fields taken whole).
QByteArray CampoCsv(QByteArrayView l, int k)
{
    QByteArray campo;
    bool aspas = false;
    int n = 0;
    for (qsizetype i = 0; i < l.size(); ++i) {
        const char ch = l[i];
        if (aspas) {
            if (ch == '"' && i + 1 < l.size() && l[i + 1] == '"')
                campo += l[++i];
            else if (ch == '"')
                aspas = false;
            else
                campo += ch;
        } else if (ch == '"') {
            aspas = true;
        } else if (ch == ',') {
            if (n == k)
                return campo;
            ++n;
            campo.clear();
        } else {
            campo += ch;
        }
    }
    return n == k ? campo : QByteArray();
}

// vorn-cli over the kept database, the entry register (`razao` false) or the ledger of every
// account: "cli <s> <rows> <peak MiB> ok|DIFERENTE".
int FilhoCli(const char* motor, int quantos, const QString& prefixo, bool razao)
{
    std::pair<qint64, Decimal> esperado;
    QStringList banco;
    {
        BenchComum::BancoMedido b(motor, prefixo, quantos);
        if (razao) {
            auto cfg = b.Con().ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM CFGPLANOESPEC WHERE CODIGOEMPRESA = 1"));
            if (cfg->Next() && cfg->Value(0).toInt() == 0)
                b.Con().ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, "
                                                     "NATURGRUPO3, NATURGRUPO4) VALUES (1, 1, -1, -1, 1)"));
        }
        esperado = razao ? RazaoDoAno(b.Con()) : DoAno(b.Con(), kTelas[0]);
        const ConfigConexao& c = b.Con().Config();
        banco = c.tipo == TipoConexao::PostgreSQL ? QStringList{"--pg", c.ConnInfo()} : QStringList{"--db", c.arquivo};
    }
    QTemporaryDir dados;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORN_ADMIN_PASSWORD"), QStringLiteral("bench-telas"));
    env.insert(QStringLiteral("HOME"), dados.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dados.path());
    const QStringList base = QStringList{"--plugins", QStringLiteral(VORN_BENCH_PLUGIN_DIR)} + banco;
    {
        QProcess init;
        init.setProcessEnvironment(env);
        init.start(QStringLiteral(VORN_BENCH_CLI), base + QStringList{"init"});
        init.waitForFinished(-1);
    }
    QProcess cli;
    cli.setProcessEnvironment(env);
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QTemporaryDir tempo;
    const QString arquivoTempo = tempo.path() + QStringLiteral("/tempo");
    QElapsedTimer relogio;
    relogio.start();
    const QStringList comando = razao ? QStringList{"run", "TVornDPConsultaContaCtb", "pCodigoEmpresa=1", "pDataInicial=01/01/2026",
                                                    "pDataFinal=31/12/2026", "--format", "csv"}
                                      : QStringList{"open", "TVornDMLctoCtb", "--format", "csv", "--select", "CodigoEmpresa=1",
                                                    "--select", "DataLctoCtb_MAIORIGUAL=01/01/2026", "--select",
                                                    "DataLctoCtb_MENORIGUAL=31/12/2026"};
    const QByteArray valor = razao ? "VALORLCTODEB" : "VALORLCTOCTB";
    cli.start(QStringLiteral("/usr/bin/time"),
              QStringList{"-f", "%M", "-o", arquivoTempo, QStringLiteral(VORN_BENCH_CLI)} + base + comando);
    // counted and summed as the lines come, nothing kept
    qint64 linhas = -1;
    int coluna = -1;
    Decimal soma;
    QByteArray resto;
    auto ler = [&] {
        resto += cli.readAllStandardOutput();
        qsizetype ini = 0;
        for (qsizetype fim; (fim = resto.indexOf('\n', ini)) >= 0; ini = fim + 1) {
            const QByteArrayView l(resto.constData() + ini, fim - ini);
            if (linhas < 0) {
                coluna = int(l.toByteArray().split(',').indexOf(valor));
            } else if (const QByteArray v = CampoCsv(l, coluna); !v.isEmpty()) {
                soma += Decimal::FromText(QString::fromLatin1(v));
            }
            ++linhas;
        }
        resto.remove(0, ini);
    };
    while (cli.state() != QProcess::NotRunning) {
        cli.waitForReadyRead(200);
        ler();
    }
    cli.waitForFinished(-1);
    ler();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    QFile f(arquivoTempo);
    f.open(QIODevice::ReadOnly);
    const double pico = f.readAll().trimmed().split('\n').last().toDouble() / 1024;
    const bool igual = cli.exitCode() == 0 && linhas == esperado.first && soma == esperado.second;
    std::printf("cli %.2f %lld %.1f %s\n", segundos, linhas, pico, igual ? "ok" : "DIFERENTE");
    if (!igual)
        std::fprintf(stderr, "vorn-cli (saída %d): %lld linhas, soma %s; SQL %lld, %s\n", cli.exitCode(), linhas,
                     qPrintable(soma.ToString(2)), esperado.first, qPrintable(esperado.second.ToString(2)));
    return 0;
}

struct Resultado
{
    double primeira = 0, rolagem = 0, pico = 0, rodape = 0, contagem = 0;
    qint64 linhas = 0;
    bool igual = false;
};

Resultado Ler(const QString& saida, const char* rotulo)
{
    Resultado r;
    for (const QString& l : saida.split(u'\n'))
        if (l.startsWith(QLatin1String(rotulo) + u' ')) {
            const QStringList p = l.split(u' ');
            if (QByteArray(rotulo) == "tela") {
                r = {p.value(1).toDouble(), p.value(2).toDouble(), p.value(4).toDouble(), p.value(6).toDouble(),
                     p.value(7).toDouble(), p.value(3).toLongLong(), p.value(5) == "ok"};
            } else {
                r = {p.value(1).toDouble(), 0, p.value(3).toDouble(), 0, 0, p.value(2).toLongLong(), p.value(4) == "ok"};
            }
        } else if (!l.isEmpty()) {
            std::printf("%s\n", qPrintable(l));
        }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 6 && QByteArray(argv[1]) == "--filho") {
        QGuiApplication app(argc, argv);
        const QString prefixo = QString::fromLocal8Bit(argv[4]) == QLatin1String("-") ? QString() : QString::fromLocal8Bit(argv[4]);
        try {
            const int tela = std::atoi(argv[5]);
            return tela < 0 ? FilhoCli(argv[2], std::atoi(argv[3]), prefixo, tela == -2)
                            : FilhoTela(argv[2], std::atoi(argv[3]), prefixo, tela);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "erro: %s\n", e.what());
            return 1;
        }
    }
    QGuiApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 1000000);
    std::printf("carga: %s\n", qPrintable(Carga()));
    bool metas = true;
    const int rc = BenchComum::PorMotor(a.somentePg, "bench.VornBenchTelas.pg", [&](const char* motor) {
        double picoCli[2][2] = {{0, 0}, {0, 0}};   // [register, ledger][N, 2 N]
        for (int k = 0; k < 2; ++k) {
            const int quantos = a.quantos * (k + 1);
            const QString prefixo = a.prefixo.isEmpty() ? QStringLiteral("-") : (k ? a.prefixo + QStringLiteral("_2x") : a.prefixo);
            const QStringList base{QString::number(quantos), prefixo};
            for (int t = 0; t <= kRazao; ++t) {
                QString saida;
                BenchComum::Filho(QString::fromLatin1(motor), base + QStringList{QString::number(t)}, &saida);
                const Resultado r = Ler(saida, "tela");
                const bool ok = r.igual && r.primeira < kMetaPagina && r.pico < kMetaMemoria;
                metas = metas && ok;
                std::printf("%-7s %9d %-24s primeira página %.3f s (meta < %.1f), próxima %.4f s, soma do rodapé %.3f s, "
                            "contagem %.3f s, %lld linhas, pico %.0f MiB (meta < %.0f) %s\n",
                            motor, quantos, t == kRazao ? kNomeRazao : kTelas[t].nome, r.primeira, kMetaPagina, r.rolagem, r.rodape,
                            r.contagem, r.linhas, r.pico, kMetaMemoria,
                            ok ? "META ATINGIDA" : (r.igual ? "ACIMA DA META" : "RESULTADO DIFERENTE"));
                std::fflush(stdout);
            }
            for (int c = 0; c < 2; ++c) {
                QString saida;
                BenchComum::Filho(QString::fromLatin1(motor), base + QStringList{QString::number(-1 - c)}, &saida);
                const Resultado r = Ler(saida, "cli");
                picoCli[c][k] = r.pico;
                const bool ok = r.igual && r.pico < kMetaMemoria;
                metas = metas && ok;
                std::printf("%-7s %9d vorn-cli %s --format csv: %lld linhas em %.2f s (%.0f/s), pico %.0f MiB %s\n", motor, quantos,
                            c ? "run TVornDPConsultaContaCtb" : "open TVornDMLctoCtb", r.linhas, r.primeira,
                            r.primeira > 0 ? r.linhas / r.primeira : 0, r.pico,
                            ok ? "META ATINGIDA" : (r.igual ? "ACIMA DA META" : "RESULTADO DIFERENTE"));
                std::fflush(stdout);
            }
        }
        for (int c = 0; c < 2; ++c) {
            const double n = picoCli[c][0], n2 = picoCli[c][1];
            const bool plano = n > 0 && n2 > 0 && n2 <= n * 1.10;
            metas = metas && plano;
            std::printf("%-7s vorn-cli %s: pico a 2N %.0f MiB / a N %.0f MiB = %.2f (meta <= 1.10) %s\n", motor,
                        c ? "run TVornDPConsultaContaCtb" : "open TVornDMLctoCtb", n2, n, n > 0 ? n2 / n : 0,
                        plano ? "META ATINGIDA" : "ACIMA DA META");
        }
    });
    std::printf("carga: %s\n", qPrintable(Carga()));
    return rc != 0 || !metas ? 1 : 0;
}
