// Balances by activity through vorn-cli: the fixture written to the test database, the process
// run by name with the program's plug-ins, its result printed as CSV.
#include "SaldoAtividadeTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"

#include <gtest/gtest.h>

namespace {

class SaldoAtividadeCli : public SaldoAtividadeTeste::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Semear();
    }
};

TEST_F(SaldoAtividadeCli, ImprimeOsSaldosDoFixture)
{
    Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-saldo-atividade-cli"));
    qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    const QString plugins = qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS));
    // the first administrator is made on a database without users
    Exec("DELETE FROM USUARIO WHERE CODIGOUSUARIO = 77");
    const auto [iniciou, textoInicio] = CliTeste::Cli(Banco().Config(), plugins, {"init"});
    ASSERT_EQ(iniciou, 0) << textoInicio.toStdString();
    const auto [codigo, saida] =
        CliTeste::Cli(Banco().Config(), plugins,
                      {"run", "TVornDPGerarSaldoCtbAtividade", "pCodigoEmpresa=1", "pDataInicial=01/01/2026",
                       "pDataFinal=31/12/2026", "--format", "csv"});
    SetnDMConexao(&Con());
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    const QStringList esperado{
        "ClassifContaNumeric,ClassifConta,TipoConta,ContaCtb,DescrConta,CodigoAtividade,DescrAtividade,ValorDebito,"
        "ValorCredito,Saldo",
        "100000000000000000000000000000,1,1,1,ATIVO,1,AGRICOLA,100,30,70",
        "100000000000000000000000000000,1,1,1,ATIVO,2,PECUARIA,50,0,50",
        "110000000000000000000000000000,1.1,1,11,CIRCULANTE,1,AGRICOLA,100,30,70",
        "110000000000000000000000000000,1.1,1,11,CIRCULANTE,2,PECUARIA,50,0,50",
        "110100000000000000000000000000,1.1.01,2,111,1.1.01 CAIXA,1,AGRICOLA,100,30,70",
        "110200000000000000000000000000,1.1.02,2,112,1.1.02 BANCO,2,PECUARIA,50,0,50",
        "200000000000000000000000000000,2,1,2,PASSIVO,1,AGRICOLA,0,100,100",
        "210100000000000000000000000000,2.1.01,2,211,2.1.01 FORNECEDORES,1,AGRICOLA,0,100,100",
        "300000000000000000000000000000,3,1,3,RESULTADO,2,PECUARIA,0,40,",
        "310100000000000000000000000000,3.1.01,2,311,3.1.01 RECEITA,2,PECUARIA,0,40,",
    };
    EXPECT_EQ(saida.trimmed().split(QLatin1Char('\n')), esperado);
}

} // namespace
