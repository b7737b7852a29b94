// Posting, deleting and applying through the entry register: the managerial split follows the
// post, a deleted entry leaves its bank reconciliation open again and, for a user who controls
// deleted entries, goes to the archive with its split.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/NServicoLctoCtbExcluido_U.h"
#include "posting/VornDMLctoGer_U.h"

using ProdutoTeste::Exec;

namespace LctoTeste {
namespace {

class LctoCtbAplicarTest : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the split setup and the reconciliation tables are
        // added on top of what it prepares.
        LctoCtbFixture::SetUp();
        RateioGerencial();
        TabelasConciliacao();
    }
    void TearDown() override
    {
        LctoCtbFixture::TearDown();
        // Forms and data modules are created by class name from a shared registry, so the
        // managerial register is taken out again and later tests start without it.
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoGer"));
    }
    // An entry of 100,50 with the split of its debit side (account 3), applied.
    TVornDMLctoCtb* Postado(qint64& chave, Pares extras = {})
    {
        TVornDMLctoCtb* dm = Importador();
        // This must be on before the entry is posted, because the split is made as part of
        // posting.
        dm->SetPodeLancarGerencial(true);
        Lancar(dm, {{"VALORLCTOCTB", "100,50"}});
        // The extras are applied one at a time after the entry is stored, so they reach the
        // database as updates of an existing row and not as part of its insert.
        for (const auto& [campo, texto] : extras) {
            dm->nClientDataSet->Edit();
            dm->Campo(QString::fromLatin1(campo))->SetText(texto);
            dm->nClientDataSet->Post();
            EXPECT_EQ(dm->ApplyUpdates(0), 0);
        }
        chave = dm->Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
        return dm;
    }
    // Two entries of transaction 900 with their split; the screen register holds `chave`, on it.
    TVornDMLctoCtb* Transacao(qint64& outra, qint64& chave)
    {
        IFRS(D(2026, 1, 1));
        TVornDMLctoCtb* imp = Importador();
        imp->SetPodeLancarGerencial(true);
        // The first entry's key goes to `outra` and the second's to `chave`, so the row to be
        // deleted is the later one.
        for (qint64* k : {&outra, &chave}) {
            // The last argument holds back the apply, which follows explicitly once the key has
            // been read from the current row.
            Lancar(imp, {{"VALORLCTOCTB", "100,50"}}, false);
            *k = imp->Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
            EXPECT_EQ(imp->ApplyUpdates(0), 0);
        }
        // An entry with both sides closes a transaction of its own, so the two are joined directly
        // in the database.
        Exec("update LCTOCTB set TRANSCTB = 900");
        // The user controls transaction deletion but lacks the right to archive deleted entries.
        // That is why the tests below find the other row in the archive and not the deleted one.
        Usuario(7, {QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoControlaExclusaoLctosTransacao")});
        TVornDMLctoCtb* dm = Tela(false);
        // Only `chave` is fetched, so the other row of the transaction is not in this register and
        // has to be reached through the database.
        dm->nClientDataSet->FetchRegistros(QStringLiteral("CHAVELCTOCTB = %1").arg(chave));
        EXPECT_TRUE(dm->nClientDataSet->Locate(QStringLiteral("CHAVELCTOCTB"), chave));
        return dm;
    }
    // The screen deletes `chave` of such a transaction, answering the whole-transaction question.
    TVornDMLctoCtb* ExcluirDaTransacao(qint64& outra, qint64& chave, const char* resposta)
    {
        TVornDMLctoCtb* dm = Transacao(outra, chave);
        // The answers are queued before Delete, in the order in which the questions come up. The
        // apply is left to the caller, which may want it to fail first.
        Dialogos().Responder(QString::fromUtf8(resposta));   // the whole transaction
        Dialogos().Responder(QStringLiteral("Sim"));          // the row
        dm->nClientDataSet->Delete();
        return dm;
    }
    // Entries, split rows, archived entries and whole-transaction log rows.
    static std::vector<int> EstadoTransacao()
    {
        // Right after Transacao this gives {2, 4, 0, 0}: two entries with two split rows each,
        // nothing archived and nothing logged.
        return {Contar("select count(*) from LCTOCTB"), Contar("select count(*) from LCTOGER"),
                Contar("select count(*) from LCTOCTBEXCLUIDO"), Contar("select count(*) from NH_LOGDB where OPERACAO = '7'")};
    }
    void Excluir(TVornDMLctoCtb* dm, qint64 chave)
    {
        // Deleting acts on the current row, so the register is first moved to the key; a failed
        // ASSERT leaves this helper only.
        ASSERT_TRUE(dm->nClientDataSet->Locate(QStringLiteral("CHAVELCTOCTB"), chave));
        dm->nClientDataSet->Delete();
        ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();
    }
};

TEST_F(LctoCtbAplicarTest, PostagemAplicaORateioGerencial)
{
    qint64 chave = 0;
    Postado(chave);
    const auto l = Nutilproduto::PegarLinhas(
        QStringLiteral("select VALORLCTOGER from LCTOGER where CHAVELCTOCTB = ? order by CODIGOCENTROCUSTO"), {chave});
    // An ASSERT, since the next lines index both rows. The split is 60/40 by cost centre: 100.50
    // gives 60.30 and 40.20.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(Decimal::FromVariant(l[0][0]), Decimal::FromText(u"60.30"));
    EXPECT_EQ(Decimal::FromVariant(l[1][0]), Decimal::FromText(u"40.20"));
}

TEST_F(LctoCtbAplicarTest, ExcluirConciliadoNoDebitoReabreOExtrato)
{
    Usuario(7, {QStringLiteral("DireitoLctoCtb")});
    qint64 chave = 0;
    TVornDMLctoCtb* dm = Postado(chave, {{"LCTOCONCILDEB", "1"}});
    // The two statement lines are tied to the entry in different ways: the first carries the
    // entry's key itself, the second has no key and is linked through CONCBANCLCTOBANC. Deleting
    // the entry must reopen both.
    Exec("insert into CONCBANCLCTO (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC, NATURLCTO, VALORLCTO, "
         "ORIGEMDADO, CONCILLCTOCTB, CHAVELCTOCTB) values (1, 1, 3, '2026-01-15', 1, 1, 100.50, 1, '1', ?)", {chave});
    Exec("insert into CONCBANCLCTO (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC, NATURLCTO, VALORLCTO, "
         "ORIGEMDADO, CONCILLCTOCTB) values (1, 1, 3, '2026-01-15', 2, 1, 100.50, 1, '1')");
    Exec("insert into CONCBANCLCTOBANC (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC, CHAVELCTOCTB) "
         "values (1, 1, 3, '2026-01-15', 2, ?)", {chave});
    Excluir(dm, chave);
    // A line counts as open again only with its flag back at '0' and no entry key, so one count
    // covers both conditions.
    EXPECT_EQ(Contar("select count(*) from CONCBANCLCTO where CONCILLCTOCTB <> '0' or CHAVELCTOCTB is not null"), 0);
    EXPECT_EQ(Contar("select count(*) from CONCBANCLCTOBANC"), 0);
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 0);
    EXPECT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO"), 0);   // a user without the right
}

TEST_F(LctoCtbAplicarTest, ExcluirComDireitoArquivaERestaurarTrazORateio)
{
    Usuario(7, {QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoControlaLancamentoExcluido")});
    qint64 chave = 0;
    TVornDMLctoCtb* dm = Postado(chave);
    Excluir(dm, chave);
    EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 0);
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 0);
    // Exactly one archived row is required here, because its id is read next and drives the
    // restore.
    ASSERT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO"), 1);
    const qint64 id = Nutilproduto::PegarLinhas(QStringLiteral("select IDLCTOCTBEXCL from LCTOCTBEXCLUIDO"))
                          .value(0).value(0).toLongLong();
    TnServicoLctoCtbExcluido s;
    s.SetCodigoEmpresa(1);
    s.RestaurarLctoCtbExclIndividual(id, chave, true, true);
    EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 1);
    // Two split rows are back with the entry, as many as Postado had created, so the archive kept
    // the split as well.
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 2);
}

