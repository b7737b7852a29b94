// Posting speed of staged entries: a company with a chart, cost centres and managerial
// distribution; N staged entries (half of them with one managerial row) posted by
// TnDMContabilizaContabil in the caller's transaction, stored-balance triggers included.
// Prints entries per second, peak memory (and peak minus the staged input) beside the raw
// prepared-insert rate of bench/db on the same engine (on SQLite also beside its rate into a
// table with LCTOCTB's indexes), and beside the bare insert of the same rows into a copy of
// LCTOCTB with its indexes in the same run. Goals: SQLite at least half that bare insert,
// PostgreSQL at least 76 % of its raw prepared insert.
// Usage: VornBenchContabiliza [--somente-pg] [linhas...]   (default 250000 and 1000000)
//        VornBenchContabiliza --filho <sqlite|pg> <linhas>   (one measurement, one process)
//        VORN_BENCH_CHAVES_ESTRANGEIRAS=1: on PostgreSQL with the references as FOREIGN KEYs
#include "bench/BenchComum.h"
#include "bench/BenchEmpresaPostagem.h"
#include "bench/BenchMotores.h"

#include "core/plan/VornFieldExpressions_U.h"

#include "host/core/Decimal.h"
#include "host/db/Migracoes_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"
#include "posting/NDMContabilizaContabil_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <random>

