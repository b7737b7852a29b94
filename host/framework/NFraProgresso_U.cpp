// Progress model and report progress.
#include "host/framework/NFraProgresso_U.h"

#include <algorithm>

// Holds the state of the total and partial bars and tells the observers when a bar, a text or the
// display mode changes, so drawing stays outside. Cancelling is cooperative: btnCancelarClick
// raises a flag, which a running process learns from the answer of ProcessMessages. Observers
// meant for all frames are reached through a forwarder that AplicarObservadoresGlobais installs,
// and CSLShowProgress turns a report's absolute position into steps of the partial bar.
void TnFraProgresso::SetProgressoVisivel(int modo)
{
    m_visivel = modo;
    Notificar();
}

void TnFraProgresso::SetCircular(bool v)
{
    m_circular = v;
    Notificar();
}

void TnFraProgresso::SetBarra(Barra& b, qint64 maximo, const QString& texto)
{
    b.maximo = maximo;
    b.posicao = 0;
    if (!texto.isNull())
        b.texto = texto;
}

void TnFraProgresso::IncBarra(Barra& b, const QString& texto, qint64 incremento)
{
    b.posicao += incremento;
    // With a maximum of 0 the position is not clamped; with maximum 10, position 8 plus 5 stops at
    // 10.
    if (b.maximo > 0)
        b.posicao = std::min(b.posicao, b.maximo);
    if (!texto.isNull())
        b.texto = texto;
}

void TnFraProgresso::SetProgressoTotal(qint64 maximo, const QString& texto)
{
    SetBarra(m_total, maximo, texto);
    Notificar();
}

void TnFraProgresso::IncProgressoTotal(const QString& texto, qint64 incremento)
{
    IncBarra(m_total, texto, incremento);
    Notificar();
}

void TnFraProgresso::SetTextoTotal(const QString& texto)
{
    m_total.texto = texto;
    Notificar();
}

void TnFraProgresso::SetProgressoParcial(qint64 maximo, const QString& texto)
{
    SetBarra(m_parcial, maximo, texto);
    Notificar();
}

void TnFraProgresso::IncProgressoParcial(const QString& texto, qint64 incremento)
{
    IncBarra(m_parcial, texto, incremento);
    Notificar();
}

void TnFraProgresso::SetTextoParcial(const QString& texto)
{
    m_parcial.texto = texto;
    Notificar();
}

void TnFraProgresso::btnCancelarClick()
{
    m_cancelado = true;
    if (OnCancelar)
        OnCancelar();
    Notificar();
}

bool TnFraProgresso::ProcessMessages()
{
    if (OnProcessMessages)
        OnProcessMessages();
    return m_cancelado;
}

namespace {
TnObservadores<const TnFraProgresso&>& Globais()
{
    static TnObservadores<const TnFraProgresso&> v;
    return v;
}
} // namespace

int ObservarProgressos(TnFraProgresso::Observador fn) { return Globais().Observar(std::move(fn)); }

void DeixarDeObservarProgressos(int id) { Globais().DeixarDeObservar(id); }

void AplicarObservadoresGlobais(TnFraProgresso& p)
{
    // The forwarder reads the global list at each notification, so observers registered after this
    // frame are reached too.
    p.Observar([](const TnFraProgresso& x) { Globais().Notificar(x); });
}

bool TnrwReport::CSLShowProgress(qint64 n, qint64 total)
{
    if (m_progresso) {
        if (m_progresso->Parcial().maximo != total)
            m_progresso->SetProgressoParcial(total);
        // n is absolute while IncBarra adds, so the difference is passed: n 7 with the bar at 5
        // adds 2.
        m_progresso->IncProgressoParcial(QString(), n - m_progresso->Parcial().posicao);
        if (m_progresso->ProcessMessages())
            m_cancelar = true;
    }
    return m_cancelar;
}
