// The managerial companion of the entry register: which accounts take a split, and the split
// kept in step with the entry when it is posted, changed and deleted.
#include "LctoCtbTeste.h"

#include "host/product/Nutilproduto_U.h"
#include "posting/VornGerencialLctoCtb_U.h"

using ProdutoTeste::Exec;

namespace LctoTeste {
namespace {

class GerencialLctoCtbTest : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        RateioGerencial();
    }
    void TearDown() override
    {
        m_ger.reset();
        LctoCtbFixture::TearDown();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoGer"));
    }
    static QList<QVariantList> Linhas()
    {
        return Nutilproduto::PegarLinhas(QStringLiteral(
            "select CODIGOCENTROCUSTO, VALORLCTOGER, NATURLCTOCTB, DATALCTOCTB from LCTOGER order by CODIGOCENTROCUSTO"));
    }
    std::unique_ptr<TVornGerencialLctoCtb> m_ger;
};

TEST_F(GerencialLctoCtbTest, ContaComRateioPeloGrupoSintetico)
{
    TVornDMLctoCtb* dm = Importador();
    Lancar(dm, {});   // the company's options come with its row
    m_ger = std::make_unique<TVornGerencialLctoCtb>(*dm);
    struct Caso { qint64 conta; QDate data; bool rateia; };
    const Caso casos[] = {{3, D(2026, 1, 15), true}, {4, D(2026, 1, 15), true}, {12, D(2026, 1, 15), false}, {0, D(2026, 1, 15), false}};
    for (const Caso& c : casos)
        EXPECT_EQ(m_ger->VerificarContaRateio(1, c.data, c.conta), c.rateia) << c.conta;
    EXPECT_EQ(m_ger->VerificarPorcentContaRateio(3, 1), Decimal(100));
    EXPECT_EQ(m_ger->VerificarPorcentContaRateio(4, 1), Decimal());
}

// An import register keeps the answer per account: dropped when the groups are read again.
TEST_F(GerencialLctoCtbTest, ContaComRateioSegueOsGruposLidos)
{
    TVornDMLctoCtb* dm = Importador();
    Lancar(dm, {});
    m_ger = std::make_unique<TVornGerencialLctoCtb>(*dm);
    EXPECT_TRUE(m_ger->VerificarContaRateio(1, D(2026, 1, 15), 3));
    Exec("delete from PLESPECCENCUS where CODIGOEMPRESA = 1");
    EXPECT_TRUE(m_ger->VerificarContaRateio(1, D(2026, 1, 15), 3));    // the groups as read
    dm->PegarConfigEmpresa(true);
    EXPECT_FALSE(m_ger->VerificarContaRateio(1, D(2026, 1, 15), 3));
    Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 1)");
    dm->PegarConfigEmpresa(true);
    EXPECT_TRUE(m_ger->VerificarContaRateio(1, D(2026, 1, 15), 3));
}

TEST_F(GerencialLctoCtbTest, RateioAcompanhaLancamentoPostadoAlteradoEExcluido)
{
    TVornDMLctoCtb* dm = Importador();
    Lancar(dm, {{"VALORLCTOCTB", "100,50"}});
    m_ger = std::make_unique<TVornGerencialLctoCtb>(*dm);
    m_ger->AtualizarGerencialAposPost({});
    auto l = Linhas();
    ASSERT_EQ(l.size(), 2);   // debit side of account 3; the credit account 4 has no rules
    EXPECT_EQ(Decimal::FromVariant(l[0][1]) + Decimal::FromVariant(l[1][1]), Decimal::FromText(u"100.50"));
    EXPECT_EQ(Decimal::FromVariant(l[0][1]), Decimal::FromText(u"60.30"));

    // value and date changed: the split follows
    TValoresAntigosLctoCtb antigos;
    antigos.ValorLctoCtb = Decimal::FromText(u"100.50");
    antigos.DataLctoCtb = D(2026, 1, 15);
    antigos.ContaCtbDeb = 3;
    dm->nClientDataSet->Edit();
    dm->Campo(QStringLiteral("VALORLCTOCTB"))->SetText(QStringLiteral("200,00"));
    dm->Campo(QStringLiteral("DATALCTOCTB"))->SetText(QStringLiteral("20/01/2026"));
    dm->nClientDataSet->Post();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    m_ger->AtualizarGerencialAposPost(antigos);
    l = Linhas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(Decimal::FromVariant(l[0][1]), Decimal::FromText(u"120.00"));
    EXPECT_EQ(Nutilproduto::ParaData(l[1][3]), D(2026, 1, 20));

    // deleted: its managerial rows go
    m_ger->CarregarLctoCtbGerencial();
    dm->nClientDataSet->Delete();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    m_ger->ExcluirGerencialAposDelete();
    EXPECT_TRUE(Linhas().isEmpty());
}

} // namespace
} // namespace LctoTeste
