// The ledger read page by page: two accounts of more than a page each, most of their entries on
// one day, so that pages and blocks end inside a day, and accounts of few entries or none between
// them, read (on PostgreSQL) in blocks of several accounts or, a busier one, by itself; walked page
// by page the rows and running balances equal the whole run's, and the count and sums asked before
// the pages are read equal those of the rows.
#include "RazaoTeste.h"

#include "host/data/NDataSetProvider_U.h"
#include "host/data/NutildbDataSet_U.h"

namespace {

using RazaoTeste::Pares;
using RazaoTeste::Razao;

class RazaoPaginas : public Razao
{
public:
    using Razao::Definir;
    using Razao::Linhas;
    using Razao::Novo;
    using Razao::Rodar;

protected:
    void SetUp() override
    {
        Razao::SetUp();
        GuardaTransacao t(Con());
        for (int i = 1; i <= 1030; ++i) {
            const char* data = i <= 10 ? "2026-03-31" : (i <= 1020 ? "2026-04-01" : "2026-04-02");
            const QByteArray valor = QByteArray::number(i % 97 + 1) + "." + QByteArray::number(10 + i % 90);
            const QByteArray complemento = i % 3 == 0 ? "NF " + QByteArray::number(i) : "RECIBO";
            if (i % 4 == 0)
                Lancar(1 + i % 2, data, 31, 111, valor.constData(), i % 5 == 0 ? "BB" : "AA", 1, complemento.constData());
            else
                Lancar(1 + i % 2, data, 111, 31, valor.constData(), i % 5 == 0 ? "BB" : "AA", 1, complemento.constData());
        }
        t.Commit();
    }
};

struct Caso { const char* nome; Pares pares; int paginas; };

// Walked page by page, the rows equal the whole run's; the count and sums asked before equal the rows'.
void ConferirPaginas(RazaoPaginas& t, const Caso& c)
{
    SCOPED_TRACE(c.nome);
    const QStringList inteira = t.Rodar(c.pares);
    auto dp = t.Novo();
    RazaoPaginas::Definir(*dp, c.pares);
    dp->ResultadoPorPaginas = true;
    dp->Executar();
    ASSERT_TRUE(dp->ResultadoPaginado());
    TnClientDataSet& ds = *dp->nClientDataSet;
    auto* p = dynamic_cast<TnDataSetProvider*>(ds.Provider());
    ASSERT_NE(p, nullptr);
    const qint64 linhas = Nutildata::ContagemSelecao(ds);
    const Decimal debitos = Nutildata::SomaSelecao(ds, QStringLiteral("VALORLCTODEB"));
    const Decimal creditos = Nutildata::SomaSelecao(ds, QStringLiteral("VALORLCTOCRED"));
    EXPECT_LE(ds.RecordCount(), TnDataSetProvider::PaginaPadrao + 2);
    int paginas = 1;
    while (p->ProximaPagina(ds))
        ++paginas;
    EXPECT_EQ(paginas, c.paginas);
    const QStringList lidas = RazaoPaginas::Linhas(ds);
    EXPECT_EQ(lidas.size(), inteira.size());
    EXPECT_TRUE(lidas == inteira);
    for (int i = 0; i < std::min(lidas.size(), inteira.size()); ++i)
        if (lidas[i] != inteira[i]) {
            ADD_FAILURE() << "linha " << i << ": " << lidas[i].toStdString() << " / " << inteira[i].toStdString();
            break;
        }
    EXPECT_EQ(linhas, ds.RecordCount());
    EXPECT_EQ(debitos, ds.SumFloatValue(QStringLiteral("VALORLCTODEB")));
    EXPECT_EQ(creditos, ds.SumFloatValue(QStringLiteral("VALORLCTOCRED")));
}

TEST_F(RazaoPaginas, PaginasIguaisAExecucaoInteira)
{
    const Caso casos[] = {
        {"débito/crédito", {{"pContaCtb", QStringLiteral("111;31")}}, 3},
        {"seqüência", {{"pContaCtb", QStringLiteral("111;31")}, {"pOrdem", QStringLiteral("2")}}, 3},
        // a third of the entries are read: the blocks pass rows the page leaves out
        {"complemento e créditos", {{"pComplementoHist", QStringLiteral("nf")}, {"pListarDebCred", QStringLiteral("C")}}, 1},
        {"todas as contas", {}, 3},
        // a block of several accounts: one with entries the walk leaves out (customers hidden), one
        // without entries; in sequence order
        {"clientes ocultos", {{"pOcultarClienteFornecedor", QStringLiteral("3")}}, 3},
        {"todas as contas em seqüência", {{"pOrdem", QStringLiteral("2")}}, 3},
        // the only account: read by itself in blocks, without counting first
        {"uma conta", {{"pContaCtb", QStringLiteral("31")}}, 2},
    };
    for (const Caso& c : casos)
        ConferirPaginas(*this, c);
}

// The cash account gets more sides than a block of several accounts holds: it is read by itself
// in blocks between blocks of the accounts around it (capital's 4,000 sides and the sales').
TEST_F(RazaoPaginas, ContaMaiorQueUmBlocoEntreAsOutras)
{
    for (const auto& [dia, condicao] : {std::pair{QDate(2026, 5, 2), "="}, std::pair{QDate(2026, 5, 3), "<>"}})
        Exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
                            "insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
                            "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB, COMPLHIST, CODIGOUSUARIO) "
                            "select 1, 100000 + i, 1 + i % 2, :d, 'LN', 111, 21, i % 50 + 1, :dh, 2, "
                            "case when i % 3 = 0 then 'BB' else 'AA' end, '', 77 from n where i % 7 %1 0")
                 .arg(QLatin1String(condicao)),
             {{"d", dia}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
    const Caso casos[] = {
        {"todas as contas", {}, 11},
        {"todas as contas em seqüência", {{"pOrdem", QStringLiteral("2")}}, 11},
        {"clientes ocultos", {{"pOcultarClienteFornecedor", QStringLiteral("3")}}, 11},
    };
    for (const Caso& c : casos)
        ConferirPaginas(*this, c);
}

// Under the grid (a form) the heading rows come too, and a walk of the pages again from the
// first gives the same rows.
TEST_F(RazaoPaginas, GradePercorridaDeNovo)
{
    auto dp = Novo();
    Definir(*dp, {{"pContaCtb", QStringLiteral("111;31")}});
    dp->CriarForm();
    dp->Executar();
    ASSERT_TRUE(dp->ResultadoPaginado());
    TnClientDataSet& ds = *dp->nClientDataSet;
    auto* p = dynamic_cast<TnDataSetProvider*>(ds.Provider());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Nutildata::ContagemSelecao(ds), 4 + 2 * 1032);
    QStringList andando;
    p->PercorrerPaginas(ds, QString(), [&] { andando << Linhas(ds); });
    ASSERT_EQ(andando.size(), 4 + 2 * 1032);
    EXPECT_EQ(andando[0].toStdString(), " |  | Conta: 111 - 1.1   CAIXA |  |  | ");
    EXPECT_EQ(andando.filter(QStringLiteral("Conta: 31 - 3.1   VENDAS")).size(), 1);
    // the last row of each account carries the balance of all its entries
    Decimal caixa = Decimal::FromText(QStringLiteral("500"));
    auto saldo = Nutildb::AbrirSQL(
        QStringLiteral("select sum(case when CONTACTBDEB = 111 then VALORLCTOCTB else -VALORLCTOCTB end) from LCTOCTB "
                       "where CODIGOEMPRESA = 1 and (CONTACTBDEB = 111 or CONTACTBCRED = 111)"));
    caixa += saldo->Fields(0)->AsDecimal();
    const int ultimaCaixa = int(andando.indexOf(andando.filter(QStringLiteral("Conta: 31 -")).first())) - 1;
    ASSERT_GT(ultimaCaixa, 0);
    EXPECT_EQ(SaldoTexto(andando[ultimaCaixa].section(QStringLiteral(" | "), 4, 4), QStringLiteral("D")), caixa)
        << andando[ultimaCaixa].toStdString();
}

} // namespace
