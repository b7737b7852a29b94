// Style hints of grids, labels and shown values: bold, text colour and background colour in
// the host's colour numbers (blue, green and red bytes, so 255 is red and 12639424 the light
// green of synthetic accounts; the system colours of the desktop's look carry the high byte
// 0xFF), and a named font. A dataset's style field maps its values to whole-row styles.
#pragma once

#include <QHash>
#include <QString>

class TnClientDataSet;

struct TnEstilo
{
    bool negrito = false;
    int cor = -1;        // text colour; -1 = the default
    int corFundo = -1;   // background colour; -1 = the default
    int tamanho = 0;     // font size in points; 0 = the default
    QString fonte;       // font family; empty = the default

    bool Vazio() const;
    // The settings `outro` gives laid over these (bold adds, colours, size and font replace).
    void Aplicar(const TnEstilo& outro);
    bool operator==(const TnEstilo&) const = default;
};

namespace Nutilestilo {

constexpr int clVermelho = 255;
constexpr int clVerdeClaro = 12639424;   // red 192, green 220, blue 192
// System colours: the look's colour of a role, whatever the desktop's theme.
constexpr int clSistema = static_cast<int>(0xFF000000u);
constexpr int clWindow = clSistema | 5;
constexpr int clWindowText = clSistema | 8;
constexpr int clHighlight = clSistema | 13;
constexpr int clHighlightText = clSistema | 14;
constexpr int clBtnFace = clSistema | 15;
constexpr int clGrayText = clSistema | 17;
constexpr int clBtnText = clSistema | 18;
constexpr bool CorSistema(int cor) { return (static_cast<unsigned>(cor) & 0xFFFFFF00u) == 0xFF000000u; }
// A colour set (a colour number or a system colour); -1 and other negatives are the default.
constexpr bool TemCor(int cor) { return cor >= 0 || CorSistema(cor); }
constexpr int RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
// Red, green and blue bytes of a colour number.
constexpr int Vermelho(int cor) { return cor & 0xFF; }
constexpr int Verde(int cor) { return (cor >> 8) & 0xFF; }
constexpr int Azul(int cor) { return (cor >> 16) & 0xFF; }

TnEstilo Estilo(bool negrito, int cor = -1, int corFundo = -1);
// The same with a named font of `tamanho` points.
TnEstilo EstiloFonte(const QString& fonte, int tamanho, bool negrito, int cor = -1, int corFundo = -1);

// The dataset's style field ("CAMPOSTYLE" unless set) and the style of each of its values.
QString CampoStyle(TnClientDataSet& ds);
void SetCampoStyle(TnClientDataSet& ds, const QString& campo);
void AddEstiloValor(TnClientDataSet& ds, const QString& valor, const TnEstilo& estilo);
void LimparEstilos(TnClientDataSet& ds);
bool TemEstilos(TnClientDataSet& ds);
// `destino` takes the style field and values of `origem` (a cursor over the same rows).
void CopiarEstilos(TnClientDataSet& origem, TnClientDataSet& destino);
// Style of a value of the style field: null, blank and values without a style give none;
// numbers match by value ("1" and "1.0").
TnEstilo EstiloDoValor(TnClientDataSet& ds, const QVariant& valor);
// Row style of the current row and of row `linha` (1-based).
TnEstilo EstiloLinha(TnClientDataSet& ds);
TnEstilo EstiloNaLinha(TnClientDataSet& ds, int linha);

} // namespace Nutilestilo
