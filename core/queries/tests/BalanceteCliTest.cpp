// The trial balance through vorn-cli on the demo data with the program's plug-ins: broken by
// month, the published company datasets as CSV with one debit, credit and movement column per
// month and the cash account's opening and closing balances.
#include "BancoProdutoTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class BalanceteCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-balancete-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(BalanceteCli, ColunasMensaisDaEmpresaEmCSV)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    // the demo's entries are dated in the current year
    const QString ano = QString::number(QDate::currentDate().year());
    const auto [codigo, saida] =
        Cli({"run", "TVornDPConsultaBalanceteMovimento", "pCodigoEmpresa=1", "pDataInicial=15/01/" + ano,
             "pDataFinal=10/03/" + ano, "pQuebrarMovPeriodo=1", "--object", "LstCds", "--format", "csv"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    QStringList meses;
    for (const char* m : {"01", "02", "03"})
        meses << QStringLiteral("DEBITO%1%2,CREDITO%1%2,MOVIMENTO%1%2").arg(QLatin1String(m), ano);
    EXPECT_TRUE(saida.contains("== LstCds[1] ==\nFiltros,CodigoEstab,Filial,RelacionarFilial,CodigoConta,TipoConta,ClassifConta,"
                               "DescrConta,CodigoCentroCusto,DescrCentroCusto,SaldoAnterior,"
                               + meses.join(u',') + ",SaldoAtual\n"))
        << saida.toStdString();
    // the cash account: opening balance of 15/01, each month's movement, closing balance of 10/03
    EXPECT_TRUE(saida.contains(",0,,0,3,A,1.1.01,CAIXA,,,3500,0,350.75,-350.75,2350.4,0,2350.4,0,0,0,5499.65\n"))
        << saida.toStdString();
    // an account first moving after the first month starts from zero
    EXPECT_TRUE(saida.contains(",0,,0,32,A,4.2,ALUGUÉIS,,,0,0,0,0,1800,0,1800,1800,0,1800,3600\n")) << saida.toStdString();
}

} // namespace
