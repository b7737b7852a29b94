// vorn-cli over the program's plug-ins: the purge of the demo's company 2 inside its standard
// range, confirmed by the scripted answer, prints the company's node and the closing line.
#include "CliDemoPlano.h"

namespace {
class CliLimparContaPadrao : public CliDemoPlano
{
protected:
    CliLimparContaPadrao() : CliDemoPlano("ini-limpar-conta-padrao-cli") {}
};
} // namespace

TEST_F(CliLimparContaPadrao, EmpresaDaDemonstracao)
{
    const auto [codigo, saida] = Cli({"run", "TVornDPLimparContaPadraoPlanoEspec", "pCodigoEmpresa=2", "--answer", "0"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    const qsizetype arvore = saida.indexOf("Árvore de mensagens:");
    ASSERT_GE(arvore, 0) << saida.toStdString();
    const qsizetype empresa = saida.indexOf("0002  EMPRESA PADRÃO DEMONSTRAÇÃO LTDA", arvore);
    EXPECT_GT(empresa, arvore) << saida.toStdString();
    EXPECT_GT(saida.indexOf("Não existe nenhuma conta específica inválida!", empresa), empresa) << saida.toStdString();
    EXPECT_GT(saida.indexOf("Operação Concluída!", empresa), empresa) << saida.toStdString();
}
