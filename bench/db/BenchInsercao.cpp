// Rows per second inserting journal-entry-shaped rows (LCTOCTB-like) through one prepared
// statement in one transaction, on SQLite and, when VORN_TEST_PG is set, on PostgreSQL.
// Each engine runs twice: one row per statement and 100 rows per statement (PostgreSQL
// one row per statement on a tenth of the rows: each row is a round trip); SQLite once more,
// one row per statement into a table with the five secondary indexes of LCTOCTB (the entry
// table every posting writes), which shows what those indexes cost an insert.
// Usage: VornBenchInsercaoDb [linhas]   (default 1,000,000)
#include "host/core/Decimal.h"
#include "host/db/Migracoes_U.h"
#include "host/db/Nutildb_U.h"
#include "host/testkit/BancoTeste.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

const char* const Tabela =
    "CREATE TABLE BENCH_LCTOCTB (CODIGOEMPRESA INTEGER NOT NULL, CHAVELCTOCTB BIGINT NOT NULL, "
    "DATALCTOCTB DATE NOT NULL, CODIGOESTAB INTEGER NOT NULL, CONTACTBDEB BIGINT, CONTACTBCRED BIGINT, "
    "VALORLCTOCTB NUMERIC(18,2) NOT NULL, CODIGOHISTCTB INTEGER, HISTORICO TEXT, TRANSCTB BIGINT NOT NULL, "
    "TIPOLCTOCTB CHAR(2), CODIGOUSUARIO INTEGER, DATAHORACADAST TIMESTAMP, "
    "PRIMARY KEY (CODIGOEMPRESA, CHAVELCTOCTB))";

const char* const Colunas =
    "INSERT INTO BENCH_LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB, CODIGOESTAB, CONTACTBDEB, "
    "CONTACTBCRED, VALORLCTOCTB, CODIGOHISTCTB, HISTORICO, TRANSCTB, TIPOLCTOCTB, CODIGOUSUARIO, DATAHORACADAST) VALUES ";
constexpr int CamposPorLinha = 11;

// The secondary indexes of LCTOCTB.
const char* const Indices[] = {
    "CREATE INDEX BENCH_LCTOCTB_DATA ON BENCH_LCTOCTB (CODIGOEMPRESA, DATALCTOCTB)",
    "CREATE INDEX BENCH_LCTOCTB_TRANS ON BENCH_LCTOCTB (CODIGOEMPRESA, TRANSCTB)",
    "CREATE INDEX BENCH_LCTOCTB_DEB ON BENCH_LCTOCTB (CODIGOEMPRESA, CONTACTBDEB, DATALCTOCTB)",
    "CREATE INDEX BENCH_LCTOCTB_CRED ON BENCH_LCTOCTB (CODIGOEMPRESA, CONTACTBCRED, DATALCTOCTB)",
    // LCTOCTB's batch index (CODIGOEMPRESA, CODIGOLOTECTB): one value on every row, as the user here
    "CREATE INDEX BENCH_LCTOCTB_LOTE ON BENCH_LCTOCTB (CODIGOEMPRESA, CODIGOUSUARIO)"};

// Prepared insert of `porComando` rows per statement.
QString Insercao(int porComando)
{
    QStringList linhas;
    for (int i = 0; i < porComando; ++i)
        linhas << QStringLiteral("(:empresa%1, :chave%1, :data%1, :estab%1, :deb%1, :cred%1, :valor%1, :hist%1, "
                                 ":historico%1, :trans%1, 'LN', 1, :quando%1)").arg(i);
    return QString::fromLatin1(Colunas) + linhas.join(u',');
}

void Linha(QVariantList& p, int base, int i, const QDate& inicio, const QDateTime& quando)
{
    p[base + 0] = 1;
    p[base + 1] = qint64(i) + 1;
    p[base + 2] = inicio.addDays(i % 365);
    p[base + 3] = 1 + i % 2;
    p[base + 4] = qint64(1000 + i % 500);
    p[base + 5] = qint64(2000 + i % 700);
    p[base + 6] = QVariant::fromValue(Decimal::FromRaw(Decimal::Bruto(1 + (i * 7919LL) % 10000000) * 1000000));
    p[base + 7] = 1 + i % 50;
    p[base + 8] = QStringLiteral("Lançamento de teste número %1").arg(i);
    p[base + 9] = qint64(i / 2) + 1;
    p[base + 10] = quando;
}

void Medir(const char* motor, int linhas, int porComando, bool comIndices = false)
{
    qputenv("VORN_TEST_ENGINE", motor);
    VornTestKit::BancoTeste banco;
    TnDMConexao& con = banco.Conexao();
    con.ExecuteDirect(QString::fromLatin1(Tabela));
    if (comIndices)
        for (const char* indice : Indices)
            con.ExecuteDirect(QString::fromLatin1(indice));
    Migracoes::CriarGatilhosArredondamento(con);   // SQLite: the amount-rounding triggers, as in production
    con.SetSavepointPorComando(false);
    const QString sql = Insercao(porComando);
    const QDate inicio(2026, 1, 1);
    const QDateTime quando = QDateTime::currentDateTime();
    QVariantList p(CamposPorLinha * porComando);
    QElapsedTimer relogio;
    relogio.start();
    con.StartTransaction(1);
    for (int i = 0; i + porComando <= linhas; i += porComando) {
        for (int k = 0; k < porComando; ++k)
            Linha(p, k * CamposPorLinha, i + k, inicio, quando);
        con.ExecuteDirect(sql, p);
    }
    con.Commit(1);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const int gravadas = Nutildb::PegarValorCampo(con, QStringLiteral("BENCH_LCTOCTB"), QStringLiteral("COUNT(*)"), QString()).toInt();
    std::printf("%-7s %3d linha(s)/comando %9d linhas em %7.2f s: %10.0f linhas/s%s%s\n", motor, porComando, gravadas,
                segundos, gravadas / segundos, comIndices ? ", com os índices de LCTOCTB" : "",
                gravadas == linhas - linhas % porComando ? "" : " (contagem divergente!)");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    try {
        for (int porComando : {1, 100})
            Medir("sqlite", linhas, porComando);
        Medir("sqlite", linhas, 1, true);
        if (!qEnvironmentVariableIsEmpty("VORN_TEST_PG")) {
            // One round trip per row: a tenth of the rows gives the same rate in a fraction of the time.
            Medir("pg", std::max(linhas / 10, 1), 1);
            Medir("pg", linhas, 100);
        } else
            std::printf("pg         (VORN_TEST_PG não definido: PostgreSQL não medido)\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
        return 1;
    }
    return 0;
}
