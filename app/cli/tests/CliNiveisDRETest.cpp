// vorn-cli lists the structure levels of the demo statement plan, as the plan register opens them.
#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

class CliNiveisDRE : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_banco = std::make_unique<VornTestKit::BancoTeste>(false);
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-niveis-dre"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        const auto [codigo, saida] = Cli({"init", "--demo"});
        ASSERT_EQ(codigo, 0) << saida.toStdString();
    }
    std::pair<int, QString> Cli(const QStringList& args) const
    {
        return CliTeste::Cli(m_banco->Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_TEST_PLUGIN_DIR)), args);
    }
    std::unique_ptr<VornTestKit::BancoTeste> m_banco;
};

TEST_F(CliNiveisDRE, NiveisDoPlanoDemo)
{
    const auto [codigo, saida] =
        Cli({"run", "TVornDPConsultaNiveisDRE", "pCodigoDRE=1", "--format", "csv"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    QHash<QString, QString> niveis;
    for (const CliTeste::LinhaCsv& l : CliTeste::LerCsv(saida))
        niveis.insert(l.celulas.value(QStringLiteral("CLASSIFDESCRICAO")).section(u'-', 0, 0),
                      l.celulas.value(QStringLiteral("NIVEL")) + u'/' + l.celulas.value(QStringLiteral("CLASSIFCONTAPAI")));
    const QHash<QString, QString> esperado{{"1", "1/"}, {"1.01", "2/1"}, {"2", "1/"}, {"2.01", "2/2"}, {"3", "1/"}};
    EXPECT_EQ(niveis, esperado) << saida.toStdString();
}

} // namespace
