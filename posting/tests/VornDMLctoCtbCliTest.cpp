// The journal-entry register through vorn-cli with the VornCoreEntry plug-in: the demo adds a
// chart and entries, a valid headless entry prints its key, a refused one its refusal text.
#include "BancoProdutoTeste.h"

#include "app/cli/VornCli_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using ProdutoTeste::Exec;

namespace {

struct Resultado
{
    int codigo;
    QString saida;
    QString erros;
};

class LctoCtbCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        // only the entry plug-in, so the run sees what this library registers
        m_plugins = VornTestKit::PastaTemporaria() + QStringLiteral("/plugins-lcto");
        QDir().mkpath(m_plugins);
        const QString pasta = qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_LCTO_PLUGIN_DIR));
        const QString origem = pasta + QStringLiteral("/VornCoreEntry.so");
        QFile::remove(m_plugins + QStringLiteral("/VornCoreEntry.so"));
        ASSERT_TRUE(QFile::link(origem, m_plugins + QStringLiteral("/VornCoreEntry.so"))) << origem.toStdString();
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-lcto"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    }

    Resultado Cli(const QStringList& args)
    {
        const ConfigConexao& c = Banco().Config();
        QStringList a{QStringLiteral("--plugins"), m_plugins};
        if (c.tipo == TipoConexao::PostgreSQL)
            a << QStringLiteral("--pg") << c.ConnInfo();
        else
            a << QStringLiteral("--db") << c.arquivo;
        Resultado r;
        QTextStream s(&r.saida), e(&r.erros);
        r.codigo = Vorncli::Executar(a + args, s, e);
        s.flush();
        e.flush();
        // the run leaves the session as it found none: give the test its connection back
        SetnDMConexao(&Con());
        return r;
    }

    static qint64 Contar(const char* tabela)
    {
        return Nutilproduto::PegarValor(QStringLiteral("select count(*) from %1 where CODIGOEMPRESA = 1").arg(QLatin1String(tabela)))
            .toLongLong();
    }

    QString m_plugins;
};

} // namespace

TEST_F(LctoCtbCli, DemoLancamentoValidoERecusaDeExercicioFechado)
{
    const Resultado init = Cli({QStringLiteral("init"), QStringLiteral("--demo")});
    ASSERT_EQ(init.codigo, 0) << init.erros.toStdString();
    EXPECT_FALSE(init.erros.contains(QStringLiteral("aviso"))) << init.erros.toStdString();
    EXPECT_GT(Contar("PLANOESPEC"), 5);
    const qint64 demo = Contar("LCTOCTB");
    EXPECT_GT(demo, 2);
    // a row with one side belongs to a transaction
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and "
                                       "(CONTACTBDEB is null or CONTACTBCRED is null) and TRANSCTB is null").toInt(), 0);
    // a second run adds nothing twice
    ASSERT_EQ(Cli({QStringLiteral("init"), QStringLiteral("--demo")}).codigo, 0);
    EXPECT_EQ(Contar("LCTOCTB"), demo);

    const int ano = QDate::currentDate().year();
    const QString data = QStringLiteral("DATALCTOCTB=10/03/%1").arg(ano);
    const QStringList lancamento{QStringLiteral("post"), QStringLiteral("TVornDMLctoCtb"), QStringLiteral("--import"),
                                 QStringLiteral("CODIGOEMPRESA=1"), QStringLiteral("CODIGOESTAB=1"), data,
                                 QStringLiteral("CONTACTBDEB=CAIXA"), QStringLiteral("CONTACTBCRED=1.1.02"),
                                 QStringLiteral("CODIGOHISTCTB=1"), QStringLiteral("VALORLCTOCTB=10,25")};
    const Resultado ok = Cli(lancamento);
    ASSERT_EQ(ok.codigo, 0) << ok.erros.toStdString();
    const QString chave = QStringLiteral("CODIGOEMPRESA=1;CHAVELCTOCTB=%1").arg(demo + 1);
    EXPECT_EQ(ok.saida.trimmed(), chave);
    EXPECT_EQ(Nutilproduto::PegarValor("select CONTACTBDEB from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?",
                                       {demo + 1}).toLongLong(), 3);
    EXPECT_EQ(Nutilproduto::PegarValor("select ORIGEMDADO from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?",
                                       {demo + 1}).toInt(), 3);

    // the company adopts IFRS and its year closes
    Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {QDate(ano, 1, 1)});
    Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) values (1, ?, ?, 1)",
         {QDate(ano, 1, 1), QDate(ano, 12, 31)});
    Exec("insert into STATUSEXERCSOCIALCTB (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, SITUACAO, CODIGOUSUARIO, DATAHORALCTO) "
         "values (1, ?, ?, 3, 1, ?)",
         {QDate(ano, 1, 1), QDate(ano, 12, 31), QDateTime::currentDateTime()});
    // the services of this process remember the earlier answer; a new run of the program would not
    ControleOpcaoIFRS().LimparChave();
    ControleExercicioSocialCtb().Clear();
    const Resultado fechado = Cli(lancamento);
    EXPECT_EQ(fechado.codigo, 1);
    EXPECT_TRUE(fechado.erros.contains(QStringLiteral("Não são permitidos lançamentos/alterações em período já fechados.")))
        << fechado.erros.toStdString();
    EXPECT_EQ(Contar("LCTOCTB"), demo + 1);
}
