// The opening balances through vorn-cli on the demo data: the consultation companion lists the
// branch's balances, a deleted balance takes its managerial rows, and the currency copy keeps
// each row's entry type at the quote of its own date, or writes nothing when a date has none.
#include "BancoProdutoTeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "app/cli/tests/CliTeste.h"
#include "host/core/Decimal.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "host/core/Formatacao_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

using ProdutoTeste::Exec;

namespace {

// Selects company 1 and branch 1. The tests append it to their commands, and their queries filter
// on the same company.
const QStringList kSelecao{"--select", "CodigoEmpresa=1", "--select", "CodigoEstab=1"};

// Runs the command line against a freshly seeded demo database and checks the outcome through the
// fixture's own connection, so the tests judge what was really stored and not only what was
// printed.
class ImplSaldoCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        // A configuration folder of its own keeps these runs apart from settings saved elsewhere.
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-implsaldo-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
        // The date of the demo balance of account 3. The currency test uses it for the row it adds
        // and for one of the two quotes, so an invalid date has to stop the setup.
        m_data = Nutilproduto::ParaData(Nutilproduto::PegarValor(
            "select DATASALDO from IMPLSALDOCTB where CODIGOEMPRESA = 1 and CODIGOESTAB = 1 and CONTACTB = 3"));
        ASSERT_TRUE(m_data.isValid());
    }
    // Returns the exit code and the output of one run.
    std::pair<int, QString> Cli(const QStringList& args)
    {
        auto r = CliTeste::Cli(Banco().Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_PLUGINS)), args);
        // Puts the fixture's connection back after the run, because the tests go on to query
        // through the product helpers.
        SetnDMConexao(&Con());
        return r;
    }
    // "currency type account nature value" of the branch's balances.
    static QStringList Saldos()
    {
        QStringList l;
        // The order is part of the expected result: currency, then account, then type, which
        // places "3 LS 3" between "3 LN 3" and "3 LN 4".
        for (const QVariantList& r : Nutilproduto::PegarLinhas(
                 "select CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, NATUREZASALDO, VALORSALDO from IMPLSALDOCTB "
                 "where CODIGOEMPRESA = 1 and CODIGOESTAB = 1 order by CODIGOMOEDA, CONTACTB, TIPOLANCAMENTO"))
            l << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(r[0].toString(), r[1].toString().trimmed(), r[2].toString(), r[3].toString(),
                          Decimal::FromVariant(r[4]).ToString(2));
        return l;
    }
    QDate m_data;
};

} // namespace

TEST_F(ImplSaldoCli, ConsultaListaOsSaldosDaFilial)
{
    const auto [codigo, saida] = Cli(QStringList{"open", "TVornDCImplSaldoCtb", "--format", "csv"} + kSelecao);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    const int linhas = Nutilproduto::PegarValor(
        "select count(*) from IMPLSALDOCTB where CODIGOEMPRESA = 1 and CODIGOESTAB = 1").toInt();
    // Without at least one balance the line count below would prove nothing.
    ASSERT_GT(linhas, 0);
    // The output has one heading line besides one line per balance.
    EXPECT_EQ(saida.trimmed().split(QLatin1Char('\n')).size(), linhas + 1) << saida.toStdString();
    // Company 1, branch 1, currency 0, type LN and account 3, in the column order of the
    // consultation.
    EXPECT_TRUE(saida.contains(QStringLiteral("1,1,0,LN,3,"))) << saida.toStdString();
}

