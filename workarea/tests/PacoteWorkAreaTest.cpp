// The VornCoreWorkArea plug-in loaded from its file: its class names and the field-expression
// functions arrive with it and are gone after unloading.
#include "BancoProdutoTeste.h"

#include "host/framework/NFieldExpression_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <gtest/gtest.h>

namespace {

// the frames registered so far
const char* const kClasses[] = {
    "TVornFMConsultaBalanceteMovimento",
    "TVornFMConsultaBalancoPatrimonial",
    "TnFrmLctoCtbAnalitico",
    "TVornFMConsultaLctoctb",
    "TVornFMConsultaContaCtb",
    "TVornFMConsultaZeramentosContabeis",
    "TVornFMRecalcularSaldoCtbHistorico",
    "TVornDPAreaTrabalhoConciliacaoBancaria",
    "TVornDPAreaTrabalhoMoedaFuncional",
    "TVornDPAreaTrabalhoProdutorRural",
    "TVornDPGerarJustificativaRegK915_K935",
    "TVornFPGerarJustificativaRegK915_K935",
    "TVornDPConfiguradorConsultaPersonalizada",
    "TVornDPConsultaNiveisDRE",
    "TVornFPConsultaNiveisDRE",
    "TVornFPConciliacaoBancaria",
    "TVornFPLctoOrcamentoCtbGer",
    "TVornFMConsultaDRE",
    "TVornDPConsultaLctoExcluido",
    "TVornFMConsultaDMPL",
    "TVornFMConsultaOrcamentoContabil",
    "TVornFPConsultaOrcamentoGerencial",
};

class PacoteWorkArea : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_WORKAREA_PLUGIN));
        // a second load of the same file starts nothing again
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_WORKAREA_PLUGIN));
        BancoProduto::SetUp();
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        BancoProduto::TearDown();
        Nutilpacote::DescarregarPacotes();
    }
};

TEST_F(PacoteWorkArea, ClassesEFuncoesChegamESaemComOPacote)
{
    EXPECT_TRUE(FieldExpressionFunctions().Existe(QStringLiteral("SUGERIRDATAINIFIMEXERC")));
    for (const char* c : kClasses)
        EXPECT_EQ(Nutilform::ClassesRegistradas().count(QString::fromLatin1(c)), 1) << c;
    Nutilpacote::DescarregarPacotes();
    for (const char* c : kClasses)
        EXPECT_FALSE(Nutilform::ClasseRegistrada(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(FieldExpressionFunctions().Existe(QStringLiteral("SUGERIRDATAINIFIMEXERC")));
}

} // namespace
