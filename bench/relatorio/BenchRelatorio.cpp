// Text files and report pages: GravarTXT of 1,000,000 rows and the Windows-1252 stream of
// 1,000,000 fixed-width lines (goal: 1,000,000 lines/s each), and a 10,000-row listing to PDF
// (goal: under 5 s, peak memory within 20 % of a 1,000-row listing). Exits 1 below a goal.
#include "bench/BenchMemoria.h"
#include "host/core/Conversoes_U.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/report/NRenderizadorRelatorio_U.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using BenchComum::MemoriaMiB;
using BenchComum::TempoCpuMs;

std::unique_ptr<TnClientDataSetMem> Lancamentos(qint64 n)
{
    auto ds = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsBench"));
    ds->AddField("EMPRESA", ftSmallint);
    ds->AddField("CHAVE", ftLargeint);
    ds->AddField("CONTA", ftInteger);
    ds->AddField("DATA", ftDate);
    ds->AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds->AddField("HIST", ftString, 60);
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    const QDate inicio(2026, 1, 1);
    TField* f[6];
    for (int i = 0; i < 6; ++i)
        f[i] = ds->Fields(i);
    for (qint64 i = 0; i < n; ++i) {
        ds->Append();
        f[0]->SetAsInteger(1);
        f[1]->SetAsLargeInt(i + 1);
        f[2]->SetAsInteger(int(1000 + i % 500));
        f[3]->SetAsDate(inicio.addDays(i % 365));
        f[4]->SetAsDecimal(Decimal::FromRaw(Decimal::Bruto(i % 100000 - 50000) * 1000000));
        f[5]->SetAsString(i % 7 ? QStringLiteral("Pagamento de fornecedor conforme nota") : QStringLiteral("Nota; \"ajuste\""));
        ds->Post();
    }
    return ds;
}

// The processor time beside a goal judged on the elapsed time.
void Cpu(qint64 linhas, double cpuMs)
{
    std::printf("%-40s %12.0f linhas/s\n", "  pelo tempo de CPU", cpuMs > 0 ? linhas * 1000.0 / cpuMs : 0);
}

bool Meta(const char* etapa, double valor, double meta, bool maior, const char* unidade)
{
    const bool ok = maior ? valor >= meta : valor <= meta;
    std::printf("%-40s %12.0f %s   meta %s %.0f   %s\n", etapa, valor, unidade, maior ? ">=" : "<=", meta, ok ? "ok" : "ABAIXO DA META");
    return ok;
}

} // namespace

// Child run: a listing of n rows to PDF; prints "pages ms peakMiB".
int ListagemPdf(qint64 n)
{
    QTemporaryDir pasta;
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    SetServicoRelatorio(gravador);
    auto ds = Lancamentos(n);
    Nutilobjeto::TnHandle<TnClientDataSet> h(ds.get());
    QElapsedTimer t;
    t.start();
    ShowReport(QStringLiteral("Listagem de Lançamentos"), {{QStringLiteral("pDados"), h.Texto()}});
    TnPedidoRelatorio p = gravador->Pedidos.back();
    p.report = nullptr;
    const int paginas = TnRenderizadorRelatorio(p).GerarPDF(pasta.filePath(QStringLiteral("l.pdf")));
    std::printf("%d %lld %.1f", paginas, static_cast<long long>(t.elapsed()), MemoriaMiB("VmHWM:"));
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--pdf")
        return ListagemPdf(QByteArray(argv[2]).toLongLong());
    QTemporaryDir pasta;
    bool ok = true;
    QElapsedTimer t;

    {
        auto ds = Lancamentos(1000000);
        const double cpu = TempoCpuMs();
        t.start();
        Nutildb::GravarTXT(*ds, pasta.filePath(QStringLiteral("txt.txt")));
        ok &= Meta("GravarTXT (1.000.000 linhas)", 1000000.0 * 1000 / std::max<qint64>(t.elapsed(), 1), 1000000, true, "linhas/s");
        Cpu(1000000, TempoCpuMs() - cpu);
    }
    {
        // fixed-width records prepared beforehand: the stream alone is measured
        std::vector<QString> registros;
        for (int i = 0; i < 1000; ++i)
            registros.push_back(PreencherDireita(QStringLiteral("CONTA%1").arg(i % 500), 20) + PreencherEsquerda(QString::number(i), 12, u'0')
                                + QStringLiteral("Lançamento de ajuste nº ") + PreencherEsquerda(QString::number(i), 6));
        const double cpu = TempoCpuMs();
        t.restart();
        TnFileStreamNotUnicode f(pasta.filePath(QStringLiteral("ansi.txt")));
        for (qint64 i = 0; i < 1000000; ++i)
            f.EscreverLinha(registros[size_t(i % 1000)]);
        f.Concluir();
        ok &= Meta("TnFileStreamNotUnicode (1.000.000 linhas)", 1000000.0 * 1000 / std::max<qint64>(t.elapsed(), 1), 1000000, true,
                   "linhas/s");
        Cpu(1000000, TempoCpuMs() - cpu);
    }
    // each listing in a process of its own, so the peaks compare
    double picos[2] = {0, 0};
    qint64 ms[2] = {0, 0};
    const qint64 linhas[2] = {1000, 10000};
    for (int k = 0; k < 2; ++k) {
        QProcess filho;
        filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pdf"), QString::number(linhas[k])});
        filho.waitForFinished(120000);
        const QStringList r = QString::fromUtf8(filho.readAllStandardOutput()).split(QLatin1Char(' '));
        ms[k] = r.value(1).toLongLong();
        picos[k] = r.value(2).toDouble();
        std::printf("listagem de %lld linhas em PDF: %s páginas, %lld ms, pico %.1f MiB\n", static_cast<long long>(linhas[k]),
                    qPrintable(r.value(0)), static_cast<long long>(ms[k]), picos[k]);
    }
    ok &= Meta("listagem de 10.000 linhas em PDF", double(ms[1]), 5000, false, "ms");
    // the 10,000-row listing may not grow memory by more than 20 % over the 1,000-row one
    ok &= Meta("pico 10.000 / 1.000 linhas (%)", picos[0] > 0 ? 100.0 * picos[1] / picos[0] : 1e9, 120, false, "%");
    return ok ? 0 : 1;
}
