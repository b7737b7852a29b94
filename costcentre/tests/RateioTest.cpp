// Accounts with managerial distribution and automatic apportionment rules: the refusals of
// both registers and the account's total kept under 100 whether rows are applied or not.
#include "CentroCustoTeste.h"

#include "costcentre/VornDMPlEspecCenCus_U.h"
#include "costcentre/VornDMRatCentroCusto_U.h"
#include "costcentre/WoconstsCentroCusto_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {

using CentroCustoTeste::Fixture;

// Group 3 takes managerial rows (title 10); group 4 does not.
class RateioTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        ConfigEmpresa();
        Mascaras();
        Centro(1, 1, "1");
        Centro(2, 1, "1.01");
        Centro(3, 2, "1.01.001");
        Centro(4, 2, "1.01.002");
        Centro(5, 2, "1.01.003");
        Conta(10, 1, "3");
        Conta(11, 1, "3.01");
        Conta(123, 2, "3.01.001");
        Conta(124, 2, "3.01.002");
        Conta(Q_INT64_C(12345678901234), 2, "3.01.003");
        Conta(130, 2, "3.10.001");
        Conta(200, 1, "4");
        Conta(201, 2, "4.01.001");
        Conta(300, 1, "31");
        Conta(301, 2, "31.01");
        Distribuicao(10);
    }
    static QString Livre(const char* valor)
    {
        return Woconsts::VornSRatCenCustoValConta() + QString::fromLatin1(valor);
    }
    // Posts a rule on `dm` (applied when `aplicar`); the refusal ("" when posted) and its field.
    QString Regra(TVornDMRatCentroCusto& dm, qint64 conta, qint64 centro, const char* perc, bool aplicar = true,
                  QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        const QString erro = Erro([&] {
            ds->Append();
            ds->FieldByName("CODIGOEMPRESA")->SetValue(1);
            ds->FieldByName("CONTACTB")->SetValue(conta);
            ds->FieldByName("CODIGOCENTROCUSTO")->SetValue(centro);
            ds->FieldByName("PERCRATEIO")->SetAsDecimal(Decimal::FromText(QString::fromLatin1(perc)));
            ds->Post();
            if (aplicar)
                dm.ApplyUpdates(0);
        }, campo);
        if (ds->State() != dsBrowse)
            ds->Cancel();
        return erro;
    }
    Decimal Gravado(qint64 conta)
    {
        return Decimal::FromVariant(
            Nutilproduto::PegarValor("select sum(PERCRATEIO) from RATCENTROCUSTO where CODIGOEMPRESA = 1 and CONTACTB = ?",
                                     {conta}));
    }
};

TEST_F(RateioTest, ContasComDistribuicaoGerencial)
{
    auto dm = Abrir<TVornDMPlEspecCenCus>("TVornDMPlEspecCenCus");
    TnClientDataSet* ds = dm->nClientDataSet.get();
    const struct { qint64 conta; QString erro; } casos[] = {
        {123, Woconsts::VornSRelContaCenCustoValConta()},
        {999, Format(WoconstsCentroCusto::ContaInexistente(), {"999"})},
        {10, Format(WoconstsCentroCusto::ContaJaCadastrada(), {"10"})},
        {200, ""},
    };
    for (const auto& c : casos) {
        QString campo;
        EXPECT_EQ(Erro([&] {
            ds->Append();
            ds->FieldByName("CODIGOEMPRESA")->SetValue(1);
            ds->FieldByName("CONTACTB")->SetValue(c.conta);
            ds->Post();
            dm->ApplyUpdates(0);
        }, &campo), c.erro) << c.conta;
        if (!c.erro.isEmpty()) {
            EXPECT_EQ(campo, "CONTACTB");
            ds->Cancel();
        }
    }
    EXPECT_EQ(Contar("select count(*) from PLESPECCENCUS where CODIGOEMPRESA = 1"), 2);
}

