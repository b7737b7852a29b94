// vorn-cli over the program's plug-ins: the purge of the demo's company 2 inside its standard
// range, confirmed by the scripted answer, prints the company's node and the closing line.
#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {
class CliLimparContaPadrao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_banco = std::make_unique<VornTestKit::BancoTeste>(false);
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-limpar-conta-padrao-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    }
    std::pair<int, QString> Cli(const QStringList& args) const
    {
        return CliTeste::Cli(m_banco->Config(), Nutilpacote::PastaPlugins(), args);
    }
    std::unique_ptr<VornTestKit::BancoTeste> m_banco;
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
