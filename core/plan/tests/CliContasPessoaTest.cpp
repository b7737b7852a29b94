// vorn-cli over the program's plug-ins: the demo company 2 takes its person accounts from the
// demo group, and its supplier account opened under a wrong number is moved to the supplier's
// reservation headless, the count printed under the messages.
#include "CliDemoPlano.h"
#include "core/plan/VornDemoContasPessoa_U.h"

namespace {
class CliContasPessoa : public CliDemoPlano
{
protected:
    CliContasPessoa() : CliDemoPlano("ini-contas-pessoa-cli") {}
};
} // namespace

TEST_F(CliContasPessoa, ContaErradaDoFornecedorDaDemonstracao)
{
    using namespace VornDemoContasPessoa;
    const QString errada = QString::number(ContaFornecedorErrada);
    const auto [codigo, saida] = Cli({"run", "TVornDPManutencaoContaCtb", "pCodigoEmpresa=2", "pContaCtb=" + errada,
                                      "pCodigoPessoa=" + QString::number(PessoaFornecedor), "pAlterarDescricao=1"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    const qsizetype mensagens = saida.indexOf("Mensagens:");
    ASSERT_GE(mensagens, 0) << saida.toStdString();
    EXPECT_GT(saida.indexOf("Foram realizadas 3 alterações com sucesso!", mensagens), mensagens) << saida.toStdString();
    const auto [listou, contas] = Cli({"open", "TVornDMPlanoEspec", "--select", "CodigoEmpresa=2", "--format", "csv"});
    ASSERT_EQ(listou, 0) << contas.toStdString();
    EXPECT_TRUE(contas.contains("500002,2,2.1.01,Distribuidora Central Ltda")) << contas.toStdString();
    EXPECT_FALSE(contas.contains(errada)) << contas.toStdString();
}
