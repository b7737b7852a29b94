// Quotation service: the quotation of a date is the latest one not after it; converting with an
// earlier one (or none) marks the quotation as invalid.
#include "BancoProdutoTeste.h"
#include "host/core/tests/ImprimirQt.h"

#include "NUtilCotacao_U.h"

#include "host/db/NDMConexao_U.h"

namespace {

// Reads quotations through the shared service that ControleCotacao returns. Since the service
// outlives a test, its key is cleared before and after each one, so that a quotation loaded from
// one test's database is not used in the next. SetUp gives one currency two quotations and the
// other none, and a table of dates covers the cases around them.
class Cotacao : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        ControleCotacao().LimparChave();
        // Currency 221 has no number of decimals, for which the service answers 2.
        Con().ExecuteDirect(QStringLiteral("INSERT INTO MOEDA (CODIGOMOEDA, NOMEMOEDA, CASASDECIMAIS) VALUES (220, 'DOLAR', 4), (221, 'EURO', NULL)"));
        Con().ExecuteDirect(QStringLiteral("INSERT INTO COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) VALUES "
                                           "(220, :d1, 5.0, 5.1), (220, :d2, 4.0, NULL)"),
                            {{"d1", QDate(2026, 3, 2)}, {"d2", QDate(2026, 3, 5)}});
    }
    void TearDown() override
    {
        ControleCotacao().LimparChave();
        ProdutoTeste::BancoProduto::TearDown();
    }
};

TEST_F(Cotacao, ConversaoPorData)
{
    struct Caso
    {
        const char* nome;
        int moeda;
        QDate data;
        const char* convertido;   // 100.00 reais
        bool invalida;
        const char* compra;
        const char* venda;
        QDate dataValida;
    };
    // 100 divided by 5.0 gives 20.00, and by 4.0 gives 25.00. On 04/03 the quotation of 02/03
    // still converts but is flagged, while 01/03 has nothing before it and converts to 0.00.
    const Caso casos[] = {
        {"cotação do dia", 220, QDate(2026, 3, 2), "20.00", false, "5.00", "5.10", QDate(2026, 3, 2)},
        {"dia sem cotação: a anterior, inválida", 220, QDate(2026, 3, 4), "20.00", true, "5.00", "5.10", QDate(2026, 3, 2)},
        {"venda vazia: a de compra", 220, QDate(2026, 3, 5), "25.00", false, "4.00", "4.00", QDate(2026, 3, 5)},
        {"antes da primeira: nenhuma", 220, QDate(2026, 3, 1), "0.00", true, "0.00", "0.00", QDate()},
        {"moeda sem cotações", 221, QDate(2026, 3, 5), "0.00", true, "0.00", "0.00", QDate()},
    };
    TnUtilCotacao& c = ControleCotacao();
    for (const Caso& k : casos) {
        // Has to come first: the conversion and the flag take no currency or date and answer for
        // the quotation loaded here.
        c.DadosCotacao(k.moeda, k.data);
        EXPECT_EQ(c.ConverterValorEmMoeda(Decimal(100)).ToString(2), QLatin1String(k.convertido)) << k.nome;
        EXPECT_EQ(c.UsouCotacaoInvalida(), k.invalida) << k.nome;
        // Argument 2 asks for the purchase value and 3 for the sale value.
        EXPECT_EQ(c.GetUltimaCotacaoValida(2).ToString(2), QLatin1String(k.compra)) << k.nome;
        EXPECT_EQ(c.GetUltimaCotacaoValida(3).ToString(2), QLatin1String(k.venda)) << k.nome;
        EXPECT_EQ(c.RetornaDataValidaCotacao(2, k.data), k.dataValida) << k.nome;
    }
    EXPECT_EQ(c.GetCasasDecimaisMoeda(220), 4);
    EXPECT_EQ(c.GetCasasDecimaisMoeda(221), 2);
}

} // namespace
