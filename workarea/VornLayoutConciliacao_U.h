// Layout and card texts of the bank-reconciliation screen: the statement side takes half the
// screen's width and each of the four balance cards of a side a quarter of its side's panel;
// card values read with thousands separators, two decimals and negatives in parentheses.
#pragma once

#include <QString>

namespace VornLayoutConciliacao {

struct TLarguras
{
    int painelExtrato = 0;   // statement panel, at the left
    int painelLctos = 0;     // entries panel, the rest after the splitter
    int cartaoExtrato = 0;   // each statement card
    int cartaoLctos = 0;     // each entry card
};

// After a resize: the statement panel at half the form's width (to the nearest pixel, halves up).
TLarguras AoRedimensionar(int larguraForm, int larguraSplitter);
// After the splitter moved: the panels as they are, the cards fitted to them.
TLarguras AoMoverSplitter(int larguraForm, int larguraSplitter, int painelExtrato);
// Width of each of the four cards of a panel (truncated).
int LarguraCartao(int larguraPainel);

// A card's value as "##,###,##0.00;(##,###,##0.00)" shows it in pt-BR.
QString TextoCartao(double valor);

} // namespace VornLayoutConciliacao
