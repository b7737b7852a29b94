// The group trial balance, balance sheet and statements through vorn-cli with the entry and the
// posting plug-ins: a group of two companies with one elimination record, and the statements'
// fixture group (DemonstracoesGrupoTeste.h); the published datasets printed as CSV.
#include "app/cli/tests/CliTeste.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Decimal.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include "BancoProdutoTeste.h"
#include "DemonstracoesGrupoTeste.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <map>
#include <gtest/gtest.h>

namespace {

// The plug-ins, a database set up by the CLI and companies 1 and 2.
class CliGrupo : public ProdutoTeste::BancoProduto
{
protected:
    // Prepares things in the order the CLI needs them: the test database, a folder with both
    // plug-ins, the init command that sets up the database, then the two companies. The assertions
    // leave only this method, so derived fixtures check HasFatalFailure before they seed.
    void SetUp() override
    {
        BancoProduto::SetUp();
        // The environment variable takes precedence over the folder compiled into the test, so the
        // same binary can run against plug-ins located elsewhere.
        const QString origem = qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_CONSOLIDACAO_PLUGIN_DIR));
        m_plugins = CliTeste::PastaComPlugin(QStringLiteral("consolidacao"), origem, QStringLiteral("VornCoreEntry.so"));
        ASSERT_FALSE(m_plugins.isEmpty()) << origem.toStdString();
        // the balance engine comes with the posting plug-in
        QFile::remove(m_plugins + QStringLiteral("/VornCorePosting.so"));
        ASSERT_TRUE(QFile::link(origem + QStringLiteral("/VornCorePosting.so"), m_plugins + QStringLiteral("/VornCorePosting.so")));
        const CliTeste::Resultado init = CliTeste::Executar(CliTeste::Conexao(Banco().Config(), m_plugins) << QStringLiteral("init"));
        // The connection is set again after the CLI call and before the assertion, so that a
        // failed init still leaves the fixture's own connection in use.
        SetnDMConexao(&Con());
        ASSERT_EQ(init.codigo, 0) << init.erros.toStdString();
        for (int e = 1; e <= 2; ++e)
            VornTestKit::SemearEmpresa(ConexaoHost(), e);
    }
    // Puts the connection options first, then "run", then the caller's arguments: the class, its
    // name=value parameters and the output options. The fixture's connection is restored before
    // returning, so a test can query or seed after a run. The exit code is left to the caller to
    // check.
    CliTeste::Resultado Rodar(const QStringList& args)
    {
        const CliTeste::Resultado r = CliTeste::Executar(CliTeste::Conexao(Banco().Config(), m_plugins)
                                                         + (QStringList{QStringLiteral("run")} + args));
        SetnDMConexao(&Con());
        return r;
    }
    // Section -> classification -> the row's cells.
    static QHash<QString, QHash<QString, QString>> Linhas(const QString& saida, const QString& secao, const QString& chave)
    {
        // A section that is not in the output gives an empty hash, and of several rows with the
        // same key one is kept. An empty section name selects the rows printed without one, as
        // happens when no --object is given.
        QHash<QString, QHash<QString, QString>> l;
        for (const CliTeste::LinhaCsv& c : CliTeste::LerCsv(saida))
            if (c.secao == secao)
                l.insert(c.celulas.value(chave), c.celulas);
        return l;
    }
    // An amount as the CSV writes it.
    static Decimal Valor(const QHash<QString, QString>& celulas, const char* campo)
    {
        // A missing column yields empty text, and the default of -999999 then makes the comparison
        // fail. With zero as the default, a column that vanished could pass for an account without
        // balance.
        return StrToDecimalDef(celulas.value(QLatin1String(campo)), Decimal(-999999));
    }
    // Set once by SetUp and read for each CLI call, since the plug-in folder is part of the
    // connection options.
    QString m_plugins;
};

