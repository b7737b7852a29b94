// The file destination of batch runs and the library's entry point.
#include "host/report/NServicoRelatorioArquivo_U.h"

#include "host/core/Excecoes.h"
#include "host/report/NRenderizadorRelatorio_U.h"

#include <QGuiApplication>

// Handles one report per call: refuses a name that is not .pdf or .txt, picks the output name,
// renders, and records file and page count.
void TnServicoRelatorioArquivo::Imprimir(TnPedidoRelatorio& pedido)
{
    if (!ExtensaoValida(m_arquivo))
        throw Exception(QStringLiteral("O relatório só pode ser gravado em .pdf ou .txt: \"%1\".").arg(m_arquivo));
    // a second report of the same run goes beside the first ("nome-2.pdf")
    QString arquivo = m_arquivo;
    if (!m_gerados.empty()) {
        const QFileInfo fi(m_arquivo);
        // completeBaseName keeps inner dots: with one report already listed, "dir/a.b.pdf" gives
        // "dir/a.b-2.pdf". The suffix is kept, so the format stays the same.
        arquivo = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral("-%1.").arg(m_gerados.size() + 1) + fi.suffix();
    }
    TnRenderizadorRelatorio r(pedido);
    const int paginas = QFileInfo(arquivo).suffix().toLower() == QLatin1String("pdf") ? r.GerarPDF(arquivo) : r.GerarTexto(arquivo);
    // Reached when writing did not throw, so a failed report is not listed and does not use up a
    // number.
    m_gerados.push_back({arquivo, paginas});
}

namespace {

QCoreApplication* CriarAplicacao(int& argc, char** argv)
{
    // reports need no display
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so the caller's variables must outlive
    // it.
    return new QGuiApplication(argc, argv);
}

std::shared_ptr<TnServicoRelatorioArquivo> CriarServicoArquivo(const QString& arquivo)
{
    return std::make_shared<TnServicoRelatorioArquivo>(arquivo);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const TnEntradaRelatorio* VornEntradaRelatorio()
{
    // Static, so the returned pointer stays valid after the call.
    static const TnEntradaRelatorio entrada{&CriarAplicacao, &CriarServicoArquivo};
    return &entrada;
}
