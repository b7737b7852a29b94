// Layout import speed of entries: the posting company of bench/contabiliza; a generated file of
// N "L" entry records (half of them followed by one "G" managerial record) imported through the
// layouts of this folder by TVornDPImportarContabil (reading, the entry register's
// checks, writing, balances, in one transaction), beside the posting service
// TnDMContabilizaContabil alone posting the same entries staged in memory. Prints entries per
// second and peak memory of each; the goal is an import rate of at least half the posting rate.
// Usage: VornBenchImportacaoLctos [linhas]   (default 100000)
//        VornBenchImportacaoLctos --filho <sqlite|pg> <linhas> <importar|contabilizar>
#include "bench/BenchComum.h"
#include "bench/BenchImportacaoLctos.h"

#include "core/plan/VornFieldExpressions_U.h"
#include "entry/import/VornDPImportarContabil_U.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/NDMContabilizaContabil_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using BenchComum::LctoGerado;
using BenchComum::MemoriaMiB;

// Turns cents into the decimal-comma text written in the file: 1205 gives 12 and 5, padded to
// "12,05", and 7 gives "0,07". The amount must not be negative, because the remainder would bring
// its own minus sign after the comma.
QByteArray Valor(qint64 centavos)
{
    return QByteArray::number(centavos / 100) + ',' + QByteArray::number(centavos % 100).rightJustified(2, '0');
}

// Writes the import file. If the file can't be opened it returns silently, and in import mode the
// missing entries then fail the count check that ends Filho.
void GerarArquivo(const QString& arquivo, int linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray bloco;
    // Encenar calls the same generator with the same count, which is what makes the two measured
    // modes comparable.
    BenchComum::GerarLctos(linhas, [&](int i, const LctoGerado& l) {
        bloco += "L;1;" + QByteArray::number(l.estab) + ';' + l.data.toString(QStringLiteral("ddMMyyyy")).toLatin1() + ';'
                 + QByteArray::number(l.deb) + ';' + QByteArray::number(l.cred) + ';' + Valor(l.centavos) + ";1;DOCUMENTO "
                 + QByteArray::number(i) + "\r\n";
        // The managerial record carries no entry key, only its position right after the "L" record
        // ties the two together, so nothing may be written between them.
        if (l.gerencial)
            bloco += "G;1;" + QByteArray::number(l.centro) + ';' + Valor(l.centavos) + "\r\n";
        // Text is gathered up to about 1 MiB (1,048,576 bytes) per write, so memory stays flat
        // however many lines are asked for. The test runs after a whole entry, so a block never
        // splits an "L" from its "G".
        if (bloco.size() > (1 << 20)) {
            f.write(bloco);
            bloco.clear();
        }
    });
    // The remainder below the flush limit still has to go out; a small run is written entirely
    // here.
    f.write(bloco);
}

// Fills the service's two in-memory datasets straight from the generator, with no file or layout
// involved, so that posting can be timed alone.
void Encenar(TnDMContabilizaContabil& s, int linhas)
{
    TnClientDataSet& ds = s.cdsLctoCtb;
    TnClientDataSet& ger = s.cdsLctoGer;
    BenchComum::GerarLctos(linhas, [&](int i, const LctoGerado& l) {
        // Builds the exact value without passing through floating point: raw units are 1e-8, so
        // 12345 cents become 12,345,000,000, which is 123.45. The cast comes first so that the
        // product is computed in the raw type.
        const Decimal valor = Decimal::FromRaw(Decimal::Bruto(l.centavos) * 1000000);
        ds.Append();
        ds.FieldByName(QStringLiteral("CodigoEmpresa"))->SetAsInteger(1);
        // The generator's index serves as the entry key, and the managerial row below repeats it
        // to point to its entry.
        ds.FieldByName(QStringLiteral("ChaveLctoCtb"))->SetAsLargeInt(i);
        ds.FieldByName(QStringLiteral("CodigoEstab"))->SetAsInteger(l.estab);
        ds.FieldByName(QStringLiteral("DataLctoCtb"))->SetValue(l.data);
        ds.FieldByName(QStringLiteral("ContaCtbDeb"))->SetAsLargeInt(l.deb);
        ds.FieldByName(QStringLiteral("ContaCtbCred"))->SetAsLargeInt(l.cred);
        ds.FieldByName(QStringLiteral("CodigoHistCtb"))->SetAsInteger(1);
        ds.FieldByName(QStringLiteral("ComplHist"))->SetAsString(QStringLiteral("DOCUMENTO %1").arg(i));
        ds.FieldByName(QStringLiteral("ValorLctoCtb"))->SetAsDecimal(valor);
        ds.Post();
        // The managerial row takes the debit account and the full value of the entry, so a single
        // line distributes the whole debit side.
        if (l.gerencial) {
            ger.Append();
            ger.FieldByName(QStringLiteral("CodigoEmpresa"))->SetAsInteger(1);
            ger.FieldByName(QStringLiteral("ChaveLctoCtb"))->SetAsLargeInt(i);
            ger.FieldByName(QStringLiteral("CodigoCentroCusto"))->SetAsLargeInt(l.centro);
            ger.FieldByName(QStringLiteral("NaturLctoCtb"))->SetAsInteger(1);
            ger.FieldByName(QStringLiteral("ContaCtb"))->SetAsLargeInt(l.deb);
            ger.FieldByName(QStringLiteral("DataLctoCtb"))->SetValue(l.data);
            ger.FieldByName(QStringLiteral("ValorLctoGer"))->SetAsDecimal(valor);
            ger.Post();
        }
    });
}

