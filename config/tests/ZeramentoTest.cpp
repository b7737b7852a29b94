// Closing configuration: group flags only for income-statement groups, double entry clears
// the result-account history, the counterpart must be analytic, the other classifications.
#include "ConfigComum.h"

#include "config/VornDMCfgZeramentoCtb_U.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules that the closing data module applies while a record is edited and when it is
// saved. The fixture builds a small chart for company 1, Novo opens the module with a record
// already filled in, and each test changes some fields before calling Gravar, whose result is an
// empty text on success or the name of the refused field. Tests that loop over cases clear the
// table and destroy the data modules between rounds, so one case can't influence the next.
class Zeramento : public ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        Conta(1, 10, QStringLiteral("3"), 1);
        Conta(1, 11, QStringLiteral("3.1.01"), 2);
        Conta(1, 12, QStringLiteral("3.1.02"), 2);
    }
    // Chart configuration of company 1 with group 3 as the income statement.
    static void CfgPlano()
    {
        ProdutoTeste::Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, TIPOGRUPO1, TIPOGRUPO2, TIPOGRUPO3) "
                           "values (1, 1, 2, 3)");
    }
    // Returns a record still in insert state. History 5 and its complement are filled so that the
    // double-entry test has something to clear.
    TVornDMCfgZeramentoCtb* Novo(int tipo, qint64 conta)
    {
        auto* dm = Abrir<TVornDMCfgZeramentoCtb>("TVornDMCfgZeramentoCtb");
        dm->nClientDataSet->Append();
        dm->Campo("TIPOLCTOCTB")->SetAsInteger(tipo);
        dm->Campo("CONTACTBCONPART")->SetAsLargeInt(conta);
        dm->Campo("CODIGOHISTCTBCONPART")->SetAsInteger(1);
        dm->Campo("CODIGOHISTCTBCONREST")->SetAsInteger(5);
        dm->Campo("COMPLHISTCONREST")->SetAsString("[NOMCON]");
        return dm;
    }
};

TEST_F(Zeramento, GruposSoDeDemonstrativo)
{
    struct { bool cfg; bool grupo3; } casos[] = {{true, true}, {false, false}};
    for (const auto& c : casos) {
        ProdutoTeste::Exec("delete from CFGPLANOESPEC");
        ProdutoTeste::Exec("delete from CFGZERAMENTOCTB");
        if (c.cfg)
            CfgPlano();
        auto* dm = Novo(1, 11);
        // The nine flags are set to 1 on purpose, so a 0 read back after saving proves that the
        // module reset it. With the chart configuration ZERAGRUPO3 keeps its 1; without it the
        // expected row is 0, 0, 0.
        for (int n = 1; n <= 9; ++n)
            dm->Campo(QStringLiteral("ZERAGRUPO%1").arg(n))->SetAsString("1");
        dm->ChecarConfigurarCampos();
        EXPECT_EQ(dm->Campo("ZERAGRUPO3")->Enabled, c.grupo3);
        EXPECT_FALSE(dm->Campo("ZERAGRUPO1")->Enabled);
        ASSERT_EQ(Gravar(dm), QString());
        EXPECT_EQ(Nutilproduto::PegarLinha("select ZERAGRUPO1, ZERAGRUPO3, ZERAGRUPO9 from CFGZERAMENTOCTB"),
                  (QVariantList{"0", c.grupo3 ? "1" : "0", "0"}));
        EXPECT_EQ(dm->PegarJsonConfigExtra().contains("\"TipoGrupo3EhTipo3\":true"), c.grupo3);
        Nutilform::DestruirTodosDM();
    }
}

TEST_F(Zeramento, PartidaDobradaLimpaOHistoricoDoResultado)
{
    auto* dm = Novo(1, 11);
    // Assigning the type is enough: the expectations that follow run before saving, so the change
    // itself must have disabled and cleared the result history.
    dm->Campo("TIPOLCTOCTB")->SetAsInteger(2);
    EXPECT_FALSE(dm->Campo("COMPLHISTCONREST")->Enabled);
    EXPECT_EQ(dm->Campo("CODIGOHISTCTBCONREST")->AsInteger(), 0);
    EXPECT_TRUE(dm->Campo("COMPLHISTCONREST")->IsNull());
    EXPECT_EQ(Gravar(dm), QString());
}

TEST_F(Zeramento, ContrapartidaEOutrasClassificacoes)
{
    struct { qint64 conta; const char* outras; const char* erro; } casos[] = {
        {11, "", ""},                                     // analytic counterpart
        {10, "", "CONTACTBCONPART"},                      // synthetic
        {99, "", "CONTACTBCONPART"},                      // not in the chart
        {11, "3.", "ZERAGRUPOOUTROS"},                    // first level only
        {11, "3.1.01", ""},                               // in the chart
        {11, "3.1.01..3.1.09", ""},                       // a range holding accounts
        {11, "4.1.01", "ZERAGRUPOOUTROS"},                // not in the chart
        {11, "3.1.01' or 1=1 --", "ZERAGRUPOOUTROS"},     // never spliced into the SQL
    };
    for (const auto& c : casos) {
        ProdutoTeste::Exec("delete from CFGZERAMENTOCTB");
        auto* dm = Novo(1, c.conta);
        dm->Campo("ZERAGRUPOOUTROS")->SetAsString(QString::fromUtf8(c.outras));
        EXPECT_EQ(Gravar(dm), QString::fromLatin1(c.erro)) << c.outras;
        Nutilform::DestruirTodosDM();
    }
}

TEST_F(Zeramento, ApostrofosNuncaChegamAoTexto)
{
    auto* dm = Novo(1, 11);
    // SetText takes the route of typed text, which drops the apostrophe, while the case table
    // above uses SetAsString and leaves the refusal to the validation on saving.
    dm->Campo("ZERAGRUPOOUTROS")->SetText("3.1'.01");
    EXPECT_EQ(dm->Campo("ZERAGRUPOOUTROS")->AsString(), QStringLiteral("3.1.01"));
    EXPECT_EQ(Gravar(dm), QString());
}

} // namespace