// Adds a small chart and two postings to the CLI set-up, plus one elimination between the
// companies. The figures are kept small enough to follow by hand: 100 in company 1 and 40 in
// company 2.
class ConsolidacaoCli : public CliGrupo
{
protected:
    void SetUp() override
    {
        CliGrupo::SetUp();
        // An ASSERT in the base SetUp returns from that method only. Without this check the
        // inserts would run against a database that init may not have set up.
        if (HasFatalFailure())
            return;
        ProdutoTeste::Exec("insert into PLANOGRUPOEMPRESACFG (CODIGOPLANOGRUPOEMP, DESCRPLANOGRUPOEMP) values (1, 'Plano')");
        ProdutoTeste::Exec("insert into RELACAOEMPCONSOLIDADAS (CODIGORELACAOEMP, NOMEEMPRESARIAL, CODIGOPLANOGRUPOEMP) "
                           "values (1, 'Holding', 1)");
        // Each class has a type 1 parent and one type 2 account below it. Postings and relations
        // use the type 2 accounts 11, 21 and 31.
        struct { qint64 conta; int tipo; const char* classif; } contas[] = {
            {1, 1, "1"}, {11, 2, "1.1"}, {2, 1, "2"}, {21, 2, "2.1"}, {3, 1, "3"}, {31, 2, "3.1"}};
        for (const auto& c : contas) {
            const QString classif = QString::fromLatin1(c.classif);
            ProdutoTeste::Exec("insert into PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, "
                               "CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                               {c.conta, c.tipo, classif, QStringLiteral("Grupo ") + classif});
            for (int e = 1; e <= 2; ++e) {
                ProdutoTeste::Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                   "values (?, ?, ?, ?, ?)",
                                   {e, c.conta, c.tipo, classif, QStringLiteral("Conta ") + classif});
                // Parents are not related to the group chart; only the accounts that take postings
                // are, each to the group account with the same number.
                if (c.tipo == 2)
                    ProdutoTeste::Exec("insert into PLANOGRUPOEMPRELACESPEC (CODIGOEMPRESA, CONTACTB, CODIGOPLANOGRUPOEMP, "
                                       "CODIGOCONTAGRUPOEMP) values (?, ?, 1, ?)",
                                       {e, c.conta, c.conta});
            }
        }
        // Both companies join in 2020 with no end date, so they count throughout 2026. Only
        // company 1, stored with type 0, names a partner and an accountant; company 2 has nulls
        // there.
        for (int e = 1; e <= 2; ++e)
            ProdutoTeste::Exec("insert into RELACAOEMPCONSOLIDADASDET (CODIGORELACAOEMP, CODIGOEMPRESA, DATAINICIAL, TIPOEMPRESA, "
                               "SOCIORESPONSAVEL, CONTADORRESPONSAVEL) values (1, ?, ?, ?, ?, ?)",
                               {e, QDate(2020, 1, 1), e == 1 ? 0 : 1, e == 1 ? QVariant(1) : QVariant(), e == 1 ? QVariant(1) : QVariant()});
        // Account 1.1 gets 100 in company 1 and 40 in company 2, so the group shows 140. The
        // credit of 40 to 2.1 is what company 2 owes and the elimination record refers to.
        Lancar(1, 1, 11, 31, "100.00");
        Lancar(2, 2, 11, 21, "40.00");
        // company 1's 1.1 holds company 2's 2.1
        ProdutoTeste::Exec("insert into VALORELIMINADOEMPDETENTORA (SEQUENCIA, COMPETENCIA, CODIGORELACAOEMP, EMPRESADETENTORA, "
                           "CODIGOPLANOGRUPOEMP, CONTADETENTORA) values (1, ?, 1, 1, 1, 11)",
                           {QDate(2026, 12, 31)});
        // The sequence number 1 ties this row to the holder's row above. Neither row carries an
        // amount; the 40 that the trial balance expects to be eliminated equals company 2's
        // balance in 2.1.
        ProdutoTeste::Exec("insert into VALORELIMINADOEMPCONTRAPARTE (SEQUENCIA, CODIGOPLANOGRUPOEMP, EMPRESACONTRAPARTE, "
                           "CONTACONTRAPARTE) values (1, 1, 2, 21)");
    }
    // The caller supplies the key, so two postings need different ones. The date is fixed at 4 May
    // 2026, inside the period and before the balance date that the tests ask for.
    static void Lancar(int empresa, int chave, qint64 deb, qint64 cred, const char* valor)
    {
        const QDate data(2026, 5, 4);
        ProdutoTeste::Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                           "CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                           "values (?, ?, 1, ?, ?, ?, 1, ?, ?, 2, 'AA')",
                           {empresa, chave, data, deb, cred, Decimal::FromText(QString::fromLatin1(valor)),
                            QDateTime(data, QTime(9, 0))});
    }
};

TEST_F(ConsolidacaoCli, BalanceteDoGrupoEDasEmpresas)
{
    // With --object the output has one section per dataset of the list, named by its key: [0] for
    // the group and [2] for company 2. The parameter for detail by company is what makes the
    // latter available.
    const CliTeste::Resultado r = Rodar({"TVornDPGrupoEmpConsultaBalancete", "pGrupoEmpresarial=1", "pDataInicial=01/01/2026",
                                         "pDataFinal=31/12/2026", "pExibirValoresEliminacao=1", "pDetalharPorEmpresa=1",
                                         "--object", "LstPlanoBalancete", "--format", "csv"});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString() << r.erros.toStdString();
    // Looks for error lines in the text as well as at the exit code, so a run that ends with code
    // 0 but reports an error still fails the test.
    EXPECT_FALSE(r.saida.contains(QStringLiteral("[ERRO]"))) << r.saida.toStdString();
    const auto grupo = Linhas(r.saida, QStringLiteral("LstPlanoBalancete[0]"), QStringLiteral("ClassifConta"));
    ASSERT_TRUE(grupo.contains(QStringLiteral("1.1"))) << r.saida.toStdString();
    EXPECT_EQ(Valor(grupo[QStringLiteral("1.1")], "SaldoAtual"), Decimal(140)) << r.saida.toStdString();
    EXPECT_EQ(Valor(grupo[QStringLiteral("1.1")], "ValoresEliminacaoC"), Decimal(40));
    // The balance of 140 less the eliminated credit of 40 leaves 100, company 1's own posting.
    EXPECT_EQ(Valor(grupo[QStringLiteral("1.1")], "SaldoAjustado"), Decimal(100));
    const auto empresa2 = Linhas(r.saida, QStringLiteral("LstPlanoBalancete[2]"), QStringLiteral("ClassifConta"));
    // Company 2 still shows its full 40 in 2.1, since SaldoAtual is the balance before the
    // elimination.
    EXPECT_EQ(Valor(empresa2.value(QStringLiteral("2.1")), "SaldoAtual"), Decimal(40)) << r.saida.toStdString();
}

