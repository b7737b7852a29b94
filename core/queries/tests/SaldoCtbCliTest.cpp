// The account balance tree through vorn-cli on the demo data: the collapsed tree of the chosen
// account, one "+" row per day with movement, none of the accounts below it.
#include "BancoProdutoTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class SaldoCtbCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-saldoctb-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(SaldoCtbCli, ArvoreEncolhidaDaConta)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    // the demo's entries are dated in the current year
    const QString ano = QString::number(QDate::currentDate().year());
    const auto [codigo, saida] = Cli({"run", "TVornDPConsultaSaldoCtb", "pCodigoEmpresa=1", "pDataInicial=01/03/" + ano,
                                      "pDataFinal=31/03/" + ano, "pContaCtb=1", "pTipoCons=1"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    const QStringList linhas = saida.split(u'\n', Qt::SkipEmptyParts);
    const QStringList ativo = linhas.filter(QStringLiteral("1   ATIVO"));
    ASSERT_FALSE(ativo.isEmpty()) << saida.toStdString();
    for (const QString& l : ativo)
        EXPECT_TRUE(l.trimmed().startsWith(u'+')) << l.toStdString();
    EXPECT_TRUE(linhas.filter(QStringLiteral("CAIXA")).isEmpty()) << "collapsed: " << saida.toStdString();
}

} // namespace