TEST_F(RateioTest, RefusalsOfARule)
{
    auto dm = Abrir<TVornDMRatCentroCusto>("TVornDMRatCentroCusto");
    const struct { qint64 conta; qint64 centro; const char* perc; QString erro; QString campo; } casos[] = {
        {999, 3, "10", Woconsts::VornSRatContaCtbInvalida(), "CONTACTB"},
        {201, 3, "10", Woconsts::VornSRatCenCustoRelGrupo(), "CONTACTB"},
        {301, 3, "10", Woconsts::VornSRatCenCustoRelGrupo(), "CONTACTB"},    // "31" is not under "3"
        {11, 3, "10", Woconsts::VornSTipoContaInvalida(), "CONTACTB"},
        {123, 2, "10", Woconsts::VornSTipoCentroCustoSintetico(), "CODIGOCENTROCUSTO"},
        {123, 77, "10", WoconstsCentroCusto::CentroCustoInexistente(), "CODIGOCENTROCUSTO"},
        {123, 3, "0", Woconsts::VornSRatCenCustoValPerc(), "PERCRATEIO"},
        {123, 3, "0.009", Woconsts::VornSRatCenCustoValPerc(), "PERCRATEIO"},
        {123, 3, "100.00000001", Woconsts::VornSRatCenCustoValPerc(), "PERCRATEIO"},
        {123, 3, "-5", Woconsts::VornSRatCenCustoValPerc(), "PERCRATEIO"},
        {130, 3, "100", "", ""},
        {Q_INT64_C(12345678901234), 3, "0.01", "", ""},
    };
    for (const auto& c : casos) {
        QString campo;
        EXPECT_EQ(Regra(*dm, c.conta, c.centro, c.perc, true, &campo), c.erro) << c.conta << " " << c.perc;
        EXPECT_EQ(campo, c.campo) << c.conta << " " << c.perc;
    }
    EXPECT_EQ(Contar("select count(*) from RATCENTROCUSTO"), 2);
}

TEST_F(RateioTest, TotalDaContaAte100)
{
    auto dm = Abrir<TVornDMRatCentroCusto>("TVornDMRatCentroCusto");
    TnClientDataSet* ds = dm->nClientDataSet.get();
    EXPECT_EQ(Regra(*dm, 123, 3, "60"), "");
    EXPECT_EQ(Regra(*dm, 123, 4, "40"), "");
    QString campo;
    EXPECT_EQ(Regra(*dm, 123, 5, "0.01", true, &campo), Livre("0,00"));
    EXPECT_EQ(campo, "PERCRATEIO");
    // 60 -> 70 while the account totals 100: the others hold 40, so the row may take 60
    ASSERT_TRUE(ds->Locate("CODIGOEMPRESA;CONTACTB;CODIGOCENTROCUSTO", QVariantList{1, 123, 3}));
    EXPECT_EQ(Erro([&] {
        ds->Edit();
        ds->FieldByName("PERCRATEIO")->SetAsDecimal(Decimal(70));
        ds->Post();
    }), Livre("60,00"));
    ds->Cancel();
    // 60 -> 50 leaves 10 for a third centre
    EXPECT_EQ(Erro([&] {
        ds->Edit();
        ds->FieldByName("PERCRATEIO")->SetAsDecimal(Decimal(50));
        ds->Post();
        dm->ApplyUpdates(0);
    }), "");
    EXPECT_EQ(Regra(*dm, 123, 5, "10.00000001"), Livre("10,00"));
    EXPECT_EQ(Regra(*dm, 123, 5, "10"), "");
    EXPECT_EQ(Gravado(123), Decimal(100));
    // 30 + 30 leave 40 unapportioned
    EXPECT_EQ(Regra(*dm, 124, 3, "30"), "");
    EXPECT_EQ(Regra(*dm, 124, 4, "30"), "");
    EXPECT_EQ(Gravado(124), Decimal(60));
    EXPECT_EQ(dm->TotalConta(1, 124), Decimal(60));
}