TEST_F(ConsolidacaoCli, BalancoDuasColunasDoGrupo)
{
    const CliTeste::Resultado r = Rodar({"TVornDPGrupoEmpresaConsultaBalanco", "pGrupoEmpresarial=1", "pDataBalanco=31/12/2026",
                                         "pModeloBalanco=1", "--format", "csv"});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_FALSE(r.saida.contains(QStringLiteral("[ERRO]"))) << r.saida.toStdString();
    const auto linhas = Linhas(r.saida, QString(), QStringLiteral("AtivoClassifConta"));
    // Two asset rows stand beside two liability rows, so the layout has two lines. Class 3 has a
    // balance of its own but adds no line.
    ASSERT_EQ(linhas.size(), 2) << r.saida.toStdString();
    EXPECT_EQ(Valor(linhas[QStringLiteral("1.1")], "AtivoSaldo31122026"), Decimal(140)) << r.saida.toStdString();
    // Rows are paired by position: 1.1 is the second asset row and 2.1 the second liability row,
    // so they share a line although the accounts are unrelated.
    EXPECT_EQ(linhas[QStringLiteral("1.1")].value(QStringLiteral("PassivoClassifConta")), QStringLiteral("2.1"));
    EXPECT_EQ(Valor(linhas[QStringLiteral("1.1")], "PassivoSaldo31122026"), Decimal(40));
}

// Uses the seed shared with the statements query's own tests, so the amounts expected here can be
// compared with the ones in that test.
class DemonstracoesCli : public CliGrupo
{
protected:
    void SetUp() override
    {
        CliGrupo::SetUp();
        if (!HasFatalFailure())
            DemonstracoesGrupoTeste::Semear();
    }
    // Section -> classification -> "current previous" of the group statements query.
    std::map<QString, QHash<QString, QString>> Demonstracoes(const QStringList& extra, const QStringList& secoes)
    {
        // The extra arguments go last, after the two fixed periods, so a test can add parameters
        // or choose another object to print.
        const CliTeste::Resultado r = Rodar(QStringList{"TVornDPGrupoEmpConsultaDemonstracoes", "pGrupoEmpresarial=1",
                                                        "pTipoDemonstracao=1", "pDataInicial=01/01/2026", "pDataFinal=31/12/2026",
                                                        "pDataInicialAnterior=01/01/2025", "pDataFinalAnterior=31/12/2025",
                                                        "--format", "csv"} + extra);
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString() << r.erros.toStdString();
        EXPECT_FALSE(r.saida.contains(QStringLiteral("[ERRO]"))) << r.saida.toStdString();
        std::map<QString, QHash<QString, QString>> blocos;
        // A requested section missing from the output adds no entry. The test's later lookup then
        // finds an empty text, which differs from the expected amounts.
        for (const QString& secao : secoes)
            for (const auto& celulas : Linhas(r.saida, secao, QStringLiteral("ClassifConta")))
                blocos[secao].insert(celulas.value(QStringLiteral("ClassifConta")),
                                     Valor(celulas, "SaldoPeriodo0").ToString(2) + QLatin1Char(' ')
                                         + Valor(celulas, "SaldoPeriodo1").ToString(2));
        return blocos;
    }
};

TEST_F(DemonstracoesCli, GrupoEmDoisPeriodosEPorEmpresa)
{
    // The hash is copied out of a temporary map. Binding it to a reference instead would leave it
    // dangling once the statement ends.
    const auto grupo = Demonstracoes({}, {QString()})[QString()];
    EXPECT_EQ(grupo.size(), 15);
    // For 2025 this line comes to -170, which its printing rule shows as 0.00; the 970 of 2026 is
    // positive and printed as it is.
    EXPECT_EQ(grupo.value(QStringLiteral("3")), QStringLiteral("970.00 0.00"));
    EXPECT_EQ(grupo.value(QStringLiteral("5")), QStringLiteral("-620.00 200.00"));
    const QStringList secoes{"LstPlanoDemonstracoes[0]", "LstPlanoDemonstracoes[1]", "LstPlanoDemonstracoes[2]"};
    auto blocos = Demonstracoes({"pDetalharPorEmpresa=1", "--object", "LstPlanoDemonstracoes"}, secoes);
    // The first entry is the group and the other two add up to it in both periods: 500 + 300 = 800
    // and -200 + 0 = -200.
    const char* const resultado[] = {"800.00 -200.00", "500.00 -200.00", "300.00 0.00"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(blocos[secoes[i]].value(QStringLiteral("4")), QLatin1String(resultado[i])) << secoes[i].toStdString();
}

} // namespace
