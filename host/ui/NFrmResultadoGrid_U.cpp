// Result grid with footer sums, column choice and CSV export.
#include "host/ui/NFrmResultadoGrid_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmVisual_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace Nutilui {
QString CampoCSV(const QString& texto)
{
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n')))
        return texto;
    return QLatin1Char('"') + QString(texto).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}
} // namespace Nutilui

TnFrmResultadoGrid::TnFrmResultadoGrid(TnClientDataSet* ds, const QString& titulo, QWidget* parent)
    : QDialog(parent), m_ds(ds)
{
    setObjectName(QStringLiteral("nFrmResultadoGrid"));
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* lay = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* exportar = new QPushButton(QStringLiteral("Exportar CSV"), this);
    exportar->setObjectName(QStringLiteral("btnExportarCSV"));
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    barra->addStretch(1);
    barra->addWidget(imprimir);
    barra->addWidget(exportar);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    lay->addLayout(barra);
    m_modelo = new TnModeloDataSet(ds);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("nDBGrid"));
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setAlternatingRowColors(true);
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    // no row numbers: the footer's columns line up with the grid's
    m_grade->verticalHeader()->hide();
    lay->addWidget(m_grade, 1);
    m_rodape = new QTableWidget(1, m_modelo->columnCount(), this);
    m_rodape->setObjectName(QStringLiteral("nRodape"));
    m_rodape->horizontalHeader()->hide();
    m_rodape->verticalHeader()->hide();
    m_rodape->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rodape->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rodape->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rodape->setFixedHeight(m_rodape->rowHeight(0) + 4);
    lay->addWidget(m_rodape);
    QHeaderView* h = m_grade->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, [this](int i, int, int n) { m_rodape->setColumnWidth(i, n); });
    connect(m_grade->horizontalScrollBar(), &QScrollBar::valueChanged, m_rodape->horizontalScrollBar(), &QScrollBar::setValue);
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(h, &QHeaderView::customContextMenuRequested, this, [this, h](const QPoint& p) {
        QMenu menu(this);
        for (int c = 0; c < m_modelo->columnCount(); ++c) {
            QAction* q = menu.addAction(m_modelo->headerData(c, Qt::Horizontal).toString());
            q->setCheckable(true);
            q->setChecked(!m_grade->isColumnHidden(c));
            connect(q, &QAction::toggled, this, [this, c](bool v) { SetColunaVisivel(c, v); });
        }
        menu.exec(h->mapToGlobal(p));
    });
    connect(exportar, &QPushButton::clicked, this, [this] {
        const QString arquivo = SelecionarArquivo(QStringLiteral("Arquivos CSV (*.csv)"), QStringLiteral("csv"),
                                                  QStringLiteral("Exportar"), true);
        if (arquivo.isEmpty())
            return;
        try {
            ExportarCSV(arquivo);
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    m_observador = ds->AddObservador([this](TTipoNotificacao t, int) {
        if (t != ntScroll)
            AtualizarRodape();
    });
    m_grade->resizeColumnsToContents();
    AtualizarRodape();
    resize(900, 520);
}

void TnFrmResultadoGrid::Imprimir()
{
    try {
        Nutilobjeto::TnHandle<TnClientDataSet> h(m_ds);
        ShowReport(windowTitle(), {{QStringLiteral("ReportFor"), QStringLiteral("1")}, {QStringLiteral("pDados"), h.Texto()}});
    } catch (const std::exception& e) {
        Nutilui::MostrarErro(e, this);
    }
}

TnFrmResultadoGrid::~TnFrmResultadoGrid()
{
    m_ds->RemoveObservador(m_observador);
    m_grade->setModel(nullptr);
    delete m_modelo;
}

void TnFrmResultadoGrid::AtualizarRodape()
{
    m_rodape->setColumnCount(m_modelo->columnCount());
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        TField* f = m_modelo->Campo(c);
        QString texto;
        if (f && f->IsNumeric() && f->Items.isEmpty() && m_ds->Active()
            && (f->DataType() == ftFMTBcd || f->DataType() == ftFloat)) {
            try {
                texto = Nutilui::TextoValor(QVariant::fromValue(m_ds->SumFloatValue(f->FieldName())), f->DisplayFormat);
            } catch (const std::exception&) {
                texto.clear();
            }
        }
        auto* item = new QTableWidgetItem(texto);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont fonte = item->font();
        fonte.setBold(true);
        item->setFont(fonte);
        m_rodape->setItem(0, c, item);
        // the sum fits its column
        const int largura = QFontMetrics(fonte).horizontalAdvance(texto) + 16;
        if (m_grade->columnWidth(c) < largura)
            m_grade->setColumnWidth(c, largura);
        m_rodape->setColumnWidth(c, m_grade->columnWidth(c));
        m_rodape->setColumnHidden(c, m_grade->isColumnHidden(c));
    }
}

QString TnFrmResultadoGrid::TextoRodape(int coluna) const
{
    const QTableWidgetItem* item = m_rodape->item(0, coluna);
    return item ? item->text() : QString();
}

void TnFrmResultadoGrid::SetColunaVisivel(int coluna, bool visivel)
{
    m_grade->setColumnHidden(coluna, !visivel);
    m_rodape->setColumnHidden(coluna, !visivel);
}

void TnFrmResultadoGrid::ExportarCSV(const QString& arquivo) const
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    QStringList linha;
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (!m_grade->isColumnHidden(c))
            linha << Nutilui::CampoCSV(m_modelo->headerData(c, Qt::Horizontal).toString());
    out << linha.join(QLatin1Char(';')) << '\n';
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        linha.clear();
        for (int c = 0; c < m_modelo->columnCount(); ++c)
            if (!m_grade->isColumnHidden(c))
                linha << Nutilui::CampoCSV(m_modelo->Texto(r, c));
        out << linha.join(QLatin1Char(';')) << '\n';
    }
    out.flush();
    if (f.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Falha ao gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}
