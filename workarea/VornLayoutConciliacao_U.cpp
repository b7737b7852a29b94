// Layout and card texts of the bank-reconciliation screen.
#include "workarea/VornLayoutConciliacao_U.h"

#include "host/core/Formatacao_U.h"

#include <algorithm>

namespace VornLayoutConciliacao {

// Splits the form's width between two panels and gives a card a quarter of its panel. A resize
// computes the statement width and hands it to the splitter calculation, so both events share the
// same limits. Negative widths count as zero.
int LarguraCartao(int larguraPainel) { return std::max(0, larguraPainel) / 4; }

TLarguras AoMoverSplitter(int larguraForm, int larguraSplitter, int painelExtrato)
{
    TLarguras l;
    l.painelExtrato = std::clamp(painelExtrato, 0, std::max(0, larguraForm - larguraSplitter));
    // The entries panel takes what remains after the clamp, so it cannot go negative.
    l.painelLctos = std::max(0, larguraForm - larguraSplitter - l.painelExtrato);
    l.cartaoExtrato = LarguraCartao(l.painelExtrato);
    l.cartaoLctos = LarguraCartao(l.painelLctos);
    return l;
}

TLarguras AoRedimensionar(int larguraForm, int larguraSplitter)
{
    // Adding 1 rounds an odd width up: 1001 with a splitter of 5 gives panels of 501 and 495, and
    // cards of 125 and 123.
    return AoMoverSplitter(larguraForm, larguraSplitter, (std::max(0, larguraForm) + 1) / 2);
}

QString TextoCartao(double valor) { return FormatFloat(QStringLiteral("##,###,##0.00;(##,###,##0.00)"), valor); }

} // namespace VornLayoutConciliacao
