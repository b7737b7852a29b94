// The desktop's drawing of a result form's chart view with Qt Charts: one category per row, one
// series per bound field, the diagram kind chosen in the toolbox, redrawn when the model changes.
#pragma once

#include <QWidget>

class QChartView;
class QComboBox;
class TnVisaoGrafico;

class TnGraficoQt : public QWidget
{
public:
    explicit TnGraficoQt(TnVisaoGrafico* grafico, QWidget* parent = nullptr);
    ~TnGraficoQt() override;

    QChartView* Vista() const { return m_vista; }
    QComboBox* SeletorDiagrama() const { return m_seletor; }
    // Draws the model as it is now (it does so by itself after each change).
    void Desenhar();

private:
    TnVisaoGrafico* m_grafico;
    QChartView* m_vista;
    QComboBox* m_seletor = nullptr;
    bool m_legenda = true;
    int m_observador = 0;
};
