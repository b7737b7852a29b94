// The balance sheet through vorn-cli on the demo data: the two-column layout prints the demo's
// assets and liabilities side by side, one row each, and a previous base date after the base
// date is refused on its parameter.
#include "BancoProdutoTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class BalancoCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-balanco-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(BalancoCli, DuasColunasDoDemoLadoALado)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    const QString base = QStringLiteral("pDataBase=31/12/%1").arg(QDate::currentDate().year());
    const auto [codigo, saida] =
        Cli({"run", "TVornDPConsultaBalancoPatrimonial", "pCodigoEmpresa=1", base, "pModelo=1", "--object", "LstCds"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("== LstCds[1] =="))) << saida.toStdString();
    // the asset and the liability group on one line, and nothing of groups 3 and 4
    bool lado = false;
    for (const QString& linha : saida.split(u'\n'))
        lado = lado || (linha.contains(QStringLiteral(" ATIVO ")) && linha.contains(QStringLiteral(" PASSIVO ")));
    EXPECT_TRUE(lado) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("CAPITAL SOCIAL"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("| 3.")) || saida.contains(QStringLiteral("| 4."))) << saida.toStdString();

    const auto [recusa, erro] = Cli({"run", "TVornDPConsultaBalancoPatrimonial", "pCodigoEmpresa=1", base,
                                     "pIncluirSaldoAnterior=1", QStringLiteral("pDataBaseAnterior=01/01/%1").arg(QDate::currentDate().year() + 1)});
    EXPECT_NE(recusa, 0);
    EXPECT_TRUE(erro.contains(QStringLiteral("A data base do balanço anterior deve ser anterior à data base do balanço!")))
        << erro.toStdString();
}

} // namespace
