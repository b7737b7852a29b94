// Balances by activity on both engines: debit and credit of one account and activity in one row,
// activities ended before the period left out, balances only for groups of nature 1 or -1,
// synthetic rows carrying their children's totals under their bare description, the conversion
// at the final date's quotation and the branch and account filters.
#include "SaldoAtividadeTeste.h"

#include "entry/activities/VornDPGerarSaldoCtbAtividade_U.h"

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/BancoTeste.h"

#include <gtest/gtest.h>

namespace {

const QString kClasse = QStringLiteral("TVornDPGerarSaldoCtbAtividade");

class SaldoAtividade : public SaldoAtividadeTeste::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (!Nutilform::ClasseRegistrada(kClasse))
            Nutilform::nRegisterClass(TVornDPGerarSaldoCtbAtividade::InfoClasse());
        Semear();
    }
    // The result rows as "classif|type|account|description|activity|debit|credit|balance".
    QStringList Rodar(std::initializer_list<std::pair<const char*, const char*>> extras = {})
    {
        auto* dp = Nutilform::CriarDMNovo<TVornDPGerarSaldoCtbAtividade>(kClasse);
        std::unique_ptr<TnDM> dono(dp);
        dp->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        dp->npqPowerParam.Param("pDataInicial").SetValue(QStringLiteral("01/01/2026"));
        dp->npqPowerParam.Param("pDataFinal").SetValue(QStringLiteral("31/12/2026"));
        for (const auto& [alias, valor] : extras)
            dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(QString::fromLatin1(valor));
        dp->Executar();
        QStringList r;
        TnClientDataSet& ds = *dp->nClientDataSet;
        const auto valor = [&](const char* f) {
            TField* c = ds.FieldByName(QString::fromLatin1(f));
            return c->IsNull() ? QString() : c->AsDecimal().ToString(2);
        };
        for (ds.First(); !ds.Eof(); ds.Next())
            r << QStringList{ds.FieldByName("ClassifConta")->AsString(), ds.FieldByName("TipoConta")->AsString(),
                             ds.FieldByName("ContaCtb")->AsString(), ds.FieldByName("DescrConta")->AsString(),
                             ds.FieldByName("CodigoAtividade")->AsString(), valor("ValorDebito"), valor("ValorCredito"),
                             valor("Saldo")}
                     .join(QLatin1Char('|'));
        return r;
    }
};

TEST_F(SaldoAtividade, TotaisPorContaEAtividadeComSinteticas)
{
    const QStringList esperado{
        "1|1|1|ATIVO|1|100.00|30.00|70.00",
        "1|1|1|ATIVO|2|50.00|0.00|50.00",
        "1.1|1|11|CIRCULANTE|1|100.00|30.00|70.00",
        "1.1|1|11|CIRCULANTE|2|50.00|0.00|50.00",
        "1.1.01|2|111|1.1.01 CAIXA|1|100.00|30.00|70.00",
        "1.1.02|2|112|1.1.02 BANCO|2|50.00|0.00|50.00",
        "2|1|2|PASSIVO|1|0.00|100.00|100.00",
        "2.1.01|2|211|2.1.01 FORNECEDORES|1|0.00|100.00|100.00",
        "3|1|3|RESULTADO|2|0.00|40.00|",
        "3.1.01|2|311|3.1.01 RECEITA|2|0.00|40.00|",
    };
    EXPECT_EQ(Rodar(), esperado);
}

TEST_F(SaldoAtividade, FiltrosEConversaoNaDataFinal)
{
    // branch 2 only: BANCO and what it carries up
    EXPECT_EQ(Rodar({{"pCodigoEstab", "2"}}),
              (QStringList{"1|1|1|ATIVO|2|50.00|0.00|50.00", "1.1|1|11|CIRCULANTE|2|50.00|0.00|50.00",
                           "1.1.02|2|112|1.1.02 BANCO|2|50.00|0.00|50.00"}));
    EXPECT_EQ(Rodar({{"pContaCtb", "211"}}),
              (QStringList{"2|1|2|PASSIVO|1|0.00|100.00|100.00", "2.1.01|2|211|2.1.01 FORNECEDORES|1|0.00|100.00|100.00"}));

    // currency 2 at 2,00 on the final date (4,00 earlier in the year is not used)
    Exec("INSERT INTO MOEDA (CODIGOMOEDA, NOMEMOEDA, SIGLAMOEDA) VALUES (2, 'DOLAR', 'US$')");
    Exec("INSERT INTO COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) VALUES (2, ?, 4), (2, ?, 2)",
         {QDate(2026, 6, 30), QDate(2026, 12, 31)});
    const QStringList convertido = Rodar({{"pCodigoMoeda", "2"}});
    ASSERT_EQ(convertido.size(), 10);
    EXPECT_EQ(convertido[0], "1|1|1|ATIVO|1|50.00|15.00|35.00");
    EXPECT_EQ(convertido[4], "1.1.01|2|111|1.1.01 CAIXA|1|50.00|15.00|35.00");
    EXPECT_EQ(convertido[6], "2|1|2|PASSIVO|1|0.00|50.00|50.00");
    EXPECT_EQ(convertido[9], "3.1.01|2|311|3.1.01 RECEITA|2|0.00|20.00|");

    // a period without amounts, or a company without them, gives no rows
    EXPECT_TRUE(Rodar({{"pDataInicial", "01/01/2027"}, {"pDataFinal", "31/12/2027"}}).isEmpty());
    EXPECT_TRUE(Rodar({{"pCodigoEmpresa", "9"}}).isEmpty());
}

} // namespace
