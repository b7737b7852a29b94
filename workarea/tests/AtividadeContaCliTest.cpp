// Activities per account through vorn-cli on the demo data with the program's plug-ins: each
// account's title row followed by its activity rows.
#include "BancoProdutoTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

// vorn-cli over the demo data: each title row is followed by its activity rows.
class AtividadeContaCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-atividade-conta-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(AtividadeContaCli, TitulosSeguidosDasAtividades)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    const auto [codigo, saida] = Cli({"run", "TVornDPAtividadeConta", "pCodigoEmpresa=1"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    QStringList linhas = saida.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 3) << saida.toStdString();
    EXPECT_TRUE(linhas.takeFirst().contains(QStringLiteral("Descrição"))) << saida.toStdString();
    QStringList resumo;   // "T" a title row, "A" an activity row
    for (const QString& l : linhas) {
        if (l.contains(QStringLiteral("Conta: ")))
            resumo << QStringLiteral("T");
        else if (l.contains(u'|'))
            resumo << QStringLiteral("A");
    }
    EXPECT_EQ(resumo.join(QString()).toStdString(), "TAATAAA") << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Conta: 21 - 3.1  RECEITA DE VENDAS"))) << saida.toStdString();
}

} // namespace
