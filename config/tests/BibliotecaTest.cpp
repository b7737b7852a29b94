// Start-up of the configuration library: classes registered once however often it starts,
// gone after the last stop; the field-expression functions resolve only while it is loaded.
#include "BancoProdutoTeste.h"

#include "config/VornCoreConfig_U.h"
#include "core/plan/VornFieldExpressions_U.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <gtest/gtest.h>

namespace {

// Checks that starting and stopping the configuration library is counted: the first start
// registers its classes and expression functions, further starts add nothing, and only the last
// stop removes them. One test follows the count through two starts and two stops, the other calls
// a function against a database while the library is loaded. Each test stops the library as often
// as it starts it, since the registries are global and the first test expects them empty at the
// beginning.
const char* const kClasses[] = {
    "TVornDCCfgPlanoPadrao", "TVornDMCfgEmpresaCtb", "TVornDMConfiguradorInteligente", "TVornDMOpcaoIFRSModelo",
    "TVornDMSTatusExercSocialCTB", "TVornDMOpcaoIFRS", "TVornDMOpcaoIFRSDetalhe", "TVornDCOpcaoIFRS",
    "TVornDCOpcaoIFRSModelo", "TVornDCSTatusExercSocialCTB", "TVornDMOpcaoMoedaFuncional",
    "TVornDCOpcaoMoedaFuncional", "TVornDMCfgZeramentoCtb", "TVornDCCfgZeramentoCtb"};

// Counts registrations, not distinct names: a class registered twice would add 2, so a repeated
// registration shows up as a total above 14. Classes outside the list are ignored.
int Registradas()
{
    int n = 0;
    for (const QString& c : Nutilform::ClassesRegistradas())
        for (const char* k : kClasses)
            n += c == QLatin1String(k);
    return n;
}

TEST(BibliotecaConfig, RegistraUmaVezEDesregistraNoUltimoFim)
{
    // inicios is the number of starts that should be outstanding at that step, not the number of
    // calls to make. The loops below move from the previous step to it, giving 0, 1, 2, 1, 0.
    struct { const char* passo; int inicios; int classes; bool funcoes; } passos[] = {
        {"antes", 0, 0, false}, {"primeiro início", 1, 14, true}, {"segundo início", 2, 14, true},
        {"primeiro fim", 1, 14, true}, {"último fim", 0, 0, false},
    };
    int atual = 0;
    for (const auto& p : passos) {
        while (atual < p.inicios) {
            BibliotecaVornCoreConfig().Iniciar();
            ++atual;
        }
        while (atual > p.inicios) {
            BibliotecaVornCoreConfig().Finalizar();
            --atual;
        }
        EXPECT_EQ(Registradas(), p.classes) << p.passo;
        for (const auto& f : TVornFieldExpressions::Funcoes())
            EXPECT_EQ(FieldExpressionFunctions().Existe(f.first), p.funcoes) << p.passo << " " << f.first.toStdString();
    }
    // Fixes the size of the function table; adding or removing an expression function requires
    // changing this number.
    EXPECT_EQ(TVornFieldExpressions::Funcoes().size(), 32u);
}

class BibliotecaConfigBanco : public ProdutoTeste::BancoProduto {};

TEST_F(BibliotecaConfigBanco, FuncoesRespondemEnquantoCarregada)
{
    // Only company 1 gets an account in its chart, so the same function must answer true for 1 and
    // false for 2.
    ProdutoTeste::Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, CLASSIFCONTA, TIPOCONTA, DESCRCONTA) "
                       "values (1, 1, '1', 1, 'Ativo')");
    BibliotecaVornCoreConfig().Iniciar();
    EXPECT_TRUE(FieldExpressionFunctions().Executar("TEMPLANOESPEC", {"1"}).toBool());
    EXPECT_FALSE(FieldExpressionFunctions().Executar("TEMPLANOESPEC", {"2"}).toBool());
    BibliotecaVornCoreConfig().Finalizar();
    EXPECT_FALSE(FieldExpressionFunctions().Existe("TEMPLANOESPEC"));
}

} // namespace
