// The layout import through vorn-cli, from the project root with the layouts and the file of
// entry/tests/arquivos: a fixture company, the file imported, the message list printed.
#include "ImportarContabilTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class ImportarContabilCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        const QString origem = qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_IMPORT_PLUGIN_DIR));
        m_plugins = CliTeste::PastaComPlugin(QStringLiteral("importarcontabil"), origem, QStringLiteral("VornCoreEntry.so"));
        ASSERT_FALSE(m_plugins.isEmpty()) << origem.toStdString();
        // the database as `vorn-cli init` leaves it (its first administrator), then the company
        const CliTeste::Resultado init = CliTeste::Executar(CliTeste::Conexao(Banco().Config(), m_plugins) << QStringLiteral("init"));
        SetnDMConexao(&Con());
        ASSERT_EQ(init.codigo, 0) << init.erros.toStdString();
        VornTestKit::SemearEmpresa(ConexaoHost(), 1);
        ImportarContabilTeste::EmpresaImportacao();
        m_pasta = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(VORN_RAIZ_PROJETO));
    }
    void TearDown() override
    {
        QDir::setCurrent(m_pasta);
        BancoProduto::TearDown();
    }
    static qint64 Contar(const char* tabela)
    {
        return Nutilproduto::PegarValor(QStringLiteral("select count(*) from %1 where CODIGOEMPRESA = 1").arg(QLatin1String(tabela)))
            .toLongLong();
    }
    QString m_plugins;
    QString m_pasta;
};

TEST_F(ImportarContabilCli, ArquivoImportadoEMensagensImpressas)
{
    const CliTeste::Resultado r = CliTeste::Executar(
        CliTeste::Conexao(Banco().Config(), m_plugins)
        + QStringList{QStringLiteral("run"), QStringLiteral("TVornDPImportarContabil"),
                      QStringLiteral("pLeiauteLcto=entry/tests/arquivos/lcto.nli"),
                      QStringLiteral("pLeiauteGer=entry/tests/arquivos/ger.nli"),
                      QStringLiteral("pArquivo=entry/tests/arquivos/lctos.txt"), QStringLiteral("pGerarGerencial=0"),
                      QStringLiteral("pPermitirErros=0")});
    SetnDMConexao(&Con());
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Mensagens:"))) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("lctos.txt: 2 registro(s) lido(s), 0 com erro."))) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("lctos.txt: 4 registro(s) lido(s), 0 com erro."))) << r.saida.toStdString();
    EXPECT_EQ(Contar("LCTOCTB"), 2);
    EXPECT_EQ(Contar("LCTOGER"), 4);
}

} // namespace