TEST_F(LctoCtbAplicarTest, FalhaNumaLinhaDaAplicacaoNaoMudaNada)
{
    Usuario(7, {QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoControlaLancamentoExcluido")});
    TVornDMLctoCtb* dm = Importador();
    dm->SetPodeLancarGerencial(true);
    std::vector<qint64> chaves;
    for (int i = 0; i < 3; ++i) {
        Lancar(dm, {{"VALORLCTOCTB", "100,50"}, {"LCTOCONCILDEB", "1"}});
        chaves.push_back(dm->Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt());
        Exec("insert into CONCBANCLCTOBANC (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC, CHAVELCTOCTB) "
             "values (1, 1, 3, '2026-01-15', ?, ?)", {i + 1, chaves.back()});
    }
    auto contagens = [] {
        return std::vector<int>{Contar("select count(*) from LCTOCTB"), Contar("select count(*) from LCTOGER"),
                                Contar("select count(*) from CONCBANCLCTOBANC"),
                                Contar("select count(*) from LCTOCTBEXCLUIDO")};
    };
    const std::vector<int> antes = contagens();
    // Three entries with two split rows each, one reconciliation link per entry, and an empty
    // archive.
    ASSERT_EQ(antes, (std::vector<int>{3, 6, 3, 0}));
    for (std::size_t k = 1; k <= chaves.size(); ++k) {
        SCOPED_TRACE(k);
        // The failing delete moves through the three keys, so the rollback is tried with a
        // different row failing on each pass. The injected failure ends with the loop body.
        FalhaInjetada falha("LCTOCTB", "delete", chaves[k - 1]);
        for (qint64 chave : chaves) {
            ASSERT_TRUE(dm->nClientDataSet->Locate(QStringLiteral("CHAVELCTOCTB"), chave));
            dm->nClientDataSet->Delete();
        }
        EXPECT_TRUE(AplicacaoFalha(dm));
        EXPECT_EQ(contagens(), antes);
        // Brings the three deleted rows back into the register; without this the next pass could
        // not locate them.
        dm->nClientDataSet->CancelUpdates();
    }
}

// A managerial register the caller owns (an import's): the entry rows and its rows, the split
// and a row of its own, are written in one transaction; a failing managerial row leaves neither.
TEST_F(LctoCtbAplicarTest, RegistroGerencialDadoPeloChamadorGravaComOLancamento)
{
    TVornDMLctoCtb* dm = Importador();
    dm->SetPodeLancarGerencial(true);
    std::unique_ptr<TVornDMLctoGer> ger(Nutilform::CriarDMNovo<TVornDMLctoGer>(QStringLiteral("TVornDMLctoGer")));
    ger->ConfigurarSemTela();
    ger->SetImportacao(true);
    // Keeps the managerial rows pending in this register until the entry itself is applied, so
    // both can share one transaction.
    ger->SetApplyUpdatesManual(true);
    ger->Abrir();
    // The entry register only borrows this one: the unique_ptr above stays the owner.
    dm->SetDMLctoGer(ger.get());
    EXPECT_EQ(dm->GetDMLctoGer(), ger.get());
    Lancar(dm, {{"VALORLCTOCTB", "100,50"}}, false);
    const qint64 chave = dm->Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
    TnClientDataSet* ds = ger->nClientDataSet.get();
    // The filter is lifted before a row is added by hand, so that it does not act on the new row.
    ds->SetFiltered(false);
    ds->Append();
    // Only the first element spells out the pair type, which the other braces then take. The row
    // puts the whole 100.50 of the credit side, account 4, on cost centre 20.
    for (const auto& [campo, valor] : {std::pair<const char*, QVariant>{"CODIGOEMPRESA", 1}, {"CHAVELCTOCTB", chave},
                                       {"NATURLCTOCTB", -1}, {"CODIGOCENTROCUSTO", 20}, {"CONTACTB", 4},
                                       {"DATALCTOCTB", D(2026, 1, 15)}, {"VALORLCTOGER", QVariant::fromValue(Decimal::FromText(u"100.50"))}})
        ger->Campo(QString::fromLatin1(campo))->SetValue(valor);
    ds->Post();
    // Two rows from the debit's split plus the typed one.
    EXPECT_EQ(ds->ChangeCount(), 3);   // the debit's split and the typed credit row wait for the entry
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 0);
    {
        // The failure hits a managerial insert, yet the entry must disappear too. The pending rows
        // survive in both registers, since the apply after this block sends them again without
        // retyping.
        FalhaInjetada falha("LCTOGER", "insert", chave);
        EXPECT_TRUE(AplicacaoFalha(dm));
        EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 0);
        EXPECT_EQ(Contar("select count(*) from LCTOGER"), 0);
    }
    ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();
    EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 1);
    EXPECT_EQ(Contar("select count(*) from LCTOGER where CHAVELCTOCTB = ?", {chave}), 3);
    // A successful apply also settles the managerial register; rows left pending there could be
    // written a second time.
    EXPECT_EQ(ds->ChangeCount(), 0);
    // The managerial register is destroyed at the end of this test, so the entry register has to
    // let go of it first.
    dm->SetDMLctoGer(nullptr);
}

