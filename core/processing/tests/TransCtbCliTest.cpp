// The transaction consultation through vorn-cli on a database holding the agglutination's
// entries: one line per transaction and date with its debit and credit totals and difference.
#include "TransacoesManuaisTeste.h"

#include "app/cli/tests/CliTeste.h"

using namespace TransacoesManuaisTeste;

namespace {

class TransCtbCli : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-transctb-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(TransCtbCli, ConsultaDeTransacoesComTotaisEDiferenca)
{
    ASSERT_EQ(Cli({"init"}).first, 0);
    Gravar(kLctosAglutinacao);
    const auto [codigo, saida] = Cli({"open", "TVornDCLctoCtbTrans", "--select", "CodigoEmpresa=1", "--format", "csv"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    // 501 twice (two dates), 503 without debits, the difference only where the totals differ
    EXPECT_EQ(saida.trimmed().toStdString(), QStringList({"CODIGOEMPRESA,TRANSCTB,DATALCTOCTB,VALORLCTOCTBDEB,VALORLCTOCTBCRED,DIFERENCA",
                                                          "1,499,05/03/2026,1,1,", "1,500,05/03/2026,300,300,",
                                                          "1,501,05/03/2026,100,100,", "1,501,06/04/2026,20,20,",
                                                          "1,502,05/03/2026,50,40,10", "1,503,05/03/2026,,10,10",
                                                          "1,505,06/04/2026,5,5,"})
                                                 .join(QLatin1Char('\n'))
                                                 .toStdString());
}

} // namespace
