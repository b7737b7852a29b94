// vorn-cli lists the structure levels of the demo statement plan, as the plan register opens them,
// and the demo company's income statement with the amounts of the statement balances.
#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class CliNiveisDRE : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_banco = std::make_unique<VornTestKit::BancoTeste>(false);
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-niveis-dre"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        const auto [codigo, saida] = Cli({"init", "--demo"});
        ASSERT_EQ(codigo, 0) << saida.toStdString();
    }
    std::pair<int, QString> Cli(const QStringList& args) const
    {
        return CliTeste::Cli(m_banco->Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_TEST_PLUGIN_DIR)), args);
    }
    std::unique_ptr<VornTestKit::BancoTeste> m_banco;
};

TEST_F(CliNiveisDRE, NiveisDoPlanoDemo)
{
    const auto [codigo, saida] =
        Cli({"run", "TVornDPConsultaNiveisDRE", "pCodigoDRE=1", "--format", "csv"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    QHash<QString, QString> niveis;
    for (const CliTeste::LinhaCsv& l : CliTeste::LerCsv(saida))
        niveis.insert(l.celulas.value(QStringLiteral("CLASSIFDESCRICAO")).section(u'-', 0, 0),
                      l.celulas.value(QStringLiteral("NIVEL")) + u'/' + l.celulas.value(QStringLiteral("CLASSIFCONTAPAI")));
    const QHash<QString, QString> esperado{{"1", "1/"}, {"1.01", "2/1"}, {"2", "1/"}, {"2.01", "2/2"}, {"3", "1/"}};
    EXPECT_EQ(niveis, esperado) << saida.toStdString();
}

TEST_F(CliNiveisDRE, DemonstracaoDoResultadoDoDemo)
{
    const int ano = QDate::currentDate().year();
    const QStringList periodo{"pCodigoEmpresa=1", QStringLiteral("pDataInicial=01/01/%1").arg(ano),
                              QStringLiteral("pDataFinal=31/12/%1").arg(ano)};
    const auto [codigo, saida] = Cli(QStringList{"run", "TVornDPConsultaDRE"} + periodo + QStringList{"--object", "LstCds", "--format", "csv"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    // the statement balances of the same database, line by line
    const auto [codigoSaldos, saldos] = Cli(QStringList{"run", "TVornDPGerarSaldoDRECtb"} + periodo + QStringList{"--format", "csv"});
    ASSERT_EQ(codigoSaldos, 0) << saldos.toStdString();
    QHash<QString, QString> porLinha;
    for (const CliTeste::LinhaCsv& l : CliTeste::LerCsv(saldos))
        if (l.celulas.value(QStringLiteral("TIPOCLASSIFDRE")) == QLatin1String("1"))
            porLinha.insert(l.celulas.value(QStringLiteral("CONTADRE")), l.celulas.value(QStringLiteral("SALDOATUAL")));
    QHash<QString, QString> linhas;
    for (const CliTeste::LinhaCsv& l : CliTeste::LerCsv(saida))
        if (l.secao == QLatin1String("LstCds[1]") && l.celulas.value(QStringLiteral("TIPOCLASSIFDREAS")) == QLatin1String("S"))
            linhas.insert(l.celulas.value(QStringLiteral("CONTADRE")), l.celulas.value(QStringLiteral("SALDOATUAL")));
    ASSERT_EQ(linhas.size(), 5) << saida.toStdString();
    // revenue and result (credit lines) as they are, the expenses (a debit line) shown negative
    EXPECT_EQ(linhas.value("1"), porLinha.value("1")) << saida.toStdString();
    EXPECT_EQ(linhas.value("2"), u'-' + porLinha.value("2")) << saida.toStdString();
    EXPECT_EQ(linhas.value("3"), porLinha.value("3")) << saida.toStdString();
    EXPECT_NE(porLinha.value("3").toDouble(), 0.0) << saldos.toStdString();
}

} // namespace
