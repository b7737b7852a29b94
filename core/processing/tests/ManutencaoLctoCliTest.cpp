// The transfer of one account's sides and the purge of the year through vorn-cli on the demo
// data: the counts it prints match the rows by SQL, and the stored balances stay equal to their
// recomputation.
#include "BancoProdutoTeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "app/cli/VornCli_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class ManutencaoLctoCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-manutencao-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        const ConfigConexao& c = Banco().Config();
        QStringList a{QStringLiteral("--plugins"), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS))};
        if (c.tipo == TipoConexao::PostgreSQL)
            a << QStringLiteral("--pg") << c.ConnInfo();
        else
            a << QStringLiteral("--db") << c.arquivo;
        QString saida, erros;
        QTextStream s(&saida), e(&erros);
        const int codigo = Vorncli::Executar(a + args, s, e);
        s.flush();
        e.flush();
        SetnDMConexao(&Con());
        return {codigo, saida + erros};
    }
    static int Contar(const QString& sql, const QVariantList& p = {})
    {
        return Nutilproduto::PegarValor(sql, p).toInt();
    }
};

TEST_F(ManutencaoLctoCli, TransfereAContaELimpaOAno)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    const int ano = QDate::currentDate().year();
    const QString ini = QStringLiteral("01/01/%1").arg(ano), fim = QStringLiteral("31/12/%1").arg(ano);
    const QVariantList periodo{QDate(ano, 1, 1), QDate(ano, 12, 31)};
    const QString doAno = QStringLiteral(" and DATALCTOCTB between ? and ?");
    const int lados = Contar(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBDEB = 5") + doAno, periodo)
        + Contar(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBCRED = 5") + doAno, periodo);
    const int gerenciais = Contar(QStringLiteral("select count(*) from LCTOGER where CODIGOEMPRESA = 1 and CONTACTB = 5") + doAno,
                                  periodo);
    ASSERT_GT(lados, 0);
    const auto [transferiu, saida] = Cli({"run", "TVornDPTransferirLctoCtbContaCtb", "pCodigoEmpresa=1", "pTransferir=1", "pTipo=1",
                                          "pContaAtual=5", "pContaNova=3", "pDataIni=" + ini, "pDataFim=" + fim});
    ASSERT_EQ(transferiu, 0) << saida.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and (CONTACTBDEB = 5 or "
                                    "CONTACTBCRED = 5)") + doAno,
                     periodo),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Lançamentos atualizados: %1").arg(lados + gerenciais))) << saida.toStdString();
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);

    const int doAnoTodo = Contar(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1") + doAno, periodo);
    const auto [limpou, saida2] = Cli({"run", "TVornDPLimpezaLctoCtb", "pDataInicial=" + ini, "pDataFinal=" + fim, "--select",
                                       "CodigoEmpresa=1", "--answer", "0"});
    ASSERT_EQ(limpou, 0) << saida2.toStdString();
    EXPECT_TRUE(saida2.contains(QStringLiteral("Limpeza concluída com sucesso!"))) << saida2.toStdString();
    EXPECT_TRUE(saida2.contains(QStringLiteral("Foram excluídos %1 lançamentos.").arg(doAnoTodo))) << saida2.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1") + doAno, periodo), 0);
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

} // namespace

TEST_F(ManutencaoLctoCli, AlteraComplementoDaFilial)
{
    ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    const QString com = QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and CODIGOESTAB = 1 and COMPLHIST like ?");
    const int antes = Contar(com, {QStringLiteral("%NF 101%")});
    ASSERT_EQ(antes, 2);
    const auto [codigo, saida] = Cli({"run", "TVornDPAlterarDadosLCTOCTB", "pCodigoEmpresa=1", "pCodigoEstab=1", "pAlterarCampo=2",
                                      "pAlterarPalavraInteira=0", "pComplHistoricoAtual=NF 101", "pNovoComplHistorico=NF 0101",
                                      "--answer", "0"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    const int no = saida.indexOf(QStringLiteral("0001 - "), saida.indexOf(QStringLiteral("0001 - ")) + 1);
    EXPECT_GT(no, 0) << saida.toStdString();
    EXPECT_GT(saida.indexOf(QStringLiteral("Complemento Histórico atualizados: 2"), no), no) << saida.toStdString();
    EXPECT_EQ(Contar(com, {QStringLiteral("%NF 101%")}), 0);
    EXPECT_EQ(Contar(com, {QStringLiteral("%NF 0101%")}), antes);
}
