// Lookups of registers other libraries own: statement configurations and lines, the standard
// plan (composed description held and shown, labels, complete description, consultation form),
// the group plans and their accounts, and their hidden menu actions.
#include "BancoPlano.h"

#include "chart/VornDCDRE_U.h"
#include "chart/VornDCPlanoPadrao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NFrmConGridPlanos_U.h"
#include "host/framework/NForm_U.h"

using namespace PlanoTeste;
using ProdutoTeste::Exec;

namespace {
class LookupsEstrangeiros : public BancoPlano
{
protected:
    void SetUp() override
    {
        BancoPlano::SetUp();
        Exec("insert into CFGDRE (CODIGODRE, DESCRDRE) values (1, 'DRE')");
        Exec("insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE, TIPOCONTADRE) "
             "values (1, 1, '1', 'RECEITA BRUTA', 1, 1)");
        Exec("insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE, TIPOCONTADRE) "
             "values (1, 2, '1.1', 'VENDAS', 2, 1)");
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO) values (1, 'PADRAO')");
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, APELIDOCONTA) "
             "values (1, 1, 1, '1', 'ATIVO', 'ATIVO')");
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, APELIDOCONTA) "
             "values (1, 5, 2, '1.01.001', 'CAIXA', 'CX')");
    }
};
} // namespace

TEST_F(LookupsEstrangeiros, DescricaoCompostaComCincoBrancos)
{
    struct Caso { const char* classe; const char* chave; qint64 codigo; const char* campo; QString guardado, exibido; };
    const Caso casos[] = {
        {"TVornDCDRE", "CONTADRE", 2, "DESCRCONTADRE", "1.1  .  VENDAS", "1.1     VENDAS"},
        {"TVornDCDRE", "CONTADRE", 1, "DESCRCONTADRE", "1     RECEITA BRUTA", "1     RECEITA BRUTA"},
        {"TVornDCPlanoPadrao", "CONTACTB", 5, "DESCRCONTA", "1.01.001  .  CAIXA", "1.01.001     CAIXA"},
        {"TVornDCPlanoPadrao", "CONTACTB", 1, "DESCRCONTA", "1     ATIVO", "1     ATIVO"},
    };
    for (const Caso& c : casos) {
        auto dc = Abrir<TnDMClientDataSet>(c.classe);
        ASSERT_TRUE(dc->nClientDataSet->Locate(c.chave, c.codigo)) << c.classe;
        TField* f = dc->nClientDataSet->FieldByName(c.campo);
        EXPECT_EQ(f->Value().toString(), c.guardado);
        EXPECT_EQ(f->DisplayText(), c.exibido);
    }
    // as wide as their expressions: 110 for statement lines, 90 for the standard plan
    const QString classif = QString("1.").repeated(14) + "11";
    Exec("insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE) values (1, 3, ?, ?, 2)",
         {classif, QString("D").repeated(100)});
    Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, 6, 2, ?, ?)",
         {classif, QString("D").repeated(50)});
    for (const auto& [classe, chave, codigo, campo, largura] :
         {std::tuple{"TVornDCDRE", "CONTADRE", 3, "DESCRCONTADRE", 110},
          std::tuple{"TVornDCPlanoPadrao", "CONTACTB", 6, "DESCRCONTA", 85}}) {
        auto dc = Abrir<TnDMClientDataSet>(classe);
        ASSERT_TRUE(dc->nClientDataSet->Locate(chave, codigo));
        EXPECT_EQ(dc->nClientDataSet->FieldByName(campo)->Value().toString().size(), largura) << classe;
    }
}

TEST_F(LookupsEstrangeiros, RotulosEFormularioDeConsulta)
{
    for (const auto& [classe, tipo, classif] : {std::tuple{"TVornDCDRE", "TIPOCLASSIFDRE", "CLASSIFCONTADRE"},
                                                std::tuple{"TVornDCPlanoPadrao", "TIPOCONTA", "CLASSIFCONTA"}}) {
        std::unique_ptr<TnDMClientDataSet> dc(Nutilform::CriarDMNovo<TnDMClientDataSet>(classe));
        Nutilform::TnForm* form = dc->CriarForm();
        EXPECT_EQ(dc->Campo(tipo)->DisplayLabel, QString("S/A"));
        EXPECT_EQ(dc->Campo(tipo)->Items, QStringList({"S=1", " =2"}));
        EXPECT_FALSE(form->EstadoCampo(classif).visivel) << classe;
        // the statement plan shows its type column, hidden on its register
        EXPECT_TRUE(form->EstadoCampo(tipo).visivel) << classe;
    }
    std::unique_ptr<TVornDCPlanoPadrao> padrao(Nutilform::CriarDMNovo<TVornDCPlanoPadrao>("TVornDCPlanoPadrao"));
    EXPECT_EQ(padrao->Descricao.formConsulta, QString("TVornFCPlanoPadrao"));
    {
        // a tree-like grid of one plan: classification, type and the plan as key
        std::unique_ptr<TnFrmConGrid> fc(padrao->Descricao.criarFormConsulta());
        auto* planos = dynamic_cast<TnFrmConGridPlanos*>(fc.get());
        ASSERT_NE(planos, nullptr);
        EXPECT_EQ(planos->ClassName(), QString("TVornFCPlanoPadrao"));
        EXPECT_EQ(planos->CampoClassif(), QString("CLASSIFCONTA"));
        EXPECT_EQ(planos->CampoTipo(), QString("TIPOCONTA"));
        EXPECT_EQ(planos->CampoChave(), QString("CODIGOPADRAO"));
    }
    Nutilform::TnForm* form = padrao->CriarForm();
    ASSERT_NE(form->FindAction("actListarDescricaoDetalhada"), nullptr);
    EXPECT_EQ(form->FindAction("actListarDescricaoDetalhada")->ShortCut, QString("Alt+Down"));
    auto contas = Abrir<TnDMClientDataSet>("TVornDCPlanoGrupoEmpresaContas");
    EXPECT_EQ(contas->Campo("TIPOCONTA")->Items, QStringList({"S=1", "A=2"}));
}