TEST_F(LctoCtbAplicarTest, NovaDataParaATransacaoLevaOsRateios)
{
    IFRS(D(2026, 1, 1));
    TVornDMLctoCtb* dm = Importador();
    dm->SetPodeLancarGerencial(true);
    Lancar(dm, {{"VALORLCTOCTB", "100,50"}});
    Lancar(dm, {{"VALORLCTOCTB", "100,50"}});
    ASSERT_EQ(Contar("select count(*) from LCTOGER"), 4);
    // both rows in the transaction of the second one (each closed its own, having both sides)
    Exec("update LCTOCTB set TRANSCTB = ?", {dm->Campo(QStringLiteral("TRANSCTB"))->AsLargeInt()});
    // Queued before the edit: changing the date of a row that shares its transaction asks whether
    // the other rows should follow.
    Dialogos().Responder(QStringLiteral("Sim"));
    dm->nClientDataSet->Edit();
    dm->Campo(QStringLiteral("DATALCTOCTB"))->SetText(QStringLiteral("20/01/2026"));
    dm->nClientDataSet->Post();
    // the other rows take the date with the row's own change: a failed change redates nothing
    {
        FalhaInjetada falha("LCTOCTB", "update", dm->Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt());
        EXPECT_TRUE(AplicacaoFalha(dm));
        EXPECT_EQ(Contar("select count(*) from LCTOCTB where DATALCTOCTB = '2026-01-20'"), 0);
        EXPECT_EQ(Contar("select count(*) from LCTOGER where DATALCTOCTB = '2026-01-20'"), 0);
    }
    // The injected failure ended with the block above, and the date change is still pending, so
    // the same edit goes through now without another question.
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    EXPECT_EQ(Contar("select count(*) from LCTOCTB where DATALCTOCTB <> '2026-01-20'"), 0);
    EXPECT_EQ(Contar("select count(*) from LCTOGER where DATALCTOCTB <> '2026-01-20'"), 0);
}

