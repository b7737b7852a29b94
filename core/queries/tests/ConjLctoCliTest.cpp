// The entry totals by branch through vorn-cli on the demo data: the rows as CSV with the "Total"
// row of branch 9999, whose difference is the debits less the credits, and the printed table.
#include "BancoProdutoTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class ConjLctoCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-conjlcto-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(ConjLctoCli, LinhaTotalDaFilial9999)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    // the demo's entries are dated in the current year
    const QString ano = QString::number(QDate::currentDate().year());
    const auto [codigo, saida] = Cli({"run", "TVornDPConsultaConjLcto", "pCodigoEmpresa=1", "pDataInicial=01/01/" + ano,
                                      "pDataFinal=31/12/" + ano, "--format", "csv"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    const QStringList linhas = saida.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_TRUE(linhas.contains(QStringLiteral("CODIGOESTAB,APELIDOESTAB,QUANT,QUANTDEB,QUANTCRED,VALORDEB,VALORCRED,DIFERENCA,TOTAL")))
        << saida.toStdString();
    const QStringList total = linhas.filter(QStringLiteral("9999,Total,"));
    ASSERT_EQ(total.size(), 1) << saida.toStdString();
    const QStringList v = total[0].split(u',');
    ASSERT_EQ(v.size(), 9);
    EXPECT_GT(v[2].toInt(), 0);
    EXPECT_DOUBLE_EQ(v[7].toDouble(), v[5].toDouble() - v[6].toDouble());
    // the branch rows come before it
    EXPECT_LT(linhas.indexOf(QRegularExpression(QStringLiteral("^1,.*"))), linhas.indexOf(total[0]));
}

TEST_F(ConjLctoCli, TabelaImpressa)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    const QString ano = QString::number(QDate::currentDate().year());
    const auto [codigo, saida] =
        Cli({"run", "TVornDPConsultaConjLcto", "pCodigoEmpresa=1", "pDataInicial=01/01/" + ano, "pDataFinal=31/12/" + ano});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    // the shown columns: the branch code stays hidden, the total row comes last
    const QStringList linhas = saida.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_TRUE(linhas.first().startsWith(QStringLiteral("Filial | Quantidade | Quant. Débito | Quant. Crédito"))) << saida.toStdString();
    const QStringList total = linhas.filter(QRegularExpression(QStringLiteral("^Total +\\|")));
    ASSERT_EQ(total.size(), 1) << saida.toStdString();
    EXPECT_EQ(linhas.indexOf(total[0]), linhas.indexOf(QRegularExpression(QStringLiteral("^\\(\\d+ linhas\\)"))) - 1);
}

} // namespace
