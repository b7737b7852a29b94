// Trial balance per cost centre (pGerarCentroCusto 1) with the managerial balance engine of the
// chart library: under each analytic account with managerial entries one row per cost centre,
// carrying the account's code and classification and the centre's code and descriptions.
#include "BancoBalancete.h"

#include "chart/VornCoreChart_U.h"
#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"

#include "host/core/Decimal.h"
#include "host/framework/Nutilpacote_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

// Checks that a trial balance asked for cost centres adds one row per centre under an apportioned
// account and leaves the others with a single row. SetUp starts the chart library, then records
// the centre configuration, three centres and two accounting entries, the first split through
// Gerencial. The test runs the query on that data and picks rows by the start of their key.
class BalanceteCentroCusto : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        QStringList col{"CODIGOEMPRESA"}, marcas{"?"};
        QVariantList val{1};
        // The three lists grow in step, as the insert pairs them by position: the company plus
        // nine groups of two give 19 columns, 19 marks and 19 values.
        for (int g = 1; g <= 9; ++g) {
            col << QStringLiteral("MASCGRUPO%1").arg(g) << QStringLiteral("NATURGRUPO%1").arg(g);
            val << QStringLiteral("9.99") << 1;
            marcas << "?" << "?";
        }
        Exec(QStringLiteral("insert into CFGCENTROCUSTO (%1) values (%2)").arg(col.join(u','), marcas.join(u',')), val);
        for (auto [cc, tipo, classif, descr] : {std::tuple{100, 1, "1", "CUSTOS"}, {110, 2, "1.01", "PRODUCAO"},
                                                {120, 2, "1.02", "APOIO"}})
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) "
                 "values (1, ?, ?, ?, ?)",
                 {cc, tipo, QString::fromLatin1(classif), QString::fromLatin1(descr)});
        // an expense split 60/40 between two centres, a cash entry without apportionment
        Gerencial(Lancar(1, QDate(2026, 1, 10), 1, 32, 111, "100"), 1, 32, {{110, "60"}, {120, "40"}}, QDate(2026, 1, 10));
        // Account 111 ends with 500 debit from this entry and 100 credit from the first one,
        // neither of them split.
        Lancar(1, QDate(2026, 2, 10), 1, 111, 22, "500");
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the library finishes while the base fixture is
        // still up.
        BibliotecaVornCoreChart().Finalizar();
        BancoBalancete::TearDown();
    }
    // Writes one LCTOGER row per centre, tied to the accounting entry by its key and side. Nothing
    // here checks the sum, so the caller picks amounts that add up to the entry, as 60 + 40 = 100.
    void Gerencial(qint64 chave, int natureza, qint64 conta, std::initializer_list<std::pair<qint64, const char*>> centros,
                   const QDate& d)
    {
        for (const auto& [cc, v] : centros)
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (1, ?, ?, ?, ?, ?, ?, 2)",
                 {chave, natureza, cc, conta, d, Decimal::FromText(QString::fromLatin1(v))});
    }
};

TEST_F(BalanceteCentroCusto, UmaLinhaPorCentroSobASuaConta)
{
    auto dp = Rodar({{"pGerarCentroCusto", "1"}, {"pDetalharClienteFornecedor", "1"}});
    EXPECT_EQ(dp->Tree().Nos().size(), 0u) << dp->Tree().Texto().toStdString();
    TnClientDataSet& ds = *dp->RetornaDataSet();
    const QStringList campos{"ClassifConta", "TipoConta", "DescrCentroCusto", "DEBITO", "CREDITO"};
    QStringList conta32;
    for (const QString& l : Linhas(ds, campos))
        if (l.startsWith(QStringLiteral("32|")))
            conta32 << l;
    // The account's own row keeps the full 100, and the centre rows detail it as 60 and 40 without
    // reducing it. Joining the rows makes their order part of the check.
    EXPECT_EQ(conta32.join(u'\n').toStdString(),
              "32|0|: 3.2 A  100.00 0.00\n"
              "32|0|110: 3.2 A PRODUCAO 60.00 0.00\n"
              "32|0|120: 3.2 A APOIO 40.00 0.00");
    // an account without apportionment keeps its one row
    EXPECT_EQ(Linha(ds, "111|0|", {"DEBITO", "CREDITO"}), "500.00 100.00");
    EXPECT_TRUE(Linha(ds, "111|0|110", {"DEBITO"}).isEmpty());
}

} // namespace
