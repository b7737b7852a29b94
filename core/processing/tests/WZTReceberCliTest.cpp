// The small-business movements received through vorn-cli on the demo company: the branch's
// product database is a fixture file, the entries are written and the message tree printed.
#include "BancoProdutoTeste.h"
#include "WZTTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

class WZTReceberCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-wzt-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    }
    QTemporaryDir m_dir;
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
};

TEST_F(WZTReceberCli, RecebeOsMovimentosDoMes)
{
    ASSERT_TRUE(m_dir.isValid());
    const QString arquivo = WZTTeste::CriarBancoProduto(m_dir, QStringLiteral("pe.db"), 1, 1);
    // two analytic accounts and a description of the demo company
    const QList<QVariantList> contas = Nutilproduto::PegarLinhas(
        "select CONTACTB from PLANOESPEC where CODIGOEMPRESA = 1 and TIPOCONTA = 2 order by CONTACTB");
    ASSERT_GE(contas.size(), 2);
    const qint64 deb = contas[0][0].toLongLong(), cred = contas[1][0].toLongLong();
    const int hist = Nutilproduto::PegarValor("select min(CODIGOHISTCTB) from HISTORICOCTB where STATUS = 0").toInt();
    {
        TnDMConexao pe(ConfigConexao::SQLiteArquivo(arquivo));
        pe.ExecutarScript(QStringLiteral(
            "insert into TBL_EMPRESAS values (1, 1, 1);"
            "insert into TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA (CD_CONTA, CD_MODALIDADE_CONTA) values (%1, 0), (%2, 0);"
            "insert into TBL_FINANCEIRO_TRANSACAO_CAIXA (CD_CAIXA, CD_EMPRESA, DT_CAIXA, CD_CONTA_CTB, NR_TIPO_MOVIMENTO, "
            "CD_HISTORICO, DS_HISTORICO, VL_LANCAMENTO) values (1, 1, '2026-03-05', %1, 1, %3, 'CAIXA', 12.34), "
            "(2, 1, '2026-03-05', %2, -1, %3, 'CAIXA', 12.34), (3, 1, '2026-04-01', %1, 1, %3, 'ABRIL', 1.00);")
                               .arg(deb)
                               .arg(cred)
                               .arg(hist));
    }
    const auto [rc, saida] = Cli({"run", "TVornDPWZTReceberLctoCtb", "pCodigoEmpresa=1", "pCodigoEstab=1",
                                  "pDataInicial=01/03/2026", "pDataFinal=31/03/2026"});
    EXPECT_EQ(rc, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Foram recebidos 2 registros.")) << saida.toStdString();
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from LCTOCTB where CODIGOORIGLCTOCTB = 'PE'").toInt(), 2);
}

} // namespace