namespace {

using BenchComum::Banco;
using BenchComum::MemoriaMiB;

constexpr int kAnaliticas = 60;   // per group: debit accounts in group 1 (with distribution), credit in group 2

void Preparar(TnDMConexao& con)
{
    con.SetSavepointPorComando(false);
    GuardaTransacao t(con);
    BenchComum::SemearEmpresaPostagem(con, kAnaliticas);
    // VORN_BENCH_CHAVES_ESTRANGEIRAS=1, PostgreSQL only (SQLite adds no constraint to a table that
    // exists): the references of entries and managerial rows as FOREIGN KEYs, to weigh them
    // against the checks made at deletion (host/docs/integridade-referencial.md)
    if (con.Config().tipo == TipoConexao::PostgreSQL && qEnvironmentVariableIntValue("VORN_BENCH_CHAVES_ESTRANGEIRAS") == 1)
        for (const char* fk : {
                 "alter table LCTOCTB add foreign key (CODIGOEMPRESA) references EMPRESA (CODIGOEMPRESA)",
                 "alter table LCTOCTB add foreign key (CODIGOEMPRESA, CODIGOESTAB) references ESTAB (CODIGOEMPRESA, CODIGOESTAB)",
                 "alter table LCTOCTB add foreign key (CODIGOEMPRESA, CONTACTBDEB) references PLANOESPEC (CODIGOEMPRESA, CONTACTB)",
                 "alter table LCTOCTB add foreign key (CODIGOEMPRESA, CONTACTBCRED) references PLANOESPEC (CODIGOEMPRESA, CONTACTB)",
                 "alter table LCTOCTB add foreign key (CODIGOHISTCTB) references HISTORICOCTB (CODIGOHISTCTB)",
                 "alter table LCTOCTB add foreign key (CODIGOEMPRESA, CODIGOLOTECTB) references LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB)",
                 "alter table LCTOGER add foreign key (CODIGOEMPRESA, CHAVELCTOCTB) references LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB)",
                 "alter table LCTOGER add foreign key (CODIGOEMPRESA, CODIGOCENTROCUSTO) references CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO)",
                 "alter table LCTOGER add foreign key (CODIGOEMPRESA, CONTACTB) references PLANOESPEC (CODIGOEMPRESA, CONTACTB)"})
            con.ExecuteDirect(QString::fromLatin1(fk));
    t.Commit();
    con.SetSavepointPorComando(true);
}

void Encenar(TnDMContabilizaContabil& s, int linhas)
{
    std::mt19937_64 rng(2026);
    std::uniform_int_distribution<int> dia(0, 364), conta(1, kAnaliticas);
    std::uniform_int_distribution<qint64> centavos(1, 5000000);
    TnClientDataSet& ds = s.cdsLctoCtb;
    TnClientDataSet& ger = s.cdsLctoGer;
    TField* f[] = {ds.FieldByName("CodigoEmpresa"), ds.FieldByName("ChaveLctoCtb"), ds.FieldByName("CodigoEstab"),
                   ds.FieldByName("DataLctoCtb"),   ds.FieldByName("ContaCtbDeb"),  ds.FieldByName("ContaCtbCred"),
                   ds.FieldByName("CodigoHistCtb"), ds.FieldByName("ComplHist"),    ds.FieldByName("ValorLctoCtb")};
    for (int i = 1; i <= linhas; ++i) {
        const QDate data = QDate(2026, 1, 1).addDays(dia(rng));
        const qint64 deb = 1000 + conta(rng), cred = 2000 + conta(rng);
        const Decimal valor = Decimal::FromRaw(Decimal::Bruto(centavos(rng)) * 1000000);
        ds.Append();
        f[0]->SetAsInteger(1);
        f[1]->SetAsLargeInt(i);
        f[2]->SetAsInteger(1 + i % 2);
        f[3]->SetValue(data);
        f[4]->SetAsLargeInt(deb);
        f[5]->SetAsLargeInt(cred);
        f[6]->SetAsInteger(1);
        f[7]->SetAsString(QStringLiteral("DOCUMENTO %1").arg(i));
        f[8]->SetAsDecimal(valor);
        ds.Post();
        if (i % 2 == 0) {
            ger.Append();
            ger.FieldByName("CodigoEmpresa")->SetAsInteger(1);
            ger.FieldByName("ChaveLctoCtb")->SetAsLargeInt(i);
            ger.FieldByName("CodigoCentroCusto")->SetAsLargeInt(10 + 10 * (i % 4 == 0));
            ger.FieldByName("NaturLctoCtb")->SetAsInteger(1);
            ger.FieldByName("ContaCtb")->SetAsLargeInt(deb);
            ger.FieldByName("DataLctoCtb")->SetValue(data);
            ger.FieldByName("ValorLctoGer")->SetAsDecimal(valor);
            ger.Post();
        }
    }
}

// The rows the posting wrote into LCTOCTB, inserted again one prepared statement per row into
// a copy of LCTOCTB with its indexes (and, on SQLite, its rounding triggers), in one
// transaction: the bare insert of the same rows. Answers rows per second.
double InsercaoBrutaDasMesmasLinhas(TnDMConexao& con)
{
    const bool sqlite = con.EhSQLite();
    if (sqlite) {
        auto ddl = [&](const char* tipo) {
            QStringList l;
            auto cur = con.ExecuteQuery(QStringLiteral("select sql from sqlite_master where type = :t and tbl_name = 'LCTOCTB' "
                                                       "and sql is not null"),
                                        QVariantMap{{QStringLiteral("t"), QString::fromLatin1(tipo)}});
            while (cur->Next())
                l << cur->Value(0).toString();
            return l;
        };
        static const QRegularExpression nome(QStringLiteral("\\bLCTOCTB\\b"));
        static const QRegularExpression indice(QStringLiteral("\\b(INDEX\\s+)(\\w+)"), QRegularExpression::CaseInsensitiveOption);
        for (const char* tipo : {"table", "index"})
            for (QString sql : ddl(tipo))
                con.ExecuteDirect(sql.replace(nome, QStringLiteral("LCTOCTB_BRUTO")).replace(indice, QStringLiteral("\\1BRUTO_\\2")));
        Migracoes::CriarGatilhosArredondamento(con);
    } else {
        con.ExecuteDirect(QStringLiteral("create table LCTOCTB_BRUTO (like LCTOCTB including defaults including indexes)"));
    }
    auto cur = con.ExecuteQuery(QStringLiteral("select * from LCTOCTB order by CODIGOEMPRESA, CHAVELCTOCTB"));
    const QStringList colunas = cur->FieldNames();
    const QList<QVariantList> linhas = cur->FetchAll();
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral(":c%1").arg(i);
    const QString sql = QStringLiteral("insert into LCTOCTB_BRUTO (%1) values (%2)")
                            .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    con.SetSavepointPorComando(false);
    QElapsedTimer relogio;
    relogio.start();
    con.StartTransaction(1);
    for (const QVariantList& l : linhas)
        con.ExecuteDirect(sql, l);
    con.Commit(1);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    con.SetSavepointPorComando(true);
    return linhas.size() / segundos;
}

int Filho(const char* motor, int linhas)
{
    qputenv("VORN_TEST_ENGINE", motor);
    Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    Preparar(con);
    BenchComum::RegistrarCadastrosPostagem();
    TnDMContabilizaContabil servico;
    servico.SetUtilizaAutoIncrementar(false);
    // the run's messages, printed when it fails
    TnFraListaMensagem mensagens;
    servico.SetMsgExibir(true);
    servico.SetMsgLista(&mensagens);
    if (const int lote = qEnvironmentVariableIntValue("VORN_BENCH_LOTE"); lote > 0)
        servico.SetTamanhoLote(lote);
    const double antes = MemoriaMiB("VmRSS:");
    Encenar(servico, linhas);
    // the staged input with the orders the service keeps over it
    servico.ConfigurarTransacao();
    servico.cdsLctoCtb.SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
    servico.cdsLctoGer.SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
    const double encenado = MemoriaMiB("VmRSS:") - antes;
    const double segundos = BenchComum::ContabilizarMedido(servico, con, mensagens);
    if (segundos < 0)
        return 1;
    const double pico = MemoriaMiB("VmHWM:");
    const qint64 lctos = Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOCTB"), {}).toLongLong();
    const qint64 gers = Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOGER"), {}).toLongLong();
    const qint64 saldos = Nutilproduto::PegarValor(QStringLiteral("select count(*) from SALDOCTB"), {}).toLongLong();
    // the stored balances hold what was posted: debits and credits of the daily and monthly
    // tables against the entries
    auto soma = [](const char* sql) { return Decimal::FromVariant(Nutilproduto::PegarValor(QString::fromLatin1(sql), {})); };
    const Decimal lancado = soma("select sum(VALORLCTOCTB) from LCTOCTB");
    const bool saldosCertos = soma("select sum(VALORDEB) from SALDOCTB") == lancado
                              && soma("select sum(VALORCRED) from SALDOCTB") == lancado
                              && soma("select sum(VALORDEB) from SALDOCTBMENSAL") == lancado
                              && soma("select sum(VALORCRED) from SALDOCTBMENSAL") == lancado;
    std::printf("%-7s %8d encenados: %8lld lançamentos, %7lld gerenciais, %6lld saldos em %7.1f s: %8.0f lançamentos/s; "
                "pico %7.1f MiB, entrada %7.1f MiB, pico - entrada %7.1f MiB\n",
                motor, linhas, lctos, gers, saldos, segundos, lctos / segundos, pico, encenado, pico - encenado);
    // the bare insert of the same rows with the same indexes, in this run
    const double bruta = InsercaoBrutaDasMesmasLinhas(con);
    std::printf("%-7s %8d: inserção bruta das mesmas linhas com os índices de LCTOCTB: %8.0f linhas/s; contabilização a "
                "%.1f %% dela\n",
                motor, linhas, bruta, 100.0 * lctos / segundos / bruta);
    std::fflush(stdout);
    banco.Fechar();
    if (!saldosCertos)
        std::fprintf(stderr, "erro: os saldos armazenados não somam os lançamentos (%s)\n", qPrintable(lancado.ToString()));
    return lctos == linhas && saldosCertos ? 0 : 1;
}

// Raw prepared-insert rate (one row per statement) of bench/db, per engine.
QHash<QString, double> TaxaBruta()
{
    QProcess p;
    p.start(QStringLiteral(VORN_BENCH_INSERCAO), {QStringLiteral("200000")});
    p.waitForFinished(-1);
    const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
    std::printf("%s", qPrintable(saida));
    QHash<QString, double> r;
    static const QRegularExpression linha(
        QStringLiteral("^(\\w+)\\s+1 linha\\(s\\)/comando.*:\\s+([0-9.]+) linhas/s(, com os índices)?"),
        QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(saida); it.hasNext();) {
        const auto m = it.next();
        r.insert(m.captured(1) + (m.hasCaptured(3) ? QStringLiteral("+indices") : QString()), m.captured(2).toDouble());
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // the accounting field-expression functions the entry register's field rules call, as the
    // plug-ins register them
    VornFieldExpressions::Registrar(QStringLiteral("VornBenchContabiliza"));
    if (argc == 4 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]));
    bool somentePg = false;
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--somente-pg")
            somentePg = true;
        else
            tamanhos.push_back(std::max(1, std::atoi(argv[i])));
    }
    if (tamanhos.empty())
        tamanhos = {250000, 1000000};
    const QHash<QString, double> bruta = TaxaBruta();
    int falhas = 0;
    for (const char* m : BenchComum::Motores(somentePg)) {
        const QString motor = QString::fromLatin1(m);
        for (int n : tamanhos) {
            QString saida;
            if (BenchComum::Filho(motor, {QString::number(n)}, &saida) != 0)
                ++falhas;
            std::printf("%s", qPrintable(saida));
            static const QRegularExpression taxa(QStringLiteral("([0-9.]+) lançamentos/s"));
            const auto m = taxa.match(saida);
            const double daBruta = m.hasMatch() && bruta.value(motor) > 0 ? 100.0 * m.captured(1).toDouble() / bruta.value(motor) : 0;
            if (daBruta > 0)
                std::printf("%-7s %8d: %.1f %% da inserção bruta preparada (%.0f linhas/s)\n", qPrintable(motor), n, daBruta,
                            bruta.value(motor));
            if (const double indices = bruta.value(motor + QStringLiteral("+indices")); m.hasMatch() && indices > 0)
                std::printf("%-7s %8d: %.1f %% da inserção bruta com os índices de LCTOCTB (%.0f linhas/s)\n",
                            qPrintable(motor), n, 100.0 * m.captured(1).toDouble() / indices, indices);
            // the goals: on SQLite half the bare insert of the same rows with LCTOCTB's indexes (in
            // the same run); on PostgreSQL 76 % of the raw prepared insert
            static const QRegularExpression mesmas(QStringLiteral("contabilização a ([0-9.]+) % dela"));
            const auto g = mesmas.match(saida);
            const bool sqlite = motor == QLatin1String("sqlite");
            const double obtido = sqlite ? (g.hasMatch() ? g.captured(1).toDouble() : 0) : daBruta;
            const double meta = sqlite ? 50 : 76;
            std::printf("%-7s %8d: contabilização a %.1f %% %s (meta: pelo menos %.0f %%): %s\n", qPrintable(motor), n, obtido,
                        sqlite ? "da inserção bruta das mesmas linhas com os índices" : "da inserção bruta preparada", meta,
                        obtido >= meta ? "atingida" : "NÃO atingida");
            if (obtido < meta)
                ++falhas;
            std::fflush(stdout);
        }
    }
    return falhas == 0 ? 0 : 1;
}
