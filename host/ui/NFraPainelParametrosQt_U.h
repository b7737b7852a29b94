// Drawing of a parameter component's display panel: each parameter as a caption above a
// read-only edit that takes no focus, side by side (from the right edge when asked).
#pragma once

#include <QGroupBox>

class TnPainelParametros;

class TnFraPainelParametrosQt : public QGroupBox
{
public:
    TnFraPainelParametrosQt(TnPainelParametros* modelo, QWidget* parent = nullptr);
    TnPainelParametros* Modelo() const { return m_modelo; }
    // Re-reads the values (the model changed).
    void Atualizar();

private:
    TnPainelParametros* m_modelo;
};
