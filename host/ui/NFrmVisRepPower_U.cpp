// The report viewer.
#include "host/ui/NFrmVisRepPower_U.h"

#include "host/framework/NDialogos_U.h"
#include "host/report/NRenderizadorRelatorio_U.h"
#include "host/ui/NDialogosQt_U.h"

#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

// Shows a report in a preview and sends the same renderer's output to the printer, a PDF or a text
// file. The dialog keeps its own copy of the request and builds the renderer on that copy. The
// preview asks for pages through paintRequested, which the renderer answers by painting on the
// printer it is given. TnServicoRelatorioPrevia wraps this in a modal call, so its caller waits
// until the viewer is closed.
TnFrmVisRepPower::TnFrmVisRepPower(const TnPedidoRelatorio& pedido, QWidget* parent)
    : QDialog(parent), m_pedido(pedido)
{
    setObjectName(QStringLiteral("nFrmVisRepPower"));
    setWindowTitle(m_pedido.definicao ? m_pedido.definicao->titulo : m_pedido.modelo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_render = std::make_unique<TnRenderizadorRelatorio>(m_pedido);
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Puts the painting origin at the corner of the paper instead of the printable area.
    m_printer->setFullPage(true);
    auto* lay = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("nToolBarPrevia"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lay->addWidget(barra);
    m_previa = new QPrintPreviewWidget(m_printer.get(), this);
    m_previa->setObjectName(QStringLiteral("nPrevia"));
    lay->addWidget(m_previa, 1);
    connect(m_previa, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        // The error is shown here because an exception must not travel through Qt's signal code.
        try {
            m_render->Pintar(*p);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    auto acao = [&](const QString& nome, const QString& caption, auto fn) {
        QAction* a = barra->addAction(caption, this, fn);
        a->setObjectName(nome);
        return a;
    };
    acao(QStringLiteral("actZoomMais"), QStringLiteral("Zoom +"), [this] { m_previa->zoomIn(); });
    acao(QStringLiteral("actZoomMenos"), QStringLiteral("Zoom -"), [this] { m_previa->zoomOut(); });
    acao(QStringLiteral("actAjustar"), QStringLiteral("Ajustar à largura"), [this] { m_previa->fitToWidth(); });
    acao(QStringLiteral("actImprimir"), QStringLiteral("Imprimir"), [this] {
        QPrintDialog d(m_printer.get(), this);
        if (d.exec() == QDialog::Accepted)
            m_render->Pintar(*m_printer);
    });
    // True saves a PDF, false a text file. The slots below hold copies of this lambda, since the
    // local one ends with the constructor.
    auto salvar = [this](bool pdf) {
        const QString arquivo = SelecionarArquivo(pdf ? QStringLiteral("Arquivos PDF (*.pdf)") : QStringLiteral("Arquivos texto (*.txt)"),
                                                  pdf ? QStringLiteral("pdf") : QStringLiteral("txt"), QStringLiteral("Salvar"), true);
        // An empty name means that no file was chosen.
        if (arquivo.isEmpty())
            return;
        try {
            pdf ? SalvarPDF(arquivo) : SalvarTexto(arquivo);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    };
    acao(QStringLiteral("actSalvarPDF"), QStringLiteral("Salvar PDF"), [salvar] { salvar(true); });
    if (m_pedido.modo == 2)
        acao(QStringLiteral("actSalvarTexto"), QStringLiteral("Salvar texto"), [salvar] { salvar(false); });
    acao(QStringLiteral("actFechar"), QStringLiteral("Fechar"), [this] { accept(); });
    resize(900, 700);
    // Emits paintRequested at once, so it has to follow the connection and the creation of the
    // renderer.
    m_previa->updatePreview();
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TnFrmVisRepPower::~TnFrmVisRepPower() = default;

int TnFrmVisRepPower::Paginas() const { return m_previa->pageCount(); }

// Called directly, this lets errors of the renderer reach the caller; the toolbar button catches
// and shows them.
int TnFrmVisRepPower::SalvarPDF(const QString& arquivo) { return m_render->GerarPDF(arquivo); }

int TnFrmVisRepPower::SalvarTexto(const QString& arquivo) { return m_render->GerarTexto(arquivo); }

void TnServicoRelatorioPrevia::Imprimir(TnPedidoRelatorio& pedido)
{
    TnFrmVisRepPower f(pedido, Nutilui::JanelaAtiva());
    TnDialogosQt::AoExibir(&f);
    f.exec();
}
