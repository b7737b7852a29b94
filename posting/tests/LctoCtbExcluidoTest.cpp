// Deleted-entry archive: an entry deleted with archiving comes back with its managerial rows
// and unreconciled, purges take the child rows along, and a failure leaves nothing half done.
#include "BancoProdutoTeste.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/NServicoLctoCtbExcluido_U.h"

#include <gtest/gtest.h>

using ProdutoTeste::Exec;
using namespace VornServicoLctoCtbExcluidoRepositorio_U;

namespace {

// Takes the single value the query yields and converts it to int; a null or non-numeric value
// reads as 0.
int Contar(const char* sql, const QVariantList& params = {})
{
    return Nutilproduto::PegarValor(QString::fromLatin1(sql), params).toInt();
}

class LctoCtbExcluidoTest : public ProdutoTeste::BancoProduto
{
protected:
    // Writes the entry straight by SQL: one entry of 100.00, two cost-centre rows and one activity
    // row, so each call adds 1, 2 and 1 to the live tables. The debit side starts as '1' and the
    // credit side as '2', which lets a test see that a restore resets both.
    void Entrada(int empresa, qint64 chave, const char* complemento, const char* concil = "1")
    {
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
             "COMPLHIST, VALORLCTOCTB, LCTOCONCILDEB, LCTOCONCILCRED, DATAHORALCTOCTB, ORIGEMDADO, TRANSCTB) "
             "values (?, ?, 1, ?, 3, 4, ?, ?, ?, '2', ?, 2, 77)",
             {empresa, chave, QDate(2026, 2, 15), QString::fromUtf8(complemento), Decimal::FromText(u"100.00"),
              QString::fromLatin1(concil), QDateTime(QDate(2026, 2, 15), QTime(10, 0))});
        // The two rows of 50.00 add up to the entry's 100.00, both on its debit account 3.
        for (int cc : {10, 20})
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (?, ?, 1, ?, 3, ?, ?, 1)",
                 {empresa, chave, cc, QDate(2026, 2, 15), Decimal::FromText(u"50.00")});
        Exec("insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, "
             "DATALCTOCTB, VALORLCTOATIV, ORIGEMDADO) values (?, ?, 3, 1, 5, ?, ?, 1)",
             {empresa, chave, QDate(2026, 2, 15), Decimal::FromText(u"100.00")});
    }
    // Live tables first, then their archives in the same order. Agora fills the fields by
    // position, so a new field must be added at the same place in both.
    struct Estado
    {
        int lctoCtb, lctoGer, lctoAtiv, excl, gerExcl, ativExcl;
        bool operator==(const Estado&) const = default;
    };
    // Counts whole tables, whatever the company or key, so the exact figures in the tests hold
    // only if these six tables start empty.
    static Estado Agora()
    {
        return {Contar("select count(*) from LCTOCTB"), Contar("select count(*) from LCTOGER"),
                Contar("select count(*) from LCTOATIVDIFERENC"), Contar("select count(*) from LCTOCTBEXCLUIDO"),
                Contar("select count(*) from LCTOGEREXCLUIDO"), Contar("select count(*) from LCTOATIVDIFERENCEXCL")};
    }
};

TEST_F(LctoCtbExcluidoTest, ExcluirArquivandoERestaurarTrazDeVolta)
{
    Entrada(1, 5, "ALUGUEL");
    TnServicoLctoCtbExcluido s;
    s.SetCodigoEmpresa(1);
    // The returned id names the archive record and is what restore and purge take; it is not the
    // entry's key 5.
    const qint64 id = s.ExcluirLctoCtbIndividual(5, true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Agora(), (Estado{0, 0, 0, 1, 2, 1}));

    // The entry comes back under key 9 instead of its old 5, and its archive rows are used up:
    // 1/2/1 moves back to the live side.
    s.RestaurarLctoCtbExclIndividual(id, 9, true, true);
    EXPECT_EQ(Agora(), (Estado{1, 2, 1, 0, 0, 0}));
    const QVariantList l = Nutilproduto::PegarLinha(
        QStringLiteral("select COMPLHIST, LCTOCONCILDEB, LCTOCONCILCRED, TRANSCTB, VALORLCTOCTB from LCTOCTB "
                       "where CODIGOEMPRESA = 1 and CHAVELCTOCTB = 9"));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l.value(0).toString(), QStringLiteral("ALUGUEL"));
    // Entrada wrote '1' and '2'; both sides must come back as '0', since the entry returns
    // unreconciled. trimmed() lets a blank-padded column compare equal.
    EXPECT_EQ(l.value(1).toString().trimmed(), QStringLiteral("0"));
    EXPECT_EQ(l.value(2).toString().trimmed(), QStringLiteral("0"));
    EXPECT_EQ(l.value(3).toLongLong(), 77);
    EXPECT_EQ(Decimal::FromVariant(l.value(4)), Decimal::FromText(u"100.00"));
    // Both cost-centre rows must follow the entry to its new key.
    EXPECT_EQ(Contar("select count(*) from LCTOGER where CHAVELCTOCTB = 9"), 2);
}

