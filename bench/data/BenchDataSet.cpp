// Appends N rows (default 1,000,000; VORN_BENCH_LINHAS or the first argument) to a client
// dataset and applies them to a SQLite table through the provider; prints rows per second
// beside the raw figure (plain vectors of values; direct prepared inserts) and peak memory.
#include "host/data/NDataSetProvider_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Linux gives ru_maxrss in kilobytes, so the division yields MiB. It is the high-water mark of the
// whole process and does not fall, so each printed line also carries the peak of the stages before
// it.
long PicoMemoriaMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Both rates use the same row count, so the stage and its raw figure must cover equal rows:
// 1,000,000 rows in 2,500 ms print 400,000 rows/s. A time of 0 ms prints rate 0 instead of
// dividing by zero, and a caller without a raw figure passes 0.
void Linha(const char* etapa, qint64 linhas, qint64 ms, const char* bruto, qint64 msBruto)
{
    const double porSeg = ms > 0 ? linhas * 1000.0 / ms : 0;
    const double porSegBruto = msBruto > 0 ? linhas * 1000.0 / msBruto : 0;
    std::printf("%-28s %10.0f linhas/s (%6lld ms)   %-26s %10.0f linhas/s (%6lld ms)   pico %ld MB\n", etapa, porSeg,
                static_cast<long long>(ms), bruto, porSegBruto, static_cast<long long>(msBruto), PicoMemoriaMB());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 n = qEnvironmentVariableIntValue("VORN_BENCH_LINHAS");
    if (argc > 1)
        n = QString::fromLocal8Bit(argv[1]).toLongLong();
    // An unset variable, unreadable text and a negative count all end here and take the default.
    if (n <= 0)
        n = 1000000;
    const QDate inicio(2026, 1, 1);
    const QString historico = QStringLiteral("Pagamento de fornecedor conforme nota");

    // raw figure: rows as plain vectors of values
    QElapsedTimer t;
    t.start();
    {
        // The vectors die at the end of this block, before the clock is read, so the raw time
        // includes freeing them and they are not held while the dataset is filled.
        std::vector<std::vector<QVariant>> bruto;
        bruto.reserve(size_t(n));
        for (qint64 i = 0; i < n; ++i)
            bruto.push_back({QVariant(qlonglong(1)), QVariant(qlonglong(i + 1)), QVariant(qlonglong(1000 + i % 500)),
                             QVariant(inicio.addDays(i % 365)), QVariant(qlonglong(i % 100000)), QVariant(historico)});
    }
    const qint64 msBrutoAppend = t.elapsed();

    TnClientDataSetMem ds(QStringLiteral("cdsBench"));
    ds.AddField("EMPRESA", ftSmallint);
    ds.AddField("CHAVE", ftLargeint);
    ds.AddField("CONTA", ftInteger);
    ds.AddField("DATA", ftDate);
    ds.AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds.AddField("HIST", ftString, 60);
    ds.CreateDataSet();
    // The fields are looked up once, before the clock restarts, so the loop measures setting and
    // posting values without a search by name on every row.
    TField* empresa = ds.FieldByName("EMPRESA");
    TField* chave = ds.FieldByName("CHAVE");
    TField* conta = ds.FieldByName("CONTA");
    TField* data = ds.FieldByName("DATA");
    TField* valor = ds.FieldByName("VALOR");
    TField* hist = ds.FieldByName("HIST");
    t.restart();
    for (qint64 i = 0; i < n; ++i) {
        ds.Append();
        empresa->SetAsInteger(1);
        chave->SetAsLargeInt(i + 1);
        conta->SetAsInteger(int(1000 + i % 500));
        data->SetAsDate(inicio.addDays(i % 365));
        valor->SetAsDecimal(Decimal::FromRaw(Decimal::Bruto(i % 100000) * 1000000));
        hist->SetAsString(historico);
        ds.Post();
    }
    Linha("Append + Post", n, t.elapsed(), "vetores de valores", msBrutoAppend);

    // Declared before the connection, so it is destroyed after it: the database is closed before
    // its directory is removed.
    QTemporaryDir pasta;
    // One template makes two equal tables. Both loads write the same keys, which would collide on
    // the primary key in a single table.
    const QString ddl = QStringLiteral(
        "CREATE TABLE %1 (EMPRESA SMALLINT NOT NULL, CHAVE BIGINT NOT NULL, CONTA INTEGER, DATA DATE, "
        "VALOR NUMERIC(18,2), HIST VARCHAR(60), PRIMARY KEY (EMPRESA, CHAVE))");
    TnDMConexao con(ConfigConexao::SQLiteArquivo(pasta.filePath(QStringLiteral("bench.db"))));
    con.ExecutarScript(ddl.arg(QStringLiteral("LCTO")) + u';' + ddl.arg(QStringLiteral("LCTOBRUTO")));

    // raw figure: the same rows as direct prepared inserts in one transaction
    t.restart();
    // One transaction for all rows; otherwise SQLite would commit every insert by itself. The
    // commit is inside the measured time.
    con.StartTransaction(1);
    const QString insert = QStringLiteral(
        "insert into LCTOBRUTO (EMPRESA, CHAVE, CONTA, DATA, VALOR, HIST) values (:e, :c, :k, :d, :v, :h)");
    for (qint64 i = 0; i < n; ++i)
        con.ExecuteDirect(insert, QVariantList{1, qlonglong(i + 1), qlonglong(1000 + i % 500), inicio.addDays(i % 365),
                                               QVariant::fromValue(Decimal::FromRaw(Decimal::Bruto(i % 100000) * 1000000)),
                                               historico});
    con.Commit(1);
    const qint64 msBrutoApply = t.elapsed();

    TnSQLDataSet sql(&con);
    sql.SetCommandText(QStringLiteral("select EMPRESA, CHAVE, CONTA, DATA, VALOR, HIST from LCTO"));
    TnDataSetProvider provider(&sql);
    provider.ChavePrimaria = QStringLiteral("EMPRESA;CHAVE");
    ds.SetProvider(&provider);
    t.restart();
    const int erros = ds.ApplyUpdates(0);
    Linha("ApplyUpdates (inserções)", n, t.elapsed(), "inserções preparadas", msBrutoApply);
    if (erros != 0 || ds.ChangeCount() != 0) {
        std::fprintf(stderr, "apply com %d erros, %d alterações pendentes\n", erros, ds.ChangeCount());
        return 1;
    }

    // reading back into a dataset
    TnClientDataSet lido(QStringLiteral("cdsLido"));
    // Reading through the provider takes the rows from the LCTO table, not from the memory of the
    // dataset that wrote them.
    lido.SetProvider(&provider);
    t.restart();
    lido.Open();
    const qint64 msLer = t.elapsed();
    t.restart();
    {
        auto cursor = con.ExecuteQuery(QStringLiteral("select EMPRESA, CHAVE, CONTA, DATA, VALOR, HIST from LCTO"));
        qint64 k = 0;
        while (cursor->Next())
            k += cursor->Value(1).toLongLong() > 0;
    }
    Linha("Open (leitura)", lido.RecordCount(), msLer, "cursor bruto", t.elapsed());
    t.restart();
    // CONTA repeats every 500 rows and DATA every 365, so the pair repeats every 36,500: a million
    // rows give about 27 rows per key, and the sort meets many ties.
    lido.SetIndexFieldNames(QStringLiteral("CONTA;DATA"));
    lido.First();
    Linha("Índice CONTA;DATA", lido.RecordCount(), t.elapsed(), "-", 0);
    return lido.RecordCount() == n ? 0 : 1;
}
