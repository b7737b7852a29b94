// Progress frame on screen: total and partial bars with their texts, indeterminate
// style, and the cancel button that sets the model's cancellation; it follows a
// TnFraProgresso and keeps the interface responsive at the model's yield points.
#pragma once

#include "host/framework/NFraProgresso_U.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class TnFraProgressoQt : public QWidget
{
public:
    explicit TnFraProgressoQt(QWidget* parent = nullptr);
    ~TnFraProgressoQt() override;

    // Follows `p` (nullptr detaches).
    void SetProgresso(TnFraProgresso* p);
    TnFraProgresso* Progresso() const { return m_progresso; }
    QProgressBar* BarraTotal() const { return m_total; }
    QProgressBar* BarraParcial() const { return m_parcial; }
    QPushButton* BotaoCancelar() const { return m_cancelar; }
    QString TextoTotal() const;
    QString TextoParcial() const;
    // Re-reads the model.
    void Atualizar();

private:
    TnFraProgresso* m_progresso = nullptr;
    QElapsedTimer m_pintura;
    int m_observador = 0;
    QLabel* m_lblTotal;
    QLabel* m_lblParcial;
    QProgressBar* m_total;
    QProgressBar* m_parcial;
    QPushButton* m_cancelar;
};