TEST_F(LctoCtbAplicarTest, ExcluirATransacaoArquivaAsOutrasLinhas)
{
    qint64 outra = 0, chave = 0;
    TVornDMLctoCtb* dm = ExcluirDaTransacao(outra, chave, "Sim");
    // One apply removes both entries, although the register held only one of them.
    ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();
    EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 0);
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 0);
    // the other row is archived with its split; the row itself is not (no archive right)
    const auto l = Nutilproduto::PegarLinhas(QStringLiteral("select CHAVELCTOCTB from LCTOCTBEXCLUIDO"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][0].toLongLong(), outra);
    // These are the two split rows of the other entry; the split of the deleted row is not
    // archived, just as the row is not.
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 2);
    // the record log names the other row
    const auto log = Nutilproduto::PegarLinhas(QStringLiteral("select ORIGEM, TABELA, OPERACAO, CODIGOEMPRESA, DESCRICAO "
                                                              "from NH_LOGDB where OPERACAO = '7'"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toString(), "TVornDMLctoCtb");
    EXPECT_EQ(log[0][1].toString(), "LCTOCTB");
    EXPECT_EQ(log[0][3].toInt(), 1);
    const QString descricao = log[0][4].toString();
    EXPECT_TRUE(descricao.startsWith("Lançamentos Contábeis / Lançamentos Contábeis: Registro excluído em decorrencia da "
                                     "exclusão da transação efetuada pelo usuário"))
        << descricao.toStdString();
    // The comma after the key is part of the match, so that key 1 would not be found inside 12.
    EXPECT_TRUE(descricao.contains(QStringLiteral("CHAVELCTOCTB=%1,").arg(outra), Qt::CaseInsensitive)) << descricao.toStdString();
}

// The other rows go in the transaction of the row's own delete: when it fails nothing goes, and
// the row, still marked, takes them at the next apply.
TEST_F(LctoCtbAplicarTest, ExcluirATransacaoJuntoComALinha)
{
    qint64 outra = 0, chave = 0;
    TVornDMLctoCtb* dm = ExcluirDaTransacao(outra, chave, "Sim");
    {
        FalhaInjetada falha("LCTOCTB", "delete", chave);
        EXPECT_TRUE(AplicacaoFalha(dm));
        // The other row's archiving, log entry and deletion are undone along with the failed
        // delete, which leaves the counts that Transacao had produced.
        EXPECT_EQ(EstadoTransacao(), (std::vector<int>{2, 4, 0, 0}));
    }
    // No new Delete and no new answer: the choice to take the whole transaction is remembered with
    // the pending row.
    ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();
    // Both entries and their four split rows are gone; one entry, the other row, is in the
    // archive, with one log row for it.
    EXPECT_EQ(EstadoTransacao(), (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(LctoCtbAplicarTest, NaoParaATransacaoExcluiSoALinha)
{
    qint64 outra = 0, chave = 0;
    TVornDMLctoCtb* dm = ExcluirDaTransacao(outra, chave, "Não");
    ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();
    // Only the row and its two split rows go, from 2 and 4 down to 1 and 2. Nothing is archived or
    // logged, as the other row was not touched and the user has no archive right.
    EXPECT_EQ(EstadoTransacao(), (std::vector<int>{1, 2, 0, 0}));
    // Contar returns the first value of the query, so with a single row left it can read that
    // row's key instead of a count.
    EXPECT_EQ(Contar("select CHAVELCTOCTB from LCTOCTB"), outra);
}

} // namespace
} // namespace LctoTeste
