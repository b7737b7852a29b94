// The comma-file import through vorn-cli with the program's plug-ins: a balanced file posted
// (exit 0), an unbalanced day and a date outside the fiscal year refused whole (exit 1), and a
// folder imported by the job executor, its files moved to "Importados"; the Logix pipe files of one
// company posted.
#include "IntegracaoFPATeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using IntegracaoFPATeste::Contar;

namespace {

// Runs the imports as vorn-cli commands on a test database and judges each by its exit code, its
// printed text and the rows left behind. SetUp has to run init before it seeds the data, and it
// moves the process to the source root because the file parameters are relative paths. Cli starts
// a command with the test database's configuration and then makes the fixture's connection current
// again, so the checks that follow query the same database. Importar builds on Cli for the
// one-company comma file, while the folder and Logix tests pass their own arguments.
class ImportacaoFPACli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-importacao-fpa-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        // The assertion ends SetUp when init fails, and gtest then skips the test body, so no
        // import runs on a database that was not set up.
        ASSERT_EQ(Cli({"init"}).first, 0);
        IntegracaoFPATeste::SemearBanco(Con());
        // Kept before the change of folder: the current folder belongs to the whole process, and
        // TearDown gives it back to the tests that follow.
        anterior = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(VORN_RAIZ));
    }
    void TearDown() override
    {
        QDir::setCurrent(anterior);
        BancoProduto::TearDown();
    }
    std::pair<int, QString> Cli(const QStringList& args)
    {
        // The plug-in folder is read from VORN_PLUGIN_DIR when that is set, otherwise from the
        // path compiled in as VORN_PLUGINS.
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        SetnDMConexao(&Con());
        return r;
    }
    // Joins the fixed folder and the name, so "dia.fpa" becomes
    // pArquivo=core/processing/tests/arquivos/dia.fpa, and imports it as format 1 into company 1
    // with origin FP.
    std::pair<int, QString> Importar(const char* arquivo)
    {
        return Cli({"run", "TVornDPIntegracaoFPA", QStringLiteral("pArquivo=core/processing/tests/arquivos/") + arquivo,
                    "pFormatoArquivo=1", "pCodigoEmpresa=1", "pCodigoOrigLctoCtb=FP"});
    }
    // Counts the entries of all companies, so a row posted to the wrong company changes it too.
    static int Lctos() { return Contar(QStringLiteral("select count(*) from LCTOCTB")); }

    QString anterior;
};

// The three runs share one database: the first posts 4 entries, and the count must still be 4
// after the two refused files.
TEST_F(ImportacaoFPACli, ArquivoDeUmaEmpresa)
{
    const auto [ok, saida] = Importar("dia.fpa");
    EXPECT_EQ(ok, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[OK] 0001 - EMPRESA TESTE 1"))) << saida.toStdString();
    EXPECT_EQ(Lctos(), 4);
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);

    const auto [desbalanceado, saida2] = Importar("dia-desbalanceado.fpa");
    EXPECT_EQ(desbalanceado, 1) << saida2.toStdString();
    EXPECT_TRUE(saida2.contains(QStringLiteral("Existe uma diferença de 99,90 D - 0,00 C = 99,90 nos valores do dia "
                                               "16/01/2020 !")))
        << saida2.toStdString();
    EXPECT_TRUE(saida2.contains(QStringLiteral("[ERRO] Operação Cancelada!"))) << saida2.toStdString();

    const auto [fora, saida3] = Importar("fora-exercicio.fpa");
    EXPECT_EQ(fora, 1) << saida3.toStdString();
    EXPECT_TRUE(saida3.contains(QStringLiteral("Linha 2: A data do lançamento encontra-se fora do exercício social")))
        << saida3.toStdString();
    EXPECT_TRUE(saida3.contains(QStringLiteral("[ERRO] Verifique as empresas com problema!"))) << saida3.toStdString();
    EXPECT_EQ(Lctos(), 4);
}

TEST_F(ImportacaoFPACli, PastaPeloExecutorDeJobs)
{
    // a copy: the imported files are moved
    const QString pasta = VornTestKit::PastaTemporaria() + QStringLiteral("/folha-cli");
    // The folder name is fixed, so a copy left by an earlier run, with its "Importados" inside,
    // has to go before the files are copied again.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    const QDir origem(QStringLiteral("core/processing/tests/arquivos/folha"));
    for (const QString& nome : origem.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(origem.filePath(nome), QDir(pasta).filePath(nome)));
    // No company is given: with format 2 each line of the files names its own.
    const QStringList args{"run", "TVornDPIntegracaoFPA", "--job", "pNomePasta=" + pasta + "/", "pFormatoArquivo=2",
                           "pCodigoOrigLctoCtb=FP"};
    const auto [codigo, saida] = Cli(args);
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_EQ(Lctos(), 4);
    // entryList sorts by name by default, so the expected list is in that order; it also shows
    // that both extensions, .fpa and .ctb, are taken.
    EXPECT_EQ(QDir(pasta + QStringLiteral("/Importados")).entryList(QDir::Files),
              (QStringList{"01-janeiro.fpa", "02-fevereiro.ctb"}));
    EXPECT_TRUE(origem.exists(QStringLiteral("01-janeiro.fpa")));
    // The same command again: both files now sit in "Importados", so the folder has none to
    // import. That is a warning with exit 0, not a failure.
    const auto [vazia, saida2] = Cli(args);
    EXPECT_EQ(vazia, 0) << saida2.toStdString();
    EXPECT_TRUE(saida2.contains(QStringLiteral("A pasta informada não possui arquivos para importação. Por gentileza "
                                               "verificar o caminho da pasta informado ")))
        << saida2.toStdString();
    EXPECT_EQ(Lctos(), 4);
}

TEST_F(ImportacaoFPACli, ArquivosLogix)
{
    const auto [codigo, saida] = Cli({"run", "TVornDPIntegracaoLogix", "pArquivo=core/processing/tests/arquivos/logix_lctos.txt",
                                      "pArquivoHist=core/processing/tests/arquivos/logix_hist.txt", "pCodigoEmpresa=1",
                                      "pCodigoEstab=1"});
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[OK] 0001 - EMPRESA TESTE 1"))) << saida.toStdString();
    // Two of the four posted entries carry this text, which shows the complements reached the
    // entries.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB where COMPLHIST = 'PAGAMENTO DE FORNECEDOR'")), 2);
    EXPECT_EQ(Lctos(), 4);
}

} // namespace
