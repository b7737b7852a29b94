// Progress model of processes (TnFraProgresso): total and partial bars with texts,
// indeterminate style, visibility, cancel request; observers render it (the desktop
// frame, throttled standard-error lines in the CLI). Also the report-progress object.
#pragma once

#include "host/framework/NObservadores_U.h"

#include <QString>
#include <functional>
#include <vector>

class TnFraProgresso
{
public:
    struct Barra { qint64 maximo = 0; qint64 posicao = 0; QString texto; };

    // Visibility mode: 0 hidden, 2 shown.
    int ProgressoVisivel() const { return m_visivel; }
    void SetProgressoVisivel(int modo);
    bool Circular() const { return m_circular; }
    void SetCircular(bool v);

    const Barra& Total() const { return m_total; }
    const Barra& Parcial() const { return m_parcial; }
    void SetProgressoTotal(qint64 maximo, const QString& texto = QString());
    void IncProgressoTotal(const QString& texto = QString(), qint64 incremento = 1);
    void SetTextoTotal(const QString& texto);
    void SetProgressoParcial(qint64 maximo, const QString& texto = QString());
    void IncProgressoParcial(const QString& texto = QString(), qint64 incremento = 1);
    void SetTextoParcial(const QString& texto);
    // Rows between display updates of loops (IntervaloExibicao: 1000).
    int IntervaloExibicao() const { return m_intervalo; }
    void SetIntervaloExibicao(int n) { m_intervalo = n > 0 ? n : 1; }

    // Cancellation: the cancel button (btnCancelarClick) sets it; processes test it.
    void btnCancelarClick();
    bool Cancelado() const { return m_cancelado; }
    void SetCancelado(bool v) { m_cancelado = v; }
    // Hook called on Cancelar so the owning process sets its flag.
    std::function<void()> OnCancelar;

    // Lets the interface process its events (yield point; answers Cancelado()).
    bool ProcessMessages();
    std::function<void()> OnProcessMessages;

    using Observador = TnObservadores<const TnFraProgresso&>::Observador;
    int Observar(Observador fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { m_observadores.DeixarDeObservar(id); }

private:
    void Notificar() { m_observadores.Notificar(*this); }
    static void SetBarra(Barra& b, qint64 maximo, const QString& texto);
    static void IncBarra(Barra& b, const QString& texto, qint64 incremento);
    Barra m_total;
    Barra m_parcial;
    int m_visivel = 2;
    bool m_circular = false;
    bool m_cancelado = false;
    int m_intervalo = 1000;
    TnObservadores<const TnFraProgresso&> m_observadores;
};

// Observers installed on every progress frame created afterwards (CLI printer, UI).
int ObservarProgressos(TnFraProgresso::Observador fn);
void DeixarDeObservarProgressos(int id);
void AplicarObservadoresGlobais(TnFraProgresso& p);

// Report-progress object handed to processes through pReferReport.
class TnrwReport
{
public:
    // Shows report progress n of total; answers true when the user asked to cancel.
    bool CSLShowProgress(qint64 n, qint64 total);
    void SetProgresso(TnFraProgresso* p) { m_progresso = p; }
    void Cancelar() { m_cancelar = true; }

private:
    TnFraProgresso* m_progresso = nullptr;
    bool m_cancelar = false;
};
