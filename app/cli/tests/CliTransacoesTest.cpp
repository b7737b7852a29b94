// vorn-cli opens the accounting transactions' consultation on the demo database: each
// (company, transaction, branch, date) of the period is printed once, rows without a
// transaction and other periods are left out.
#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks that the consultation reduces accounting entries to distinct transaction rows. The
// fixture seeds a demo database, Lancar adds entries straight into the table, and the command then
// prints the period once as a table and once as CSV. Esperadas derives the expected CSV lines from
// the same table with its own query, so rows already in the demo data are allowed for. The entries
// must be inserted before the command runs.
class CliTransacoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_banco = std::make_unique<VornTestKit::BancoTeste>(false);
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-transacoes"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        const auto [codigo, saida] = Cli({"init", "--demo"});
        ASSERT_EQ(codigo, 0) << saida.toStdString();
    }
    std::pair<int, QString> Cli(const QStringList& args) const
    {
        return CliTeste::Cli(m_banco->Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_TEST_PLUGIN_DIR)), args);
    }
    // an entry of company 1 in transaction `transacao` (none when 0)
    void Lancar(int chave, qint64 transacao, int estab, const QDate& data)
    {
        // A transaction of 0 is bound as a null, not as the number 0, which is what makes the
        // entry one without a transaction.
        m_banco->Conexao().ExecuteDirect(
            QStringLiteral("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
                           "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, TRANSCTB) values (1, :k, :e, :d, 3, 21, 10, :h, 2, :t)"),
            {{"k", chave}, {"e", estab}, {"d", data}, {"h", QDateTime(data, QTime(9, 0))},
             {"t", transacao ? QVariant(transacao) : QVariant()}});
    }
    // The distinct (company, transaction, branch, date) of company 1 in 2026, as "1,T,E,dd/mm/yyyy".
    QStringList Esperadas()
    {
        // The column order must match the CSV header, since the values are joined into lines that
        // are compared as text.
        auto c = m_banco->Conexao().ExecuteQuery(QStringLiteral(
            "select distinct CODIGOEMPRESA, TRANSCTB, CODIGOESTAB, DATALCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 "
            "and TRANSCTB is not null and DATALCTOCTB between :i and :f"),
            {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
        QStringList l;
        while (c->Next())
            l << QStringLiteral("%1,%2,%3,%4").arg(c->Value(0).toString(), c->Value(1).toString(), c->Value(2).toString(),
                                                   c->Value(3).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        return l;
    }
    std::unique_ptr<VornTestKit::BancoTeste> m_banco;
};

} // namespace

TEST_F(CliTransacoes, CadaTransacaoDoPeriodoUmaVez)
{
    // two rows of one transaction on one branch and date, one on another branch, one without a
    // transaction, one of another year
    Lancar(900001, 990001, 1, QDate(2026, 6, 15));
    // Differs from the entry before it in the key alone, which the consultation does not print, so
    // the two must come out as one row.
    Lancar(900002, 990001, 1, QDate(2026, 6, 15));
    Lancar(900003, 990001, 2, QDate(2026, 6, 15));
    Lancar(900004, 0, 1, QDate(2026, 6, 15));
    Lancar(900005, 990002, 1, QDate(2025, 6, 15));
    // The year is fixed here as in Esperadas and in the inserted dates; changing one means
    // changing the others.
    const QStringList selecao{"--select", "CodigoEmpresa=1", "--select", "DataLctoCtb_MAIORIGUAL=01/01/2026",
                              "--select", "DataLctoCtb_MENORIGUAL=31/12/2026"};
    const auto [codigo, tabela] = Cli(QStringList{"open", "TVornDCLctoCtbTransacaoCtb"} + selecao);
    ASSERT_EQ(codigo, 0) << tabela.toStdString();
    const QStringList linhasTabela = tabela.split(u'\n', Qt::SkipEmptyParts);
    // Three entries carry this transaction, but the two on branch 1 collapse, leaving one row for
    // branch 1 and one for branch 2.
    EXPECT_EQ(linhasTabela.filter(QStringLiteral("990001")).size(), 2) << tabela.toStdString();
    EXPECT_TRUE(linhasTabela.filter(QStringLiteral("990002")).isEmpty());
    // The entry without a transaction has this date too and would make a third line if it were
    // printed.
    EXPECT_TRUE(linhasTabela.filter(QStringLiteral("15/06/2026")).size() == 2) << tabela.toStdString();

    const auto [codigoCsv, csv] = Cli(QStringList{"open", "TVornDCLctoCtbTransacaoCtb", "--format", "csv"} + selecao);
    ASSERT_EQ(codigoCsv, 0) << csv.toStdString();
    QStringList linhas = csv.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(linhas.isEmpty());
    // Taking the header off leaves just the data rows for the comparisons below.
    EXPECT_EQ(linhas.takeFirst(), QStringLiteral("CODIGOEMPRESA,TRANSCTB,CODIGOESTAB,DATALCTOCTB"));
    const QStringList esperadas = Esperadas();
    // A set holds a repeated line once, so equal sizes mean that no row was printed twice. This
    // has to be checked apart, because the set comparison that follows would hide duplicates as
    // well as the order.
    EXPECT_EQ(QSet<QString>(linhas.begin(), linhas.end()).size(), linhas.size()) << csv.toStdString();
    EXPECT_EQ(QSet<QString>(linhas.begin(), linhas.end()), QSet<QString>(esperadas.begin(), esperadas.end()))
        << csv.toStdString();
    // Written out by hand, these two rows do not depend on the query in Esperadas.
    EXPECT_TRUE(linhas.contains(QStringLiteral("1,990001,1,15/06/2026")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("1,990001,2,15/06/2026")));
}