TEST_F(LookupsEstrangeiros, DescricaoCompletaDoPlanoPadrao)
{
    Exec("insert into PLANOPADRAODESCR (CODIGOPADRAO, CONTACTB, DESCRCOMPLCONTA) values (1, 5, ?)",
         {QString("Dinheiro\nem especie")});
    std::unique_ptr<TVornDCPlanoPadrao> dc(Nutilform::CriarDMNovo<TVornDCPlanoPadrao>("TVornDCPlanoPadrao"));
    dc->ConfigurarSemTela();
    dc->Abrir();
    for (qint64 conta : {5, 1}) {
        ASSERT_TRUE(dc->nClientDataSet->Locate("CONTACTB", conta));
        dc->actListarDescricaoDetalhada();
    }
    EXPECT_EQ(m_dialogos->Mensagens(),
              QStringList({"Descrição Completa da Conta:  5 - A - 1.01.001  .  CAIXA - CX: Dinheiro\nem especie",
                           "Descrição Completa da Conta:  1 - S - 1     ATIVO - ATIVO: "}));
    // an empty consultation does nothing
    Exec("delete from PLANOPADRAO");
    dc->Abrir();
    dc->actListarDescricaoDetalhada();
    EXPECT_EQ(m_dialogos->Mensagens().size(), 2);
}

TEST_F(LookupsEstrangeiros, AcoesDosLookups)
{
    struct Caso { const char* classe; const char* categoria; int indice; bool direito; };
    const Caso casos[] = {
        {"TVornDCCfgDRE", "01 Cadastros\\09 Demonstrações Contábeis\\02 DRE / DOAR\\00 Consultas", 2, true},
        {"TVornDCDRE", "01 Cadastros\\09 Demonstrações Contábeis\\02 DRE / DOAR\\00 Consultas", 6, true},
        {"TVornDCPlanoPadrao", "01 Cadastros\\01 Plano de Contas Padrão\\00 Consultas", 10, false},
        {"TVornDCPlanoGrupoEmpresaCfg", "01 Cadastros\\03 Grupo de Empresas - Holding\\000 Consulta", 5, true},
        {"TVornDCPlanoGrupoEmpresaContas", "01 Cadastros\\03 Grupo de Empresas - Holding\\000 Consulta", 0, false},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(c.classe));
        EXPECT_EQ(dm->PegarTipoObjeto(), int(ntoConsulta)) << c.classe;
        TnActionList lista;
        dm->GerarPrincAction(lista, {});
        ASSERT_EQ(lista.Count(), 1) << c.classe;
        EXPECT_EQ(lista[0]->Category, QString::fromUtf8(c.categoria));
        EXPECT_EQ(lista[0]->Index, c.indice);
        EXPECT_FALSE(lista[0]->CriarMenu);
        EXPECT_EQ(lista[0]->ControlaDireito, c.direito) << c.classe;
    }
}

namespace {
// The owning register of the standard plan, as far as the lookup copies from it.
class PlanoPadraoTeste : public TnDMClientDataSet
{
public:
    PlanoPadraoTeste()
    {
        Descricao.tabela = "PLANOPADRAO";
        Descricao.chave = "CODIGOPADRAO;CONTACTB";
        Descricao.campos = {TnCampoCadastro("CODIGOPADRAO", ftSmallint), TnCampoCadastro("CONTACTB", ftLargeint),
                            TnCampoCadastro("TIPOCONTA", ftSmallint), TnCampoCadastro("CLASSIFCONTA", ftString, 30),
                            TnCampoCadastro("DESCRCONTA", ftString, 50)};
    }
};
} // namespace

TEST_F(LookupsEstrangeiros, CopiaDoCadastroDono)
{
    auto dc = Abrir<TVornDCPlanoPadrao>("TVornDCPlanoPadrao");
    PlanoPadraoTeste dono;
    dono.ConfigurarSemTela();
    dono.Abrir();
    TnClientDataSet* ds = dono.nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("CONTACTB", 5));
    ds->Edit();
    ds->FieldByName("DESCRCONTA")->SetValue("CAIXA GERAL");
    ds->Post();
    ASSERT_EQ(dono.ApplyUpdates(0), 0);
    ASSERT_TRUE(ds->Locate("CONTACTB", 5));
    dc->SincroCopiarDados(&dono);
    ASSERT_TRUE(dc->nClientDataSet->Locate("CONTACTB", 5));
    EXPECT_EQ(dc->Campo("DESCRCONTA")->Value().toString(), QString("1.01.001  .  CAIXA GERAL"));
    EXPECT_EQ(dc->Campo("DESCRCONTA")->DisplayText(), QString("1.01.001     CAIXA GERAL"));
}
