// The budget duplication through vorn-cli on the demo data: the demo's budget of branch 1 in
// January copied to the branches 2 and 3 (the demo has branch 2 only) in February with index
// 1,10, the run answering "Sim" to its question.
#include "BancoProdutoTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/core/Decimal.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Runs vorn-cli commands against the test database and judges them by exit code, printed text and
// stored rows. Both tests load the demo data first, since the budgets they work on come from it,
// and take the year from today's date. The duplication test then reads ORCAMENTOCTB directly,
// while the query test looks at the printed table and the CSV.
class OrcamentoCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-orcamento-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        // The environment variable wins over the plugin folder compiled in as VORN_PLUGINS, which
        // serves as the default when the variable is unset.
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        // Set again after each run and before returning, because the test bodies go on to query
        // the tables through Nutilproduto.
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(OrcamentoCli, DuplicaOrcamentoDaFilial1)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    const QString ano = QString::number(QDate::currentDate().year());
    // A month's budget is stored under its first day, so January is looked up as 1 January. The
    // count becomes the expected number of copies.
    const int origem = Nutilproduto::PegarValor("select count(*) from ORCAMENTOCTB where CODIGOEMPRESA = 1 and "
                                                "CODIGOESTAB = 1 and DATAORCAM = ?",
                                                {QDate(ano.toInt(), 1, 1)})
                           .toInt();
    // Stops here on an empty origin, as the later comparison of counts would also hold for 0 and
    // 0.
    ASSERT_GT(origem, 0) << "the demo budget";
    const auto [codigo, saida] =
        Cli({"run", "TVornDPDuplicarOrcamentoCtb", "pOpcao=0", "pCodigoEstab=1", "pDataOrigem=01/" + ano,
             "pCodEstabDest=2;3", "pDataDestino=02/" + ano, "pIndiceAjuste=1,10", "--select", "CodigoEmpresa=1", "--answer", "0"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Operação concluída!"))) << saida.toStdString();
    // An equal count shows that branch 2 received one February row for each January row of branch
    // 1. With the index 1,10 the revenue of 10000.00 becomes 11000.00.
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from ORCAMENTOCTB where CODIGOEMPRESA = 1 and CODIGOESTAB = 2 and "
                                       "DATAORCAM = ?",
                                       {QDate(ano.toInt(), 2, 1)})
                  .toInt(),
              origem);
    // revenue planned at 10.000,00 in January
    EXPECT_EQ(Decimal::FromVariant(Nutilproduto::PegarValor("select VALORORCAM from ORCAMENTOCTB where CODIGOEMPRESA = 1 and "
                                                            "CODIGOESTAB = 2 and CONTACTB = 21 and DATAORCAM = ?",
                                                            {QDate(ano.toInt(), 2, 1)}))
                  .ToString(2),
              "11000.00");
}

// The accounting budget query of the first quarter: one group of four columns per month.
TEST_F(OrcamentoCli, ConsultaOrcamentoContabilDoTrimestre)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    const QString ano = QString::number(QDate::currentDate().year());
    // Kept in a list because the same query runs twice, first as a table and then with the CSV
    // format added.
    const QStringList args{"run", "TVornDPConsultaOrcamentoContabil", "pCodigoEmpresa=1", "pDataInicialOrcado=01/" + ano,
                           "pDataFinalOrcado=03/" + ano, "pDataInicialRealizado=01/" + ano, "pDataFinalRealizado=03/" + ano,
                           "pTipoOrcamento=1"};
    const auto [codigo, tabela] = Cli(args);
    ASSERT_EQ(codigo, 0) << tabela.toStdString();
    EXPECT_EQ(tabela.count(QStringLiteral("% Realizado")), 3) << tabela.toStdString();
    const auto [codigoCsv, csv] = Cli(args + QStringList{"--format", "csv"});
    ASSERT_EQ(codigoCsv, 0) << csv.toStdString();
    QStringList periodos;
    // The month is the outer loop, so the expected header reads
    // OrcadoJaneiro,RealizadoJaneiro,SaldoJaneiro,PercentJaneiro,OrcadoFevereiro and so on.
    // Joining the twelve names checks their order and that nothing stands between them.
    for (const QString& mes : {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")})
        for (const char* p : {"Orcado", "Realizado", "Saldo", "Percent"})
            periodos << QLatin1String(p) + mes;
    EXPECT_TRUE(csv.contains(periodos.join(u','))) << csv.toStdString();
    // The final month is included and the columns end there.
    EXPECT_FALSE(csv.contains(QStringLiteral("Abril")));
}

} // namespace
