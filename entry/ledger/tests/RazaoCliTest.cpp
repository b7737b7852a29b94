// vorn-cli runs the ledger on the fixture company and prints it as CSV: no heading rows (the run
// has no form), the opening rows dated the day before, the running balances by group nature,
// contra-account descriptions, participants and "Desconhecido" for an unknown user.
#include "RazaoTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <QFile>

namespace {

class RazaoCli : public RazaoTeste::Razao
{
protected:
    void SetUp() override
    {
        Razao::SetUp();
        // the program's plug-ins register these themselves
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPConsultaContaCtb"));
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPGerarSaldoCtbIndividual"));
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-razao-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(RazaoCli, RazaoEmCsv)
{
    // the first administrator is made on a database without users
    Exec("DELETE FROM USUARIO WHERE CODIGOUSUARIO = 77");
    ASSERT_EQ(Cli({"init"}).first, 0);
    Exec("INSERT INTO USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO, ATIVO) VALUES (77, 'jose', 'JOSÉ DA SILVA', 1)");
    const auto [codigo, saida] = Cli(QStringLiteral("run TVornDPConsultaContaCtb pCodigoEmpresa=1 pDataInicial=01/01/2026 "
                                                    "pDataFinal=31/12/2026 --format csv").split(u' '));
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    QFile dourado(QStringLiteral(VORN_LEDGER_ARQUIVOS "/razao-2026.csv"));
    ASSERT_TRUE(dourado.open(QIODevice::ReadOnly));
    EXPECT_EQ(saida.toStdString(), QString::fromUtf8(dourado.readAll()).toStdString());
}

} // namespace