TEST_F(ImplSaldoCli, ExcluirSaldoLevaAsDuasLinhasGerenciais)
{
    const int centro = Nutilproduto::PegarValor(
        "select min(CODIGOCENTROCUSTO) from CENTROCUSTO where CODIGOEMPRESA = 1 and TIPOCENTROCUSTO = 2").toInt();
    // Two rows under the same balance, told apart only by the cost centre. Adding 1000 gives a
    // second distinct code, and 750 twice makes up the 1500 of the demo balance.
    for (int c : {centro, centro + 1000})
        Exec("insert into IMPLSALDOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, CODIGOCENTROCUSTO, "
             "VALORSALDOGER, ORIGEMDADO) values (1, 1, 0, 'LN', 3, ?, 750, 2)",
             {c});
    // The five fields form the whole key of the balance, so exactly one row is meant.
    const auto [codigo, saida] = Cli(QStringList{"delete", "TVornDMImplSaldoCtb", "CODIGOEMPRESA=1", "CODIGOESTAB=1",
                                                 "CODIGOMOEDA=0", "TIPOLANCAMENTO=LN", "CONTACTB=3"} + kSelecao);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from IMPLSALDOCTB where CODIGOEMPRESA = 1 and CONTACTB = 3").toInt(), 0);
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from IMPLSALDOGER where CODIGOEMPRESA = 1").toInt(), 0);
    // Deleting an opening balance must also be reflected in the stored balances, which have to
    // show no difference from a recalculation.
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

TEST_F(ImplSaldoCli, CopiaNaMoedaComOTipoEACotacaoDeCadaData)
{
    // CAIXA also as "LS"; the bank's balance of a later date (a balance moved by hand)
    Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
         "VALORSALDO, ORIGEMDADO, CODIGOUSUARIO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, 'LS', 3, ?, 1, 100, 2, 1, ?)",
         {m_data, QDateTime(m_data, QTime(9, 0))});
    // Ten days before m_data, so the copy needs two quotes: 5 for m_data and 4 for this date.
    const QDate outra = m_data.addDays(-10);
    Exec("update IMPLSALDOCTB set DATASALDO = ? where CODIGOEMPRESA = 1 and CONTACTB = 4", {outra});
    // Inserted only when missing, since a second row with code 3 would repeat the currency.
    if (Nutilproduto::PegarValor("select count(*) from MOEDA where CODIGOMOEDA = 3").toInt() == 0)
        Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA, TIPOCOTACAO) values (3, 'EURO', 1)");
    // Removes other quotes of the currency, leaving just the two dates the test controls.
    Exec("delete from COTACAO where CODIGOMOEDA = 3");
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) values (3, ?, 5), (3, ?, 4)", {m_data, outra});
    // Both runs use the same arguments, so the quote is the only thing that differs between the
    // refusal and the copy.
    const QStringList copiar = QStringList{"run", "TVornDPDuplicarImpSaldoCtb", "pTipoProcesso=0", "pMoedaDestino=3"} + kSelecao
                               + QStringList{"--answer", "0"};

    // no quote for the bank's date: nothing written
    Exec("update COTACAO set VALORCOTACAO = 0 where CODIGOMOEDA = 3 and DATACOTACAO = ?", {outra});
    const QStringList antes = Saldos();
    const auto [semCotacao, saida1] = Cli(copiar);
    EXPECT_TRUE(saida1.contains(Format(Woconsts::VornSDuplicarImpSaldoSemCotacao(), {outra.toString("dd/MM/yyyy")})))
        << saida1.toStdString();
    // Compares the complete list. The rows dated m_data do have a quote, yet they must not be
    // copied when another row lacks one.
    EXPECT_EQ(Saldos(), antes);

    Exec("update COTACAO set VALORCOTACAO = 4 where CODIGOMOEDA = 3 and DATACOTACAO = ?", {outra});
    const auto [codigo, saida] = Cli(copiar);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    // The space after the 3 keeps the pattern from matching a longer currency code such as 30. The
    // copies keep type, account and nature; only the amount is converted.
    const QStringList copias = Saldos().filter(QRegularExpression(QStringLiteral("^3 ")));
    // 1500 and 100 / 5, 12000 / 4, the others / 5
    EXPECT_EQ(copias.join(QLatin1Char('|')).toStdString(),
              "3 LN 3 1 300.00|3 LS 3 1 20.00|3 LN 4 1 3000.00|3 LN 5 1 850.07|3 LN 12 -1 750.07|3 LN 14 -1 2800.00");
}
