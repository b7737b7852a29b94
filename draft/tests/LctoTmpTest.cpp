// Temporary entries: imported rows marked as such, line numbers per document, the
// managerial key, and the library start-up.
#include "BancoProdutoTeste.h"

#include "draft/VornCoreDraft_U.h"
#include "draft/VornDMLctoTmpCtb_U.h"
#include "draft/VornDMLctoTmpGer_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDir>

namespace {

class LctoTmpTest : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        BibliotecaVornCoreDraft().Iniciar();
        SelecaoAtual().Limpar();
        SelecaoAtual().Add("CodigoEmpresa", 1);
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        SelecaoAtual().Limpar();
        BibliotecaVornCoreDraft().Finalizar();
        BancoProduto::TearDown();
    }
    TVornDMLctoTmpCtb* Ctb(bool importacao)
    {
        auto* dm = Nutilform::CriarDMNovo<TVornDMLctoTmpCtb>("TVornDMLctoTmpCtb");
        m_dms.emplace_back(dm);
        dm->ConfigurarSemTela();
        dm->SetImportacao(importacao);
        dm->Abrir();
        return dm;
    }
    static int Contar(const QString& sql) { return Nutilproduto::PegarValor(sql).toInt(); }
    std::vector<std::unique_ptr<TnDM>> m_dms;
};

TEST_F(LctoTmpTest, ImportacaoMarcaOrigemImportadoEDigitacaoNao)
{
    for (const bool importacao : {true, false}) {
        auto* dm = Ctb(importacao);
        dm->nClientDataSet->Append();
        EXPECT_EQ(dm->Campo("CODIGOEMPRESA")->AsInteger(), 1);
        if (importacao) {
            EXPECT_EQ(dm->Campo("ORIGEMDADO")->AsInteger(), 3);
            dm->Campo("SEQ")->SetAsInteger(1);
        } else {
            EXPECT_TRUE(dm->Campo("ORIGEMDADO")->IsNull());
            dm->Campo("ORIGEMDADO")->SetAsInteger(2);
        }
        dm->Campo("CHAVEORIGEM")->SetAsString(importacao ? "FPR000123" : "FPR000456");
        dm->Campo("VALORLCTOCTB")->SetAsString("1.234,56");
        dm->Campo("CONTACTBDEB")->SetValue(qlonglong(12345678901234));
        dm->nClientDataSet->Post();
        EXPECT_EQ(dm->ApplyUpdates(0), 0);
    }
    EXPECT_EQ(Contar("select ORIGEMDADO from LCTOTMPCTB where CHAVEORIGEM = 'FPR000123'"), 3);
    EXPECT_EQ(Contar("select ORIGEMDADO from LCTOTMPCTB where CHAVEORIGEM = 'FPR000456'"), 2);
    EXPECT_EQ(Nutilproduto::PegarValor("select CONTACTBDEB from LCTOTMPCTB where CHAVEORIGEM = 'FPR000456'").toLongLong(),
              12345678901234);
}

TEST_F(LctoTmpTest, LinhasNumeradasPorDocumento)
{
    ProdutoTeste::Exec("insert into LCTOTMPCTB (CODIGOEMPRESA, CHAVEORIGEM, SEQ, VALORLCTOCTB, ORIGEMDADO) "
                       "values (1, 'DOC1', 4, 10, 2)");
    auto* dm = Ctb(false);
    for (const char* doc : {"DOC1", "DOC2"}) {
        dm->nClientDataSet->Append();
        dm->Campo("CHAVEORIGEM")->SetAsString(doc);
        dm->Campo("VALORLCTOCTB")->SetAsString("5");
        dm->Campo("ORIGEMDADO")->SetAsInteger(2);
        dm->nClientDataSet->Post();
        dm->ApplyUpdates(0);
    }
    EXPECT_EQ(Contar("select SEQ from LCTOTMPCTB where CHAVEORIGEM = 'DOC2'"), 1);
    EXPECT_EQ(Contar("select max(SEQ) from LCTOTMPCTB where CHAVEORIGEM = 'DOC1'"), 5);
    // the key cannot change after insert
    ASSERT_TRUE(dm->nClientDataSet->Locate("CHAVEORIGEM;SEQ", QVariantList{"DOC2", 1}));
    dm->nClientDataSet->Edit();
    dm->Campo("SEQ")->SetAsInteger(9);
    EXPECT_THROW(dm->nClientDataSet->Post(), EnField);
    dm->nClientDataSet->Cancel();
}

TEST_F(LctoTmpTest, RateioGerencialUnicoPorCentroENatureza)
{
    auto* dm = Nutilform::CriarDMNovo<TVornDMLctoTmpGer>("TVornDMLctoTmpGer");
    m_dms.emplace_back(dm);
    dm->ConfigurarSemTela();
    dm->Abrir();
    const struct { qint64 centro; int natureza; bool aceito; } casos[] = {
        {10, 1, true}, {10, -1, true}, {11, 1, true}, {10, 1, false}, {12, 2, false},
    };
    for (const auto& c : casos) {
        dm->nClientDataSet->Append();
        dm->Campo("CHAVEORIGEM")->SetAsString("DOC1");
        dm->Campo("SEQ")->SetAsInteger(1);
        dm->Campo("CODIGOCENTROCUSTO")->SetValue(c.centro);
        dm->Campo("NATURLCTOCTB")->SetAsInteger(c.natureza);
        dm->Campo("VALORLCTOGER")->SetAsString("100");
        dm->Campo("ORIGEMDADO")->SetAsInteger(2);
        bool aceito = true;
        try {
            dm->nClientDataSet->Post();
            dm->ApplyUpdates(0);
        } catch (const Exception&) {
            aceito = false;
            if (dm->nClientDataSet->State() != dsBrowse)
                dm->nClientDataSet->Cancel();
            dm->nClientDataSet->CancelUpdates();
        }
        EXPECT_EQ(aceito, c.aceito) << c.centro << "/" << c.natureza;
    }
    EXPECT_EQ(Contar("select count(*) from LCTOTMPGER"), 3);
}

TEST_F(LctoTmpTest, MenuSemItemESemControleDeDireito)
{
    for (const char* classe : {"TVornDMLctoTmpCtb", "TVornDMLctoTmpGer"}) {
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(classe));
        TnActionList menu;
        dm->GerarPrincAction(menu, {});
        ASSERT_EQ(menu.Count(), 1);
        EXPECT_EQ(menu[0]->Name, QStringLiteral("act") + classe);
        EXPECT_EQ(menu[0]->Category, "Outros");
        EXPECT_FALSE(menu[0]->CriarMenu);
        EXPECT_FALSE(menu[0]->ControlaDireito);
        EXPECT_EQ(menu[0]->VerificaSelecao, "CodigoEmpresa");
        EXPECT_EQ(dm->PegarTipoObjeto(), ntoCadastro);
    }
}

TEST(DraftPacote, RegistraOsDoisCadastros)
{
    Nutilpacote::CarregarPacote(QDir(Nutilpacote::PastaPlugins()).filePath("VornCoreDraft.so"));
    EXPECT_TRUE(Nutilform::ClasseRegistrada("TVORNDMLCTOTMPCTB"));
    EXPECT_TRUE(Nutilform::ClasseRegistrada("TVornDMLctoTmpGer"));
    Nutilpacote::DescarregarPacotes();
    EXPECT_FALSE(Nutilform::ClasseRegistrada("TVornDMLctoTmpCtb"));
    EXPECT_FALSE(Nutilform::ClasseRegistrada("TVornDMLctoTmpGer"));
}

} // namespace
