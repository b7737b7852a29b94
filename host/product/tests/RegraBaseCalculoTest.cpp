// Statement formula evaluator: a table of formulas over a small balance set (precedence, exact
// decimals, references by code and classification, functions) and a table of refused formulas
// with the position each one names.
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/product/NDMRegraBaseCalculo_U.h"

#include <gtest/gtest.h>

namespace {

// Engine rows: 311 "3.1.01" and 312 "3.1.02" analytic, 31 "3.1" their synthetic total.
class RegraBaseCalculo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cds.AddField(QStringLiteral("CONTACTB"), ftFloat);
        cds.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 30);
        for (const char* c : {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"})
            cds.AddField(QLatin1String(c), ftFMTBcd, 2, false, 18);
        cds.CreateDataSet();
        struct Linha { double conta; const char* classif; const char* ant; const char* deb; const char* cred; const char* mov; const char* atu; };
        // The figures agree with each other: movement is debit less credit, and the current
        // balance is the previous one plus the movement. Row 31 is the sum of the other two, for
        // example 110.10 - 25.05 = 85.05.
        const Linha linhas[] = {{311, "3.1.01", "10", "100.10", "0", "100.10", "110.10"},
                                {312, "3.1.02", "-5", "0", "20.05", "-20.05", "-25.05"},
                                {31, "3.1", "5", "100.10", "20.05", "80.05", "85.05"}};
        for (const Linha& l : linhas) {
            cds.Append();
            cds.FieldByName(QStringLiteral("CONTACTB"))->SetValue(l.conta);
            cds.FieldByName(QStringLiteral("CLASSIFCONTA"))->SetValue(QLatin1String(l.classif));
            // The order must match the field names in the loop below, because i walks both
            // together.
            const char* const valores[] = {l.ant, l.deb, l.cred, l.mov, l.atu};
            int i = 0;
            for (const char* c : {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"})
                cds.FieldByName(QLatin1String(c))->SetAsDecimal(Decimal::FromText(QString::fromLatin1(valores[i++])));
            cds.Post();
        }
        // Appending leaves the cursor on the last row; it goes back to the first so that
        // AvaliaFormulas can verify that evaluating a formula leaves it there.
        cds.First();
        regra.RegistrarDreDoar();
        regra.SetcdsPlano(&cds);
    }

    // The evaluator is given a pointer to this dataset. Members are destroyed in reverse order, so
    // declaring cds first keeps it alive for as long as regra.
    TnClientDataSetMem cds;
    TnDMRegraBaseCalculo regra;
};

TEST_F(RegraBaseCalculo, AvaliaFormulas)
{
    struct Caso { const char* formula; const char* valor; };
    // Comma and point both serve as decimal mark, and the semicolon separates arguments. A
    // reference without suffix reads the current balance; suffix 2 is the movement and 4 the
    // credit, so the four suffixes of 311 add up to 10 + 100.10 + 100.10 + 0 = 210.2. An unknown
    // account counts as zero. Division keeps eight places, so 1 / 3 * 3 is 0.33333333 * 3 =
    // 0.99999999.
    const Caso casos[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 - 4 - 3", "3"},
        {"2 * -3", "-6"},
        {"-(2 + 3) * 2", "-10"},
        {"0,1 + 0,2", "0.3"},
        {"0.1 + 0.2 - 0,3", "0"},
        {"1 / 3 * 3", "0.99999999"},
        {"10 / 4", "2.5"},
        {"[311]", "110.1"},
        {"[3.1.02]", "-25.05"},
        {"[3.1]", "85.05"},
        {"[311:1] + [311:2] + [311:3] + [311:4]", "210.2"},
        {"[312:4]", "20.05"},
        {"[999] + 1", "1"},
        {"[311] - [3.1.02] * 2", "160.2"},
        {"ABS([312])", "25.05"},
        {"arred(10 / 3; 2)", "3.33"},
        {"ARRED(2,675; 2)", "2.68"},
        {"MAX([311]; [312]; 0)", "110.1"},
        {"MIN([311]; [312]; 0)", "-25.05"},
        {"  MAX( 1 ; 2 ) * ( 3 ) ", "6"},
    };
    // Results are compared as text, so their form counts too: 110.10 must come out as "110.1",
    // without the trailing zero.
    for (const Caso& c : casos)
        EXPECT_EQ(regra.ExecutarFormulaDreDoar(QLatin1String(c.formula)).ToString(), QLatin1String(c.valor)) << c.formula;
    EXPECT_EQ(cds.RecNo(), 1);   // references do not move the caller's cursor
}

TEST_F(RegraBaseCalculo, RecusaComPosicao)
{
    struct Caso { const char* formula; int posicao; const char* trecho; };
    // Positions count from 1. A division by zero points at the operator, a wrong argument at the
    // function name, and a missing piece at the end one past the last character: "(1 + 2" has six
    // characters and reports 7.
    const Caso casos[] = {
        {"", 1, "fórmula vazia."},
        {"10 / (2 - 2)", 4, "divisão por zero."},
        {"[311] / [999]", 7, "divisão por zero."},
        {"1 + XPTO(2)", 5, "nome desconhecido \"XPTO\"."},
        {"1 + taxa", 5, "nome desconhecido \"taxa\"."},
        {"1 +", 4, "operando esperado."},
        {"* 2", 1, "operando esperado."},
        {"2 * (3 + )", 10, "operando esperado."},
        {"(1 + 2", 7, "\")\" esperado."},
        {"1 + 2)", 6, "sem par"},
        {"1 2", 3, "caractere inesperado \"2\"."},
        {"[3..1]", 2, "conta inválida na referência."},
        {"[311:7]", 6, "tipo de saldo inválido"},
        {"[311", 5, "\"]\" esperado."},
        {"ABS(1; 2)", 1, "a função ABS espera 1 argumento(s)."},
        {"MAX()", 1, "a função MAX espera ao menos um argumento."},
        {"ARRED(1; 2,5)", 1, "de 0 a 8 casas"},
        {"1 # 2", 3, "caractere inesperado \"#\"."},
    };
    for (const Caso& c : casos) {
        try {
            regra.ExecutarFormulaDreDoar(QString::fromUtf8(c.formula));
            // Reached only when the formula was accepted. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "aceita: " << c.formula;
        } catch (const EnFormula& e) {
            EXPECT_EQ(e.Posicao(), c.posicao) << c.formula << " -> " << e.Message().toStdString();
            // The position is checked twice, as a number and as the prefix of the message, while
            // trecho only has to appear somewhere in the text.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Posição %1: ").arg(c.posicao))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.trecho))) << c.formula << " -> " << e.Message().toStdString();
        }
    }
}

TEST_F(RegraBaseCalculo, FuncoesSoComConjuntoRegistrado)
{
    // Functions depend on the registered set but references do not: ABS is refused from here on,
    // while [311] + 1 still gives 110.10 + 1 = 111.1.
    regra.UnregistrarDreDoar();
    EXPECT_THROW(regra.ExecutarFormulaDreDoar(QStringLiteral("ABS(-1)")), EnFormula);
    EXPECT_EQ(regra.ExecutarFormulaDreDoar(QStringLiteral("[311] + 1")).ToString(), QStringLiteral("111.1"));
    // Without a dataset a reference counts as zero, just like an unknown account, so the formula
    // gives 0 + 1.
    regra.SetcdsPlano(nullptr);
    EXPECT_EQ(regra.ExecutarFormulaDreDoar(QStringLiteral("[311] + 1")).ToString(), QStringLiteral("1"));
}

TEST_F(RegraBaseCalculo, ResultadoForaDoLimiteRecusado)
{
    // The product is close to 10 to the 40th; it has to end in EnFormula rather than in a cut or
    // rounded number.
    EXPECT_THROW(regra.ExecutarFormulaDreDoar(QStringLiteral("99999999999999999999 * 99999999999999999999")), EnFormula);
}

} // namespace

// The consolidated plan balances name the account CodigoConta: codes are looked up there.
TEST(RegraBaseCalculoConsolidado, ContaPeloCodigoDoPlanoConsolidado)
{
    // This dataset is built by hand because its account field has another name than the fixture's,
    // and the evaluator has to find accounts through either one.
    TnClientDataSetMem cds;
    cds.AddField(QStringLiteral("CodigoConta"), ftFloat);
    cds.AddField(QStringLiteral("ClassifConta"), ftString, 30);
    for (const char* c : {"SaldoAnterior", "Debito", "Credito", "Movimento", "SaldoAtual"})
        cds.AddField(QLatin1String(c), ftFMTBcd, 2, false, 18);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(QStringLiteral("CodigoConta"))->SetValue(31.0);
    cds.FieldByName(QStringLiteral("ClassifConta"))->SetValue(QStringLiteral("3.1"));
    cds.FieldByName(QStringLiteral("Movimento"))->SetAsDecimal(Decimal(40));
    cds.FieldByName(QStringLiteral("SaldoAtual"))->SetAsDecimal(Decimal(70));
    cds.Post();
    TnDMRegraBaseCalculo regra;
    regra.RegistrarDreDoar();
    regra.SetcdsPlano(&cds);
    // The current balance by code, the movement and the current balance by classification add up
    // to 70 + 40 + 70 = 180.
    EXPECT_EQ(regra.ExecutarFormulaDreDoar(QStringLiteral("[31] + [31:2] + [3.1]")).ToString(), QStringLiteral("180"));
}
