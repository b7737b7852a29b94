// Writes N fixed-width records (default 1,000,000; VORN_BENCH_LINHAS or the first argument)
// through the file generator and reads N "|" lines through TImporterFile; prints lines per
// second beside the goals and the reader's peak memory against a file of N/10 lines.
#include "bench/BenchMemoria.h"
#include "host/framework/ImporterFile_U.h"
#include "host/framework/NDPGerarArquivoGenerator_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace Ugeraarquivo;

namespace {

// Times writing and then reading text files inside one temporary directory. The generator subclass
// is driven through CriarGravador, Configurar, Iniciar, Escrever and Finalizar, with its two
// callbacks supplying the rows. Two "|" files, one a tenth the size of the other, are then written
// directly, and Ler parses each with a new TImporterFile, so that the two memory peaks can be
// compared.
class TBenchDPGerarArquivo : public TnDPGerarArquivoGenerator
{
public:
    qint64 total = 0;
    QString GetFileNameArquivo() override { return QStringLiteral("lancamentos.txt"); }
    void DepoisConfigurar() override
    {
        TRecord& r = Registros().CreateRecord(QStringLiteral("00"));
        r.CreateFieldToString(QStringLiteral("TIPO"), 2, QLatin1Char(' '), taEsquerda, true, true).SetAsString(QStringLiteral("00"));
        r.CreateFieldToString(QStringLiteral("CONTA"), 10, QLatin1Char('0'), taDireita);
        r.CreateFieldToDate(QStringLiteral("DATA"), QStringLiteral("DDMMYYYY"), 8);
        r.CreateFieldToNumeric(QStringLiteral("VALOR"), 15, 2);
        r.CreateFieldToString(QStringLiteral("HISTORICO"), 40);
        // The post-increment means m_i is already 1 after the first call that answers true; with
        // total at 0 the first call answers false and there are no rows.
        r.OnProximo = [this](TRecord&) { return m_i++ < total; };
        r.OnPreencher = [this](TRecord& rec) {
            // Accounts cycle through 1000 to 1499, since % binds before +.
            rec.Campo(1).SetAsInteger(1000 + m_i % 500);
            // The offset stays within 0 to 364 days, so dates never leave 2026; m_i = 365 gives 1
            // January again.
            rec.Campo(2).SetAsDate(QDate(2026, 1, 1).addDays(int(m_i % 365)));
            // Widened to Bruto before multiplying. The raw value is -4000000 at m_i = 1, zero at 5
            // and positive from 6 on, so signs vary.
            rec.Campo(3).SetAsDecimal(Decimal::FromRaw(Decimal::Bruto(m_i) * 1000000 - 5000000));
            rec.Campo(4).SetAsString(QStringLiteral("Pagamento de fornecedor conforme nota"));
            return true;
        };
    }

private:
    qint64 m_i = 0;
};

// The goal is judged on the elapsed time; the processor time shows the step on a machine of its own.
void Resultado(const char* etapa, qint64 linhas, qint64 ms, double cpuMs, double meta)
{
    // A run under 1 ms gives a rate of 0 instead of dividing by zero, and so counts as below the
    // goal.
    const double porSeg = ms > 0 ? linhas * 1000.0 / ms : 0;
    std::printf("%-34s %10.0f linhas/s (%6lld ms; CPU %6.0f ms, %.0f linhas/s)   meta %.0f   %s\n", etapa, porSeg,
                static_cast<long long>(ms), cpuMs, cpuMs > 0 ? linhas * 1000.0 / cpuMs : 0, meta,
                porSeg >= meta ? "ok" : "ABAIXO DA META");
}

void GravarArquivoPipe(const QString& arquivo, qint64 n)
{
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    QByteArray bloco;
    for (qint64 i = 0; i < n; ++i) {
        bloco += "|I200|" + QByteArray::number(i + 1) + "|01012026|1.234,56|D|Pagamento de fornecedor|\r\n";
        // Lines are gathered into blocks of just over 1 MiB, which keeps the number of writes
        // small; the last partial block is written after the loop.
        if (bloco.size() > 1 << 20) {
            f.write(bloco);
            bloco.clear();
        }
    }
    f.write(bloco);
}

// Reads the file; answers the elapsed ms, the processor ms and the peak resident memory growth in MiB.
qint64 Ler(const QString& pasta, const QString& nome, qint64& lidas, double& cpuMs, double& picoMiB)
{
    TImporterFile leitor;
    leitor.SetDiretorio(pasta);
    leitor.SetArquivo(nome);
    TRecord& r = leitor.Layouts().CreateRecord(QStringLiteral("I200"));
    r.SetFieldNamesRecord({QStringLiteral("REG")});
    // The line starts with "|", so INI takes the empty text before it. That puts REG at index 1
    // and VL_LCTO at index 4, the one OnLer reads.
    r.CreateFieldToString(QStringLiteral("INI"), 1);
    r.CreateFieldToString(QStringLiteral("REG"), 4);
    r.CreateFieldToString(QStringLiteral("NUM_LCTO"), 20);
    r.CreateFieldToDate(QStringLiteral("DT_LCTO"), QStringLiteral("DDMMYYYY"), 8);
    r.CreateFieldToNumeric(QStringLiteral("VL_LCTO"), 19, 2);
    r.CreateFieldToString(QStringLiteral("IND_LCTO"), 1);
    r.CreateFieldToString(QStringLiteral("HIST"), 200);
    Decimal soma;
    lidas = 0;
    r.OnLer = [&](TImporterFile&, TRecord& rec, bool&) {
        soma += rec.Campo(4).AsDecimal();
        ++lidas;
    };
    // The baseline is taken and the peak reset once the layout exists; without the reset, the peak
    // of earlier steps would be charged to this read.
    const double antes = BenchComum::MemoriaMiB("VmRSS:");
    BenchComum::ZerarPico();
    QElapsedTimer t;
    const double cpu = BenchComum::TempoCpuMs();
    t.start();
    leitor.Execute();
    const qint64 ms = t.elapsed();
    cpuMs = BenchComum::TempoCpuMs() - cpu;
    picoMiB = BenchComum::MemoriaMiB("VmHWM:") - antes;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 n = qEnvironmentVariableIntValue("VORN_BENCH_LINHAS");
    if (argc > 1)
        n = QString::fromLocal8Bit(argv[1]).toLongLong();
    // Catches an unset or unreadable count as well, since both conversions answer 0 for those.
    if (n <= 0)
        n = 1000000;
    QTemporaryDir dir;

    TBenchDPGerarArquivo g;
    g.total = n;
    g.SetDiretorioDestino(dir.path());
    g.CriarGravador();
    g.Configurar();
    QElapsedTimer t;
    const double cpu = BenchComum::TempoCpuMs();
    t.start();
    g.Iniciar();
    g.Escrever();
    g.Finalizar();
    Resultado("gerador (largura fixa)", g.RegistrosGravados(), t.elapsed(), BenchComum::TempoCpuMs() - cpu, 1000000);

    GravarArquivoPipe(dir.filePath(QStringLiteral("pequeno.txt")), n / 10);
    GravarArquivoPipe(dir.filePath(QStringLiteral("grande.txt")), n);
    qint64 lidas = 0;
    double picoPequeno = 0, picoGrande = 0, cpuMs = 0;
    // Only picoPequeno is kept from this read; the next call overwrites lidas and cpuMs.
    Ler(dir.path(), QStringLiteral("pequeno.txt"), lidas, cpuMs, picoPequeno);
    const qint64 ms = Ler(dir.path(), QStringLiteral("grande.txt"), lidas, cpuMs, picoGrande);
    Resultado("leitor \"|\" (TImporterFile)", lidas, ms, cpuMs, 500000);
    // The large file may use 10% plus 1 MiB more than the small one: 20 MiB allows 23 MiB. A
    // missed goal shows only in the text, as the exit status stays 0.
    std::printf("%-34s pico +%.1f MiB (%lld linhas) contra +%.1f MiB (%lld linhas)   %s\n", "memória do leitor", picoGrande,
                static_cast<long long>(n), picoPequeno, static_cast<long long>(n / 10),
                picoGrande <= picoPequeno * 1.1 + 1.0 ? "ok" : "CRESCE COM O ARQUIVO");
    return 0;
}
