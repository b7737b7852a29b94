// Progress frame widgets.
#include "host/ui/NFraProgressoQt_U.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shows a TnFraProgresso as two captioned bars and a cancel button. SetProgresso attaches an
// observer that calls Atualizar on each notice, and Atualizar copies the model's state into the
// widgets through AplicarBarra. The observer and the event hook belong to the attached model, so
// that model must still exist when SetProgresso replaces it or when the widget is destroyed.
void AplicarBarra(QProgressBar* barra, QLabel* rotulo, const TnFraProgresso::Barra& b, bool circular)
{
    // A range of 0 to 0 is Qt's busy indicator. Without a total the bar runs from 0 to 1 and fills
    // as soon as a position above zero is reported.
    if (circular || b.maximo <= 0) {
        barra->setRange(0, circular ? 0 : 1);
        barra->setValue(circular ? 0 : (b.posicao > 0 ? 1 : 0));
    } else {
        // QProgressBar works on int: scale large totals
        const qint64 escala = b.maximo > 1000000 ? b.maximo / 1000000 + 1 : 1;
        // A total of 5,000,000 gives a scale of 6 and a range of 833,333; position 2,500,000 then
        // shows as 416,666.
        barra->setRange(0, int(b.maximo / escala));
        barra->setValue(int(std::min(b.posicao, b.maximo) / escala));
    }
    rotulo->setText(b.texto);
}
} // namespace

TnFraProgressoQt::TnFraProgressoQt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nFraProgresso"));
    auto* lay = new QVBoxLayout(this);
    m_lblTotal = new QLabel(this);
    m_total = new QProgressBar(this);
    m_lblParcial = new QLabel(this);
    m_parcial = new QProgressBar(this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_total->setObjectName(QStringLiteral("pbTotal"));
    m_parcial->setObjectName(QStringLiteral("pbParcial"));
    lay->addWidget(m_lblTotal);
    lay->addWidget(m_total);
    lay->addWidget(m_lblParcial);
    lay->addWidget(m_parcial);
    lay->addWidget(m_cancelar, 0, Qt::AlignRight);
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        if (m_progresso)
            m_progresso->btnCancelarClick();
        // The button stays off until SetProgresso attaches a model that is not cancelled.
        m_cancelar->setEnabled(false);
    });
}

TnFraProgressoQt::~TnFraProgressoQt() { SetProgresso(nullptr); }

void TnFraProgressoQt::SetProgresso(TnFraProgresso* p)
{
    if (m_progresso) {
        m_progresso->DeixarDeObservar(m_observador);
        m_progresso->OnProcessMessages = nullptr;
    }
    m_progresso = p;
    m_observador = 0;
    if (!p)
        return;
    m_observador = p->Observar([this](const TnFraProgresso&) {
        Atualizar();
        // a run on the interface thread: paint now and then without running events
        if (isVisible() && (!m_pintura.isValid() || m_pintura.elapsed() > 100)) {
            // repaint() draws at once, while update() would wait for the event loop. After the
            // first paint the timer keeps these at least 100 ms apart.
            repaint();
            m_pintura.restart();
        }
    });
    p->OnProcessMessages = [] { QApplication::processEvents(); };
    m_cancelar->setEnabled(!p->Cancelado());
    Atualizar();
}

void TnFraProgressoQt::Atualizar()
{
    if (!m_progresso)
        return;
    const TnFraProgresso& p = *m_progresso;
    setVisible(p.ProgressoVisivel() != 0);
    AplicarBarra(m_total, m_lblTotal, p.Total(), p.Circular());
    AplicarBarra(m_parcial, m_lblParcial, p.Parcial(), false);
    const bool temParcial = p.Parcial().maximo > 0 || !p.Parcial().texto.isEmpty();
    m_parcial->setVisible(temParcial);
    m_lblParcial->setVisible(temParcial);
}

QString TnFraProgressoQt::TextoTotal() const { return m_lblTotal->text(); }
QString TnFraProgressoQt::TextoParcial() const { return m_lblParcial->text(); }
