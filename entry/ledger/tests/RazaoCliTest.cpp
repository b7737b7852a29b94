// vorn-cli runs the ledger on the fixture company and prints it as CSV: no heading rows (the run
// has no form), the opening rows dated the day before, the running balances by group nature,
// contra-account descriptions, participants and "Desconhecido" for an unknown user; amounts at the
// edge of the money range shown whole.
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
    // The first administrator is made on a database without users; the fixture's user comes back.
    void Iniciar()
    {
        Exec("DELETE FROM USUARIO WHERE CODIGOUSUARIO = 77");
        ASSERT_EQ(Cli({"init"}).first, 0);
        Exec("INSERT INTO USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO, ATIVO) VALUES (77, 'jose', 'JOSÉ DA SILVA', 1)");
    }
};

TEST_F(RazaoCli, RazaoEmCsv)
{
    ASSERT_NO_FATAL_FAILURE(Iniciar());
    const auto [codigo, saida] = Cli(QStringLiteral("run TVornDPConsultaContaCtb pCodigoEmpresa=1 pDataInicial=01/01/2026 "
                                                    "pDataFinal=31/12/2026 --format csv").split(u' '));
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    QFile dourado(QStringLiteral(VORN_LEDGER_ARQUIVOS "/razao-2026.csv"));
    ASSERT_TRUE(dourado.open(QIODevice::ReadOnly));
    EXPECT_EQ(saida.toStdString(), QString::fromUtf8(dourado.readAll()).toStdString());
}

// Amounts at the edge of the money range and a running balance beyond it come out whole, with
// their side, in the plain table and in CSV.
TEST_F(RazaoCli, ValoresDaFaixaMonetariaInteiros)
{
    ASSERT_NO_FATAL_FAILURE(Iniciar());
    Lancar(1, "2026-05-04", 111, 31, "99999998800");
    Lancar(1, "2026-06-01", 111, 31, "70368744177663.99");
    Lancar(1, "2026-07-01", 31, 111, "70368744177663.99");
    Lancar(1, "2026-08-01", 31, 111, "70368744177663.99");
    const char* const textos[] = {"99.999.998.800,00D",      "100.000.000.000,00D", "70.368.744.177.663,99D",
                                  "70.468.744.177.663,99D", "70.368.744.177.663,99C", "70.268.744.177.663,99C"};
    for (const char* formato : {"csv", "table"}) {
        SCOPED_TRACE(formato);
        const auto [codigo, saida] = Cli({"run", "TVornDPConsultaContaCtb", "pCodigoEmpresa=1", "pDataInicial=01/01/2026",
                                          "pDataFinal=31/12/2026", "pContaCtb=111", "--format", formato});
        ASSERT_EQ(codigo, 0) << saida.toStdString();
        for (const char* t : textos)
            EXPECT_TRUE(saida.contains(QLatin1String(t))) << t << "\n" << saida.toStdString();
    }
}

} // namespace
