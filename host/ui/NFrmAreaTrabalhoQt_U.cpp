// Work-area page of the main window.
#include "host/ui/NFrmAreaTrabalhoQt_U.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParamAreaTrabalho_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/ui/NFrmMenu_U.h"
#include "host/ui/NDialogosQt_U.h"

#include <QColor>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Builds the page of one work area and runs the entries chosen on it. The constructor loads the
// area's detail, then adds a header and a scrollable menu whose groups become columns of buttons.
// Each button keeps its own copy of its menu item and passes it to Escolher, which prints a report
// or opens a class through the main window. The area itself is read only during construction.
QString Cor(int numero) { return QColor(Nutilestilo::Vermelho(numero), Nutilestilo::Verde(numero), Nutilestilo::Azul(numero)).name(); }
} // namespace

TnFrmAreaTrabalho::TnFrmAreaTrabalho(TnDMPowerParamAreaTrabalho* area, TnFrmMenu* menu, QWidget* parent)
    : QWidget(parent), m_menu(menu)
{
    setObjectName(QStringLiteral("pg") + area->ClassName());
    area->CarregarDetalhe(area->ClassName());
    setWindowTitle(area->GetTituloArea());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MontarCabecalho(area));
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("nScrollBoxMenu"));
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(MontarMenu(area));
    layout->addWidget(rolagem, 1);
}

QWidget* TnFrmAreaTrabalho::MontarCabecalho(TnDMPowerParamAreaTrabalho* area)
{
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("nContainerCabecalho"));
    auto* grade = new QGridLayout(cabecalho);
    auto* imagem = new QLabel(cabecalho);
    imagem->setObjectName(QStringLiteral("imgArea"));
    const QPixmap figura(area->GetImagemArea());
    // The picture is fitted inside 220 by 200 without distortion, so one of 440 by 200 becomes 220
    // by 100. A null pixmap leaves the label empty.
    if (!figura.isNull())
        imagem->setPixmap(figura.scaled(QSize(220, 200), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    grade->addWidget(imagem, 0, 0, 3, 1);
    auto* titulo = new QLabel(area->GetTituloArea(), cabecalho);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont fonte = titulo->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.8);
    fonte.setBold(true);
    titulo->setFont(fonte);
    titulo->setStyleSheet(QStringLiteral("color: %1").arg(Cor(area->GetMenuColor())));
    grade->addWidget(titulo, 0, 1);
    auto* descricao = new QLabel(area->GetDescricaoArea(), cabecalho);
    descricao->setObjectName(QStringLiteral("lblDescricao"));
    descricao->setWordWrap(true);
    grade->addWidget(descricao, 1, 1);
    const QString link = area->GetLinkAjuda();
    // The link is placed inside an HTML attribute, so quotes and ampersands must be escaped or
    // they would break the tag.
    auto* ajuda = new QLabel(QStringLiteral("<a href=\"%1\">Ajuda</a>").arg(link.toHtmlEscaped()), cabecalho);
    ajuda->setObjectName(QStringLiteral("lblAjuda"));
    ajuda->setToolTip(link);
    ajuda->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // QLabel does not open external links by default; it emits linkActivated, and this handler
    // passes the address to the desktop.
    connect(ajuda, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    grade->addWidget(ajuda, 2, 1, Qt::AlignTop);
    grade->setColumnStretch(1, 1);
    return cabecalho;
}

QWidget* TnFrmAreaTrabalho::MontarMenu(TnDMPowerParamAreaTrabalho* area)
{
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("nPanelMenu"));
    auto* colunas = new QGridLayout(painel);
    const QString cor = Cor(area->GetMenuColor());
    const QString estiloBanda =
        QStringLiteral("background: %1; color: white; font-weight: bold; padding: 4px; text-align: left;").arg(cor);
    int coluna = 0;
    for (const TnItemMenu& grupo : area->MenuArea().Grupos()) {
        auto* caixa = new QVBoxLayout;
        const QString caption = Nutilaction::CaptionCategoria(grupo.caption);
        // A group with neither class nor report has nothing to run, so its band is a plain label
        // and not a button.
        if (grupo.classe.isEmpty() && grupo.relatorio.isEmpty()) {
            auto* banda = new QLabel(caption, painel);
            banda->setStyleSheet(estiloBanda);
            caixa->addWidget(banda);
        } else {
            auto* banda = new QPushButton(caption, painel);
            banda->setStyleSheet(estiloBanda);
            banda->setToolTip(grupo.texto);
            // The group is captured by value because the click comes long after this loop and its
            // reference are gone.
            connect(banda, &QPushButton::clicked, this, [this, grupo] { Escolher(grupo, m_menu); });
            caixa->addWidget(banda);
        }
        for (const TnItemMenu& item : grupo.itens) {
            auto* b = new QPushButton(item.caption, painel);
            b->setFlat(true);
            b->setStyleSheet(QStringLiteral("text-align: left; padding: 3px;"));
            b->setToolTip(item.texto);
            connect(b, &QPushButton::clicked, this, [this, item] { Escolher(item, m_menu); });
            caixa->addWidget(b);
        }
        caixa->addStretch(1);
        // Three groups per row: the fifth group has index 4 and lands in row 1, column 1.
        colunas->addLayout(caixa, coluna / 3, coluna % 3);
        ++coluna;
    }
    // rowCount() is one past the last used row, so an empty row below the groups takes the spare
    // height and keeps them at the top.
    colunas->setRowStretch(colunas->rowCount(), 1);
    return painel;
}

void TnFrmAreaTrabalho::Escolher(const TnItemMenu& item, TnFrmMenu* menu)
{
    try {
        // A report takes precedence when an item names both. Opening a class needs the main
        // window, so with a null menu such an item does nothing. Errors are shown here because an
        // exception must not leave a Qt slot.
        if (!item.relatorio.isEmpty())
            ShowReport(item.relatorio, {});
        else if (!item.classe.isEmpty() && menu)
            menu->AbrirClasse(item.classe);
    } catch (const std::exception& e) {
        Nutilui::MostrarErro(e, menu);
    }
}