TEST_F(LctoCtbExcluidoTest, RestaurarSemGerencialEExpurgarLevamOsFilhos)
{
    // company 2 has no cost-centre option: its archive still takes an id and the child rows
    Entrada(2, 5, "A");
    Entrada(2, 6, "B");
    TnServicoLctoCtbExcluido s;
    s.SetCodigoEmpresa(2);
    const qint64 a = s.ExcluirLctoCtbIndividual(5, true);
    const qint64 b = s.ExcluirLctoCtbIndividual(6, true);
    EXPECT_NE(a, b);
    // With both flags false the entry returns without cost-centre or activity rows, yet its
    // archived ones go as well: the archive falls from 2/4/2 to 1/2/1, which is what b still
    // holds.
    s.RestaurarLctoCtbExclIndividual(a, 5, false, false);
    EXPECT_EQ(Agora(), (Estado{1, 0, 0, 1, 2, 1}));
    s.ExcluirLctoCtbExclIndividual(b);
    EXPECT_EQ(Agora(), (Estado{1, 0, 0, 0, 0, 0}));
    // The purge removed id b, so restoring it must raise an error instead of quietly doing
    // nothing.
    EXPECT_ANY_THROW(s.RestaurarLctoCtbExclIndividual(b, 6, true, true));
}

TEST_F(LctoCtbExcluidoTest, FalhaAoArquivarNaoMudaNada)
{
    Entrada(1, 5, "X");
    TnServicoLctoCtbExcluido s;
    s.SetCodigoEmpresa(1);
    // Taken before the drop, because Agora also counts the table that is about to go. For the same
    // reason the checks after the failure count the tables one by one.
    const Estado antes = Agora();
    Exec("drop table LCTOATIVDIFERENCEXCL");   // the last archive statement fails
    EXPECT_ANY_THROW(s.ExcluirLctoCtbIndividual(5, true));
    EXPECT_EQ(Contar("select count(*) from LCTOCTB"), antes.lctoCtb);
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), antes.lctoGer);
    EXPECT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO"), antes.excl);
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), antes.gerExcl);
}

TEST_F(LctoCtbExcluidoTest, ArquivoColetivoPeloFiltro)
{
    Entrada(1, 1, "PAGTO D'AGUA");
    Entrada(1, 2, "PAGTO LUZ");
    Entrada(1, 3, "100% DO ALUGUEL");
    TnServicoLctoCtbExcluido s;
    s.SetCodigoEmpresa(1);
    struct Caso { const char* nome; TParansLctoCtbExcl filtro; int arquivadas; };
    TParansLctoCtbExcl aspas;
    // Lower case and with an apostrophe: it must still find "PAGTO D'AGUA", with the quote read as
    // text.
    aspas.ComplementoHist = QStringLiteral("d'agua");
    TParansLctoCtbExcl porcento;
    porcento.ComplementoHist = QStringLiteral("0% do");
    TParansLctoCtbExcl chaves;
    // Both ends of the key range are included, and the account list is separated by semicolons.
    // Account 4 is the credit account of every entry here and 99 belongs to none, so keys 2 and 3
    // match.
    chaves.ChaveInicial = 2;
    chaves.ChaveFinal = 3;
    chaves.ContaCtb = QStringLiteral("4;99");
    TParansLctoCtbExcl nenhuma;
    // All entries are dated 15/02/2026, before this start date, so nothing is archived.
    nenhuma.DataInicial = QDate(2026, 3, 1);
    const Caso casos[] = {{"aspas literais", aspas, 1}, {"curinga literal", porcento, 1},
                          {"chaves e contas", chaves, 2}, {"fora do período", nenhuma, 0}};
    // The archive grows from case to case (0, 1, 2, 4, 4), hence the difference. Entry 3 is
    // archived by the second case and again by the third: collective archiving leaves the live
    // entries in place.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = Contar("select count(*) from LCTOCTBEXCLUIDO");
        EXPECT_EQ(s.InserirLctoCtbExclColetivo(c.filtro), c.arquivadas);
        EXPECT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO") - antes, c.arquivadas);
    }
    // Four archived copies in all (1 + 1 + 2 + 0), each with its two cost-centre rows.
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 8);
}

TEST(LctoCtbExcluidoListas, SplitJoinEFiltroIn)
{
    // Five items in blocks of two give 2 + 2 + 1.
    EXPECT_EQ(Split({"a", "b", "c", "d", "e"}, 2).size(), 3u);
    EXPECT_TRUE(Split({}, 2).empty());
    // Join drops empty items, so no doubled separator appears.
    EXPECT_EQ(Join(QStringLiteral(", "), {"a", "", "b"}), QStringLiteral("a, b"));
    QVariantMap params;
    // An empty list gives no condition at all and adds no parameter.
    EXPECT_TRUE(CriarFiltroIn(QStringLiteral("CONTACTBDEB"), QString(), 100, params).isEmpty());
    QStringList contas;
    for (int i = 1; i <= 250; ++i)
        contas << QString::number(i * 3);
    const QString f = CriarFiltroIn(QStringLiteral("CONTACTBDEB"), contas.join(';'), 100, params);
    // 250 accounts in blocks of 100 make three lists (100, 100, 50), joined by two "or". Each
    // account is bound under a parameter name of its own, so the map ends with 250 entries.
    EXPECT_EQ(f.count(QStringLiteral(" or ")), 2);
    EXPECT_EQ(params.size(), 250);
}

} // namespace