TEST_F(RateioTest, TotalContaLinhasNaoAplicadasEGravadas)
{
    ProdutoTeste::Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) "
                       "values (1, 123, 3, 60)");
    {
        // a second writer sees the stored rows and its own posts before they are applied
        auto dm = Abrir<TVornDMRatCentroCusto>("TVornDMRatCentroCusto");
        EXPECT_EQ(Regra(*dm, 123, 4, "40", false), "");
        EXPECT_EQ(Regra(*dm, 123, 5, "0.01", false), Livre("0,00"));
        // a row deleted but not applied no longer counts
        ASSERT_TRUE(dm->nClientDataSet->Locate("CODIGOEMPRESA;CONTACTB;CODIGOCENTROCUSTO", QVariantList{1, 123, 3}));
        dm->nClientDataSet->Delete();
        EXPECT_EQ(Regra(*dm, 123, 5, "60", false), "");
        EXPECT_EQ(dm->TotalConta(1, 123), Decimal(100));
        dm->ApplyUpdates(0);
    }
    EXPECT_EQ(Gravado(123), Decimal(100));
    // a register opened on another company still counts the stored rows of company 1
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 2);
    auto outra = Abrir<TVornDMRatCentroCusto>("TVornDMRatCentroCusto");
    EXPECT_EQ(outra->nClientDataSet->RecordCount(), 0);
    EXPECT_EQ(Regra(*outra, 123, 3, "1"), Livre("0,00"));
}

TEST_F(RateioTest, EmpresaSemCentroDeCustoRecusada)
{
    ProdutoTeste::Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '0' where CODIGOEMPRESA = 1");
    auto rat = Abrir<TVornDMRatCentroCusto>("TVornDMRatCentroCusto");
    QString campo;
    EXPECT_EQ(Regra(*rat, 123, 3, "10", true, &campo), Woconsts::VornSEmpresaNaoUsaCentroCusto());
    EXPECT_EQ(campo, "CONTACTB");
    auto pl = Abrir<TVornDMPlEspecCenCus>("TVornDMPlEspecCenCus");
    EXPECT_EQ(Erro([&] {
        pl->nClientDataSet->Append();
        pl->nClientDataSet->FieldByName("CODIGOEMPRESA")->SetValue(1);
        pl->nClientDataSet->FieldByName("CONTACTB")->SetValue(200);
        pl->nClientDataSet->Post();
    }, &campo), Woconsts::VornSEmpresaNaoUsaCentroCusto());
    EXPECT_EQ(campo, "CONTACTB");
    pl->nClientDataSet->Cancel();
}

TEST_F(RateioTest, SemAsTabelasDasOutrasBibliotecas)
{
    // without the configuration's library there is no managerial accounting; without the chart's, no account
    const struct { const char* tabela; QString erro; } casos[] = {
        {"PLANOESPEC", Woconsts::VornSRatContaCtbInvalida()},
        {"CFGEMPRESACTB", Woconsts::VornSEmpresaNaoUsaCentroCusto()},
    };
    // the exchange-variation configuration declares foreign keys to the chart: it goes first
    ProdutoTeste::Exec(QStringLiteral("drop table if exists CFGVARIACAOCAMBIALESPEC"));
    for (const auto& c : casos) {
        ProdutoTeste::Exec(QStringLiteral("drop table %1").arg(c.tabela));
        auto dm = Abrir<TVornDMRatCentroCusto>("TVornDMRatCentroCusto");
        EXPECT_EQ(Regra(*dm, 123, 3, "10"), c.erro) << c.tabela;
    }
}

TEST_F(RateioTest, TextoDoTotalDaConta)
{
    auto dm = Abrir<TVornDMRatCentroCusto>("TVornDMRatCentroCusto");
    ASSERT_EQ(Regra(*dm, 123, 3, "60"), "");
    ASSERT_EQ(Regra(*dm, 123, 4, "12.5"), "");
    EXPECT_EQ(dm->TextoTotal(), "Percentual de Rateio: 123 - CONTA 123 72,50%");
    // on a form the total sits in its bar, hidden for a row without account
    Nutilform::TnForm* form = dm->CriarForm();
    auto* barra = form->Find<Nutilform::TnBarraInformacao>("nPercent");
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->Texto(), "Percentual de Rateio: 123 - CONTA 123 72,50%");
    dm->nClientDataSet->Append();
    EXPECT_FALSE(barra->Visible());
    dm->nClientDataSet->FieldByName("CONTACTB")->SetValue(123);
    EXPECT_TRUE(barra->Visible());
    dm->nClientDataSet->Cancel();
}

} // namespace