// Runs one engine and one mode in this process and prints one result line. The exit code is 0 only
// if no exception was caught and the stored rows and balances match what was generated.
int Filho(const char* motor, int linhas, const QByteArray& modo)
{
    // The engine has to be in the environment before the database is opened below.
    qputenv("VORN_TEST_ENGINE", motor);
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("lctos.txt"));
    GerarArquivo(arquivo, linhas);
    BenchComum::Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    BenchComum::PrepararEmpresaImportacao(con);
    // The import process is created by class name further down, so its class must be registered
    // first; names already registered are skipped.
    for (auto [nome, info] : {std::pair{"TVornDMLctoCtb", TVornDMLctoCtb::InfoClasse()},
                              std::pair{"TVornDMLctoGer", TVornDMLctoGer::InfoClasse()},
                              std::pair{"TVornDPImportarContabil", TVornDPImportarContabil::InfoClasse()}})
        if (!Nutilform::ClasseRegistrada(QString::fromLatin1(nome)))
            Nutilform::nRegisterClass(info);
    // Baseline for the growth figure, taken after the file and company exist but before any
    // staging, so the rows staged by Encenar count as memory of the posting mode.
    const double antes = MemoriaMiB("VmRSS:");
    QElapsedTimer relogio;
    QString erros;
    if (modo == "importar") {
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPImportarContabil")));
        // The macro must expand to a string literal, since it is joined to the slash at compile
        // time.
        const QString leiautes = QStringLiteral(VORN_ARQUIVOS_IMPORTACAO "/");
        for (auto [alias, valor] : {std::pair{"pLeiauteLcto", leiautes + QStringLiteral("lcto.nli")},
                                    {"pLeiauteGer", leiautes + QStringLiteral("ger.nli")},
                                    {"pArquivo", arquivo},
                                    {"pGerarGerencial", QStringLiteral("0")},
                                    {"pPermitirErros", QStringLiteral("0")}})
            dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(valor);
        // Parameters are set before the clock starts, so the time covers reading, checking and
        // writing only.
        relogio.start();
        try {
            ExecutarProcesso(*dp, false);
        } catch (const std::exception& e) {
            // The exception is kept as text rather than ending the process, so the counts are
            // still printed and the database is closed.
            erros = QString::fromUtf8(e.what());
        }
    } else {
        TnDMContabilizaContabil servico;
        // The staged rows already bring their own keys from Encenar.
        servico.SetUtilizaAutoIncrementar(false);
        Encenar(servico, linhas);
        // Staging stays outside the measured time, while the commit is inside it.
        relogio.start();
        con.StartTransaction(1);
        try {
            servico.Contabilizar();
            con.Commit(1);
        } catch (const std::exception& e) {
            con.RollBack(1);
            erros = QString::fromUtf8(e.what());
        }
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    // VmHWM is the peak of the whole process since it started, not of the timed part alone.
    const double pico = MemoriaMiB("VmHWM:");
    auto valor = [](const char* sql) { return Nutilproduto::PegarValor(QString::fromLatin1(sql), {}); };
    const qint64 lctos = valor("select count(*) from LCTOCTB").toLongLong();
    const qint64 gers = valor("select count(*) from LCTOGER").toLongLong();
    // the stored balances hold what was posted, to the cent
    const Decimal lancado = Decimal::FromVariant(valor("select sum(VALORLCTOCTB) from LCTOCTB"));
    // Every generated entry has both a debit and a credit account, so each side must add up to the
    // sum of the entries: 100.00 and 50.00 give 150.00 of debits and 150.00 of credits. Debits are
    // checked in one balance table and credits in the other.
    const bool saldosCertos = Decimal::FromVariant(valor("select sum(VALORDEB) from SALDOCTBMENSAL")) == lancado
                              && Decimal::FromVariant(valor("select sum(VALORCRED) from SALDOCTB")) == lancado;
    // The rate uses the entries found in the table, not the number requested.
    std::printf("%-7s %8d linhas, %-12s %8lld lançamentos, %7lld gerenciais, total %s em %7.1f s: %8.0f lançamentos/s; "
                "pico %7.1f MiB (+%.1f MiB)\n",
                motor, linhas, modo.constData(), lctos, gers, qPrintable(lancado.ToString(2)), segundos, lctos / segundos,
                pico, pico - antes);
    std::fflush(stdout);
    banco.Fechar();
    if (!erros.isEmpty())
        std::fprintf(stderr, "erro: %s\n", qPrintable(erros.left(2000)));
    if (!saldosCertos)
        std::fprintf(stderr, "erro: os saldos armazenados não somam os lançamentos\n");
    // Integer division sets the expected managerial count: 100,001 lines must leave 50,000 rows.
    return erros.isEmpty() && saldosCertos && lctos == linhas && gers == linhas / 2 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Done before the branch because the child process needs the registration as well.
    VornFieldExpressions::Registrar(QStringLiteral("VornBenchImportacaoLctos"));
    if (argc == 5 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]), QByteArray(argv[4]));
    // Text that isn't a number reads as 0 and is raised to 1 line.
    const int linhas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    return BenchComum::CompararComContabilizacao(linhas) == 0 ? 0 : 1;
}
