// The bank-reconciliation screen's layout rule over the form's widths, and its card texts.
#include "workarea/VornLayoutConciliacao_U.h"

#include <gtest/gtest.h>

namespace {

using namespace VornLayoutConciliacao;

TEST(LayoutConciliacao, MetadeDaLarguraEQuartoDoPainel)
{
    // The expected card widths are a quarter of their panel with the fraction dropped: 495 / 4 =
    // 123.75 gives 123.
    struct Caso { int form, extrato, lctos, cartaoExtrato, cartaoLctos; };
    const Caso casos[] = {
        {1000, 500, 495, 125, 123},
        {1001, 501, 495, 125, 123},   // 500.5 to the nearest pixel
        {1003, 502, 496, 125, 124},
        {0, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.form);
        // The 5 is the gap between the panels. For 1003 the statement gets 501.5, rounded up to
        // 502, and the entries get what is left, 1003 - 502 - 5 = 496. A form of width 0 must give
        // zeros, not an entries panel of -5.
        const TLarguras l = AoRedimensionar(c.form, 5);
        EXPECT_EQ(l.painelExtrato, c.extrato);
        EXPECT_EQ(l.painelLctos, c.lctos);
        EXPECT_EQ(l.cartaoExtrato, c.cartaoExtrato);
        EXPECT_EQ(l.cartaoLctos, c.cartaoLctos);
    }
}

TEST(LayoutConciliacao, SplitterMovidoSoAjustaOsCartoes)
{
    // A moved splitter fixes the statement at 303, so the entries get 1000 - 5 - 303 = 692.
    const TLarguras l = AoMoverSplitter(1000, 5, 303);
    EXPECT_EQ(l.painelExtrato, 303);
    EXPECT_EQ(l.painelLctos, 692);
    EXPECT_EQ(l.cartaoExtrato, 75);
    EXPECT_EQ(l.cartaoLctos, 173);
    // beyond the form: the statement takes all there is
    EXPECT_EQ(AoMoverSplitter(1000, 5, 2000).painelExtrato, 995);
    // The statement stops at 995 because the gap is kept even here.
    EXPECT_EQ(AoMoverSplitter(1000, 5, 2000).painelLctos, 0);
}

TEST(LayoutConciliacao, TextoDosCartoes)
{
    // Negatives are shown in parentheses, without a minus sign.
    EXPECT_EQ(TextoCartao(-1234.5), QStringLiteral("(1.234,50)"));
    EXPECT_EQ(TextoCartao(0), QStringLiteral("0,00"));
    EXPECT_EQ(TextoCartao(12345678.9), QStringLiteral("12.345.678,90"));
}

} // namespace
