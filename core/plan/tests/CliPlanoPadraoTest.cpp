// vorn-cli over the program's plug-ins: the demo database holds a client/supplier group,
// standard plan configuration 1 and its small chart; a configuration or an account posted
// headless prints its new key, and a refusal is reported with its field (an account definition too);
// the mask change of a group re-cuts the chart when the question is answered "Sim" and leaves it when "Não";
// the update of the companies brings the demo's company 2 the changed plan;
// the chart swap prints its relation grid; the purge of company 1 prints a count per table.
#include "CliDemoPlano.h"
#include "core/plan/WoconstsAtualizarEmpresaPlano_U.h"
#include "core/plan/WoconstsCadastrosGemeos_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Formatacao_U.h"

namespace {
class CliPlanoPadrao : public CliDemoPlano
{
protected:
    CliPlanoPadrao() : CliDemoPlano("ini-plano-padrao-cli") {}
};
} // namespace

// One test: a second database of the process would not get the plug-ins' tables again.
TEST_F(CliPlanoPadrao, DemoConfiguracaoEContaIncluidas)
{
    const auto [codigo, demo] = Cli({"open", "TVornDMCfgPlanoPadrao", "--format", "csv"});
    ASSERT_EQ(codigo, 0) << demo.toStdString();
    EXPECT_TRUE(demo.contains("1,PLANO PADRÃO DEMONSTRAÇÃO,1,99999")) << demo.toStdString();
    const auto [codigoGrupo, grupos] = Cli({"open", "TVornDMGruPessoa", "--format", "csv"});
    ASSERT_EQ(codigoGrupo, 0) << grupos.toStdString();
    EXPECT_TRUE(grupos.contains("1,CLIENTES E FORNECEDORES,100000,499999,500000,899999")) << grupos.toStdString();

    // the chart swap's relation grid of the demo company over standard plan 1: synthetic rows
    // style 1, analytic rows with records style 2
    const auto [trocou, grade] = Cli({"run", "TVornDPTrocaPlano", "pCodigoEmpresa=1", "pCodigoPadrao=1", "--format", "csv"});
    ASSERT_EQ(trocou, 0) << grade.toStdString();
    EXPECT_TRUE(grade.contains("== dataset ==\nCodigoEmpresa,CodigoPadrao,ContaCtb,TipoConta,TipoContaDes,ClassifConta,"
                               "DescrConta,NovaContaCtb,CodigoEstab,TemRegistro,Style,DiretorioPreVisualiza\n"
                               "1,1,1,1,S,1, ATIVO,,,0,1,\n"))
        << grade.toStdString();
    EXPECT_TRUE(grade.contains("1,1,3,2,A,1.1.01,      CAIXA,,,1,2,\n")) << grade.toStdString();

    const QStringList campos{"post", "TVornDMCfgPlanoPadrao", "DESCRPLANO=Plano Modelo", "CONTAINICIAL=1",
                             "CONTAFINAL=99999", "MASCGRUPO1=9.9.99.999", "CODIGOGRUPESSOA=1"};
    struct Caso { QStringList extra; int codigo; QString saida; };
    const Caso casos[] = {
        {{}, 0, "CODIGOPADRAO=2"},
        {{"MASCGRUPO2=99.99"}, 1,
         "Campo MASCGRUPO2: " + Format(Woconsts::VornSValidarPrimDigClassificacao(), {2})},
    };
    for (const Caso& c : casos) {
        const auto [r, saida] = Cli(campos + c.extra);
        EXPECT_EQ(r, c.codigo) << saida.toStdString();
        EXPECT_TRUE(saida.contains(c.saida)) << saida.toStdString();
    }

    // the demo's standard chart leaves 1.1.01 free; the new account is laid on the group's mask
    const auto [incluiu, novaConta] = Cli({"post", "TVornDMPlanoPadrao", "CODIGOPADRAO=1", "TIPOCONTA=2", "CLASSIFCONTA=1101",
                                          "DESCRCONTA=Caixa Geral"});
    ASSERT_EQ(incluiu, 0) << novaConta.toStdString();
    EXPECT_TRUE(novaConta.contains("CODIGOPADRAO=1;CONTACTB=33")) << novaConta.toStdString();
    const auto [listou, contas] = Cli({"open", "TVornDMPlanoPadrao", "--format", "csv"});
    ASSERT_EQ(listou, 0) << contas.toStdString();
    EXPECT_TRUE(contas.contains("1,33,2,1.1.01,Caixa Geral")) << contas.toStdString();
    EXPECT_TRUE(contas.contains("1,3,2,1.1.02,BANCOS CONTA MOVIMENTO")) << contas.toStdString();
    // outside the plan's range 1..99999
    const auto [fora, erro] = Cli({"post", "TVornDMPlanoPadrao", "CODIGOPADRAO=1", "CONTACTB=100000", "TIPOCONTA=2",
                                   "CLASSIFCONTA=1104", "DESCRCONTA=Fora"});
    EXPECT_EQ(fora, 1);
    EXPECT_TRUE(erro.contains("Campo CONTACTB: A conta está fora do intervalo")) << erro.toStdString();

    const QStringList alterar{"run", "TVornDPAlterarClassifPlanoPadrao", "pPlanoPadrao=1", "pNewMascGrupo1=9.999.999"};
    const auto [recusou, nao] = Cli(alterar + QStringList{"--answer", "1"});
    EXPECT_EQ(recusou, 0) << nao.toStdString();
    EXPECT_FALSE(nao.contains("Operação concluída")) << nao.toStdString();
    EXPECT_TRUE(Cli({"open", "TVornDMPlanoPadrao", "--format", "csv"}).second.contains("1,3,2,1.1.02,"));
    const auto [alterou, sim] = Cli(alterar + QStringList{"--answer", "0"});
    EXPECT_EQ(alterou, 0) << sim.toStdString();
    EXPECT_TRUE(sim.contains("Mensagens:\n")) << sim.toStdString();
    EXPECT_TRUE(sim.contains("Operação concluída! É necessário atualizar as empresas que utilizam este Plano Padrão"))
        << sim.toStdString();
    const auto [listouDepois, depois] = Cli({"open", "TVornDMPlanoPadrao", "--format", "csv"});
    ASSERT_EQ(listouDepois, 0) << depois.toStdString();
    EXPECT_TRUE(depois.contains("1,33,2,1.001.001,Caixa Geral")) << depois.toStdString();
    EXPECT_TRUE(depois.contains("1,3,2,1.001.002,BANCOS CONTA MOVIMENTO")) << depois.toStdString();
    EXPECT_TRUE(depois.contains("1,10,1,2,PASSIVO")) << depois.toStdString();   // group 2 kept its mask
    const auto [cfgOk, cfg] = Cli({"open", "TVornDMCfgPlanoPadrao", "--format", "csv"});
    ASSERT_EQ(cfgOk, 0) << cfg.toStdString();
    EXPECT_TRUE(cfg.contains("9.999.999,")) << cfg.toStdString();
    // operating expenses are defined on a synthetic account, not on the analytic 1.1.02
    const auto [definiu, definicao] = Cli({"post", "TVornDMDefPlanoPadrao", "CODIGOPADRAO=1", "CONTACTB=3", "TIPOCONTA=6"});
    EXPECT_EQ(definiu, 1);
    EXPECT_TRUE(definicao.contains(Woconsts::VornSDefPlanoPadraoNaoContaAnalitica())) << definicao.toStdString();

    // the demo's company 2 follows the plan: the update brings it the new mask and account 33
    const auto [atualizou, arvore] = Cli({"run", "TVornDPAtualizarEmpresaPlano", "pCodigoPadrao=1",
                                          "pListaAtualizar=0;1;2;3;4;5;6"});
    EXPECT_EQ(atualizou, 0) << arvore.toStdString();
    const qsizetype inicio = arvore.indexOf("Árvore de mensagens:");
    ASSERT_GE(inicio, 0) << arvore.toStdString();
    const QString nos = arvore.mid(inicio);
    for (const char* no : {"Empresa: 0002 - EMPRESA PADRÃO DEMONSTRAÇÃO LTDA", "Configuração do Plano", "Plano de Contas",
                           "Descrição Completa", "Históricos para contas contábeis", "Regras de Auditoria",
                           "Lançamentos Programados", "Configuração Variação Cambial", "Operação concluída! Tempo decorrido: "})
        EXPECT_TRUE(nos.contains(QString::fromUtf8(no))) << no << "\n" << nos.toStdString();
    EXPECT_FALSE(nos.contains("Empresa: 0001")) << nos.toStdString();
    const auto [abriu, plano] = Cli({"open", "TVornDMPlanoEspec", "--select", "CodigoEmpresa=2", "--format", "csv"});
    EXPECT_EQ(abriu, 0) << plano.toStdString();
    EXPECT_TRUE(plano.contains("1.001.001") && plano.contains("Caixa Geral")) << plano.toStdString();
    // neither a plan nor a company
    const auto [recusou2, erro2] = Cli({"run", "TVornDPAtualizarEmpresaPlano", "pListaAtualizar=0"});
    EXPECT_EQ(recusou2, 1);
    EXPECT_TRUE(erro2.contains("Parâmetro pCodigoPadrao: " + Woconsts::VornSAtualizarPlanoParamInvalido())) << erro2.toStdString();

    // last: the purge of company 1 ("Sim", then "Não" to the refresh) prints the count of every table
    const auto [limpou, limpeza] = Cli({"run", "TVornDPAlterarPlanoEspec", "pTipoProcesso=2", "pCodigoEmpresa=1",
                                        "--answer", "0", "--answer", "1"});
    EXPECT_EQ(limpou, 0) << limpeza.toStdString();
    EXPECT_GE(limpeza.count("[INFO] Foram excluídos "), 33) << limpeza.toStdString();
    EXPECT_EQ(limpeza.count("[OK] Limpando "), limpeza.count("[INFO] Foram excluídos ")) << limpeza.toStdString();
    EXPECT_TRUE(limpeza.contains("Limpando Lançamentos Contábeis...")) << limpeza.toStdString();
    EXPECT_TRUE(limpeza.contains("Limpeza concluída com sucesso!")) << limpeza.toStdString();
    const auto [abriuVazio, vazio] = Cli({"open", "TVornDMPlanoEspec", "--select", "CodigoEmpresa=1", "--format", "csv"});
    EXPECT_EQ(abriuVazio, 0) << vazio.toStdString();
    EXPECT_FALSE(vazio.contains("CAIXA")) << vazio.toStdString();
    const auto [abriu2, plano2] = Cli({"open", "TVornDMPlanoEspec", "--select", "CodigoEmpresa=2", "--format", "csv"});
    EXPECT_TRUE(plano2.contains("Caixa Geral")) << plano2.toStdString();
}
