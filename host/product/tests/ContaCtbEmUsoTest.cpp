// The account-in-use check: each reference towards the company chart counts on its own, and
// only rows of the same company count.
#include "BancoProdutoTeste.h"

#include "host/product/NContaCtbEmUso_U.h"

#include <QDate>
#include <QDateTime>

using namespace ProdutoTeste;

namespace {

class ContaCtbEmUso : public BancoProduto
{
protected:
    // Company 1: 10 debited, 11 credited, 12 and 17 on an archived entry (debit, credit),
    // 13 on a managerial row only, 14 with an opening balance only, 15 unused.
    // Company 2: 16 debited.
    void SetUp() override
    {
        BancoProduto::SetUp();
        const QDate dia(2026, 3, 10);
        const QDateTime quando(dia, QTime(9, 0));
        const char* lcto = "insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                           "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (?, ?, 1, ?, ?, ?, 100, ?, 2)";
        Exec(lcto, {1, 1, dia, 10, QVariant(), quando});
        Exec(lcto, {1, 2, dia, QVariant(), 11, quando});
        Exec(lcto, {2, 1, dia, 16, QVariant(), quando});
        Exec("insert into LCTOCTBEXCLUIDO (IDLCTOCTBEXCL, CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, "
             "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (1, 1, 9, 1, ?, 12, 17, 50, ?, 2)",
             {dia, quando});
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) values (1, 8, 1, 5, 13, ?, 30, 1)",
             {dia});
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
             "NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, 'LN', 14, ?, 1, 500, ?)",
             {dia, quando});
    }
};

} // namespace

TEST_F(ContaCtbEmUso, CadaReferenciaDaEmpresa)
{
    struct Caso { const char* oque; int empresa; qint64 conta; const char* referencia; };
    const Caso casos[] = {
        {"só a débito", 1, 10, "LCTOCTB.CONTACTBDEB"},
        {"só a crédito", 1, 11, "LCTOCTB.CONTACTBCRED"},
        {"só num lançamento excluído, a débito", 1, 12, "LCTOCTBEXCLUIDO.CONTACTBDEB"},
        {"só num lançamento excluído, a crédito", 1, 17, "LCTOCTBEXCLUIDO.CONTACTBCRED"},
        {"só num rateio gerencial", 1, 13, "LCTOGER.CONTACTB"},
        {"só numa implantação de saldo", 1, 14, "IMPLSALDOCTB.CONTACTB"},
        {"sem uso", 1, 15, ""},
        {"usada por outra empresa", 1, 16, ""},
        {"na empresa que a usa", 2, 16, "LCTOCTB.CONTACTBDEB"},
    };
    for (const Caso& c : casos) {
        const auto* r = Ncontactbemuso::ReferenciaEmUso(c.empresa, c.conta);
        const QString achada = r ? r->tabela + '.' + r->colunas[1] : QString();
        EXPECT_EQ(achada, QString::fromLatin1(c.referencia)) << c.oque;
        EXPECT_EQ(Ncontactbemuso::ContaCtbEmUso(c.empresa, c.conta), r != nullptr) << c.oque;
    }
}

TEST_F(ContaCtbEmUso, TabelaAusenteNaoReferencia)
{
    // an installation without the opening-balance register
    Exec("drop table IMPLSALDOCTB");
    EXPECT_FALSE(Ncontactbemuso::ContaCtbEmUso(1, 14));
    EXPECT_TRUE(Ncontactbemuso::ContaCtbEmUso(1, 10));
}
