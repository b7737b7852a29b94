// The VornCoreConfig plug-in loaded from its file: its classes and the field-expression
// functions arrive with it, a register made by name writes, nothing is left after unloading.
#include "BancoProdutoTeste.h"

#include "host/db/Migracoes_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"

#include <gtest/gtest.h>

namespace {

// Drives the loaded package through the host's registries and base classes, so no header of the
// package is included and its data module is reached by class name. The fixture loads the package
// before the base SetUp; the test then looks the registrations up, writes a record through the
// data module and checks the table and the external variable. Order matters at the end: instances
// whose code lives in the package have to be destroyed before it is unloaded.
class PacoteConfig : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_CONFIG_PLUGIN));
        // a second load of the same file starts nothing again
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_CONFIG_PLUGIN));
        BancoProduto::SetUp();
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        BancoProduto::TearDown();
        Nutilpacote::DescarregarPacotes();
    }
};

TEST_F(PacoteConfig, ClassesEFuncoesChegamESaemComOPacote)
{
    EXPECT_TRUE(Migracoes::Pastas().contains(QStringLiteral("config")));
    EXPECT_EQ(Nutilform::ClassesRegistradas().count(QStringLiteral("TVornDMCfgEmpresaCtb")), 1);
    EXPECT_TRUE(FieldExpressionFunctions().Existe(QStringLiteral("SUGERIRDATAINIFIMEXERC")));
    SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    {
        // Held by a unique_ptr in its own block, so the instance is gone before the package that
        // holds its code is unloaded further down.
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QStringLiteral("TVornDMCfgEmpresaCtb")));
        auto* cad = dynamic_cast<TnDMClientDataSet*>(dm.get());
        ASSERT_NE(cad, nullptr);
        cad->ConfigurarSemTela();
        cad->Abrir();
        cad->nClientDataSet->Append();
        cad->nClientDataSet->FieldByName("UTILLOTE")->SetAsString("1");
        cad->nClientDataSet->Post();
        EXPECT_EQ(cad->ApplyUpdates(0), 0);
    }
    SelecaoAtual().Limpar();
    // Nothing in the test sets gUTILLOTE; the value 1 has to come from the saved UTILLOTE field.
    EXPECT_EQ(ExternalVar("gUTILLOTE"), QStringLiteral("1"));
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from CFGEMPRESACTB").toInt(), 1);
    Nutilpacote::DescarregarPacotes();
    for (const char* c : {"TVornDMCfgEmpresaCtb", "TVornDMOpcaoIFRS", "TVornDCCfgZeramentoCtb"})
        EXPECT_FALSE(Nutilform::ClasseRegistrada(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(FieldExpressionFunctions().Existe(QStringLiteral("SUGERIRDATAINIFIMEXERC")));
}

} // namespace
