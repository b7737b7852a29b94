// The language grid of a standard plan of N accounts (default 5,000) with 5 languages, 4 of them
// filled: the time of the grid's load (one join, pivoted in memory), with the SQL alone of that
// join beside the SQL of one scalar subquery per language, and of the save of N changed cells (the fifth language typed
// on every account: N rows written, 5 statements each, in one transaction), with the reload after
// it. Goal: load and save each under 2 s on SQLite. Each figure is checked against the table.
// Usage: VornBenchIdiomasPlano [accounts] [--somente-pg]
#include "bench/BenchComum.h"
#include "bench/BenchMotores.h"

#include "core/plan/VornDPConfigurarIdiomaPlanoPadrao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kIdiomas = 5;

qint64 Contar(TnDMConexao& con, const QString& sql)
{
    auto c = con.ExecuteQuery(sql);
    return c->Next() ? c->Value(0).toLongLong() : -1;
}

void Gerar(TnDMConexao& con, int contas)
{
    con.SetSavepointPorComando(false);
    GuardaTransacao t(con);
    for (int i = 1; i <= kIdiomas; ++i)
        con.ExecuteDirect(QStringLiteral("insert into IDIOMA (CODIGOIDIOMA, DESCRIDIOMA) values (:c, :d)"),
                          {{"c", i}, {"d", QStringLiteral("Idioma %1").arg(i)}});
    for (int i = 1; i <= contas; ++i) {
        const qint64 conta = 3000000000LL + i;
        con.ExecuteDirect(QStringLiteral("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                         "values (1, :c, 2, :cl, :d)"),
                          {{"c", conta}, {"cl", QStringLiteral("1.%1").arg(i, 5, 10, QLatin1Char('0'))},
                           {"d", QStringLiteral("Conta número %1").arg(i)}});
        for (int idioma = 1; idioma < kIdiomas; ++idioma)
            con.ExecuteDirect(QStringLiteral("insert into PLANOPADRAOIDIOMA (CODIGOPADRAO, CONTACTB, CODIGOIDIOMA, DESCRCONTA) "
                                             "values (1, :c, :i, :d)"),
                              {{"c", conta}, {"i", idioma}, {"d", QStringLiteral("Account %1 (%2)").arg(i).arg(idioma)}});
    }
    t.Commit();
    con.SetSavepointPorComando(true);
}

// The rows of the plan with its languages read by SQL alone: one scalar subquery per language, or
// the grid's join (one row per account and language held).
double LeituraSQL(TnDMConexao& con, bool subconsultas, int& linhas)
{
    QString sql;
    if (subconsultas) {
        QString colunas;
        for (int i = 1; i <= kIdiomas; ++i)
            colunas += QStringLiteral(", (select I.DESCRCONTA from PLANOPADRAOIDIOMA I where I.CODIGOPADRAO = P.CODIGOPADRAO "
                                      "and I.CONTACTB = P.CONTACTB and I.CODIGOIDIOMA = %1) as IDIOMA%1").arg(i);
        sql = QStringLiteral("select P.CODIGOPADRAO, P.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, P.DESCRCONTA") + colunas
              + QStringLiteral(" from PLANOPADRAO P where P.CODIGOPADRAO = 1");
    } else {
        sql = QStringLiteral("select P.CODIGOPADRAO, P.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, P.DESCRCONTA, I.CODIGOIDIOMA, "
                             "I.DESCRCONTA from PLANOPADRAO P left join PLANOPADRAOIDIOMA I on I.CODIGOPADRAO = P.CODIGOPADRAO "
                             "and I.CONTACTB = P.CONTACTB where P.CODIGOPADRAO = 1 order by P.CODIGOPADRAO, P.CONTACTB");
    }
    QElapsedTimer relogio;
    relogio.start();
    auto c = con.ExecuteQuery(sql);
    linhas = 0;
    while (c->Next()) {
        for (int i = 0; i < c->ColumnCount(); ++i)
            (void)c->Value(i);
        ++linhas;
    }
    return relogio.nsecsElapsed() / 1e9;
}

void Linha(const char* motor, const char* nome, double segundos, const QString& nota, double meta = 0)
{
    std::printf("%-7s %-44s %8.3f s  %s%s\n", motor, nome, segundos, qPrintable(nota),
                meta > 0 ? (segundos <= meta ? "" : "  ACIMA DA META") : "");
    std::fflush(stdout);
}

void Medir(const char* motor, int contas)
{
    qputenv("VORN_TEST_ENGINE", motor);
    const double meta = QByteArray(motor) == "sqlite" ? 2.0 : 0;   // the goal holds on SQLite
    BenchComum::Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    Gerar(con, contas);

    TVornDPConfigurarIdiomaPlanoPadrao p;
    p.npqPowerParam.Param(QStringLiteral("pCodigoChave")).SetValue(QStringLiteral("1"));
    QElapsedTimer relogio;
    relogio.start();
    ExecutarProcesso(p, false);
    const double carga = relogio.nsecsElapsed() / 1e9;
    TnClientDataSet& ds = *p.nClientDataSet;
    Linha(motor, "carga da grade (junção)", carga,
          QStringLiteral("%1 contas x %2 idiomas%3").arg(ds.RecordCount()).arg(kIdiomas)
              .arg(ds.RecordCount() == contas ? QString() : QStringLiteral("  ERRO!")), meta);
    int linhas = 0;
    const double juncao = LeituraSQL(con, false, linhas);
    Linha(motor, "  só o SQL da junção", juncao, QStringLiteral("%1 linhas").arg(linhas));
    const double subconsultas = LeituraSQL(con, true, linhas);
    Linha(motor, "  só o SQL de uma subconsulta por idioma", subconsultas, QStringLiteral("%1 linhas").arg(linhas));

    // the fifth language typed on every account
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("IDIOMA5"))->SetAsString(QStringLiteral("Konto ") + ds.FieldByName(QStringLiteral("CONTACTB"))->AsString());
        ds.Post();
    }
    relogio.restart();
    p.GravarTraducao();
    const double gravacao = relogio.nsecsElapsed() / 1e9;
    const qint64 gravadas = Contar(con, QStringLiteral("select count(*) from PLANOPADRAOIDIOMA where CODIGOIDIOMA = 5"));
    Linha(motor, "gravação de células alteradas", gravacao,
          QStringLiteral("%1 células, %2 instruções%3").arg(contas).arg(contas * kIdiomas)
              .arg(gravadas == contas ? QString() : QStringLiteral("  ERRO!")), meta);
    relogio.restart();
    p.Executar();
    Linha(motor, "recarga depois de gravar", relogio.nsecsElapsed() / 1e9, QString());
    banco.Fechar();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchComum::Argumentos a = BenchComum::LerArgumentos(argc, argv, 5000);
    return BenchComum::PorMotor(a.somentePg, "bench.VornBenchIdiomasPlano.pg", [&](const char* motor) { Medir(motor, a.quantos); });
}
