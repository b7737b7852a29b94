// Splash window.
#include "host/ui/NFrmSplashOrvane_U.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

// Paints a fixed-size window with a gradient, a title and a list of lines, with a message label
// pushed to the bottom by the stretch. Preparar supplies the title and the lines that paintEvent
// draws, so it has to run before they can appear. SetMensagem then updates the label while the
// caller goes on working.
TnFrmSplashOrvane::TnFrmSplashOrvane(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("nFrmSplash"));
    setFixedSize(700, 467);
    auto* lay = new QVBoxLayout(this);
    lay->addStretch(1);
    m_mensagem = new QLabel(this);
    m_mensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_mensagem->setStyleSheet(QStringLiteral("color: white"));
    lay->addWidget(m_mensagem);
}

void TnFrmSplashOrvane::Preparar(const QString& titulo)
{
    m_titulo = titulo;
    m_itens = GetListaSplashItens();
    // a splash class with a caption of its own keeps it
    if (windowTitle().isEmpty())
        setWindowTitle(titulo);
    // Centres on the area free of taskbars: with 1920x1040 at the origin, (959,519) minus
    // (349,233) gives (610,286).
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    update();
}

void TnFrmSplashOrvane::SetMensagem(const QString& texto)
{
    m_mensagem->setText(texto);
    // Lets the new text be painted although the caller has not returned to the event loop; other
    // pending events are handled here too.
    QApplication::processEvents();
}

QString TnFrmSplashOrvane::Mensagem() const { return m_mensagem->text(); }

void TnFrmSplashOrvane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x0b, 0x3d, 0x5c));
    g.setColorAt(1, QColor(0x1f, 0x7a, 0x8c));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(40, 60, width() - 80, 60), Qt::AlignLeft | Qt::AlignVCenter, m_titulo);
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    // Lines sit 22 pixels apart, so the fourth one starts at 226.
    int y = 160;
    for (const QString& item : m_itens) {
        p.drawText(QRect(48, y, width() - 96, 20), Qt::AlignLeft | Qt::AlignVCenter, item);
        y += 22;
    }
}
