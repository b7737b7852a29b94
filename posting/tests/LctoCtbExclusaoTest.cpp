// Deleting entries through the register: a rural cash-book group goes as a whole with its
// splits, archive and bank links in the apply's transaction; entries of other modules, of closed
// batches or outside the user's window are refused; an import whose split fails stays pending.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QFile>
#include <algorithm>

using ProdutoTeste::Exec;

namespace LctoTeste {
namespace {

// Main entry m with details d1 and d2; main n with its only detail e; x in no group.
struct Grupos
{
    // Keys of the entries, filled in by Criar. Tests address them through Membro pointers, because
    // the keys are not known until the entries exist.
    qint64 m, d1, d2, n, e, x;
};
using Membro = qint64 Grupos::*;
// In order of creation. Tests collect expected keys in this order and compare them with keys
// sorted by the database, so the order here must stay that of rising keys.
const Membro kTodos[] = {&Grupos::m, &Grupos::d1, &Grupos::d2, &Grupos::n, &Grupos::e, &Grupos::x};

class LctoCtbExclusao : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        // The base must run first: RateioGerencial updates the company settings row that it
        // inserts.
        LctoCtbFixture::SetUp();
        RateioGerencial();
        TabelasConciliacao();
        // The rural script runs only when its table is absent, so a database that already has it
        // is not given the same tables twice.
        if (!Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("LCTOCTBRELACLCDPR"))) {
            QFile f(QStringLiteral(VORN_RURAL_SCHEMA));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << VORN_RURAL_SCHEMA;
            ConexaoHost().ExecutarScript(QString::fromUtf8(f.readAll()));
        }
    }
    void TearDown() override
    {
        // The base destroys the data modules first; only then is the class that RateioGerencial
        // registered taken out, which the base does not do itself.
        LctoCtbFixture::TearDown();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoGer"));
    }

    // Six entries of 100,50, each with its split of two rows, an activity row and a Q100 row; d2
    // reconciled with a statement line.
    Grupos Criar(TVornDMLctoCtb* dm)
    {
        // Builds the whole scene. Each entry is posted, its key read from the current row, then
        // applied, so that the entry exists in the database before the rows that refer to it are
        // inserted.
        Grupos g{};
        for (Membro k : kTodos) {
            Lancar(dm, {{"VALORLCTOCTB", "100,50"}}, false);
            g.*k = dm->Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
            EXPECT_EQ(dm->ApplyUpdates(0), 0);
            Exec("insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, "
                 "DATALCTOCTB, VALORLCTOATIV, ORIGEMDADO) values (1, ?, 3, 1, 1, '2026-01-15', 100.50, 1)",
                 {g.*k});
            Exec("insert into LCTOCTBQ100 (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOIMOVEL, ORIGEMRECURSO, TIPODOCUMENTO, "
                 "TIPOLANCAMENTO, CODIGOPESSOA) values (1, ?, 1, 'P', 1, 1, 1)",
                 {g.*k});
        }
        // Three links: m to d1, m to d2 and n to e. x gets none and stands for an ordinary entry.
        for (auto [principal, detalhe] : {std::pair{g.m, g.d1}, {g.m, g.d2}, {g.n, g.e}})
            Exec("insert into LCTOCTBRELACLCDPR (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOEMPRESADET, CHAVELCTOCTBDET) "
                 "values (1, ?, 1, ?)",
                 {principal, detalhe});
        // The reconciliation of d2 lives in three places: the flag on the entry, the flag on the
        // statement line and the link row. The last two must agree on the statement line's key
        // (company 1, branch 1, account 3, 15/01/2026, sequence 1).
        Exec("update LCTOCTB set LCTOCONCILDEB = '1' where CHAVELCTOCTB = ?", {g.d2});
        Exec("insert into CONCBANCLCTO (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC, NATURLCTO, "
             "VALORLCTO, ORIGEMDADO, CONCILLCTOCTB) values (1, 1, 3, '2026-01-15', 1, 1, 100.50, 1, '1')");
        Exec("insert into CONCBANCLCTOBANC (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC, CHAVELCTOCTB) "
             "values (1, 1, 3, '2026-01-15', 1, ?)",
             {g.d2});
        return g;
    }
    // An import register allowed to write cost-centre rows; the rates set by RateioGerencial then
    // give each entry two of them.
    TVornDMLctoCtb* Registro()
    {
        TVornDMLctoCtb* dm = Importador();
        dm->SetPodeLancarGerencial(true);
        return dm;
    }
    // Deletes the row in the register only; the database changes at ApplyUpdates. The rural
    // question is put during Delete, so its answer must be queued before this call. A failed
    // ASSERT leaves just this function, and the caller carries on.
    static void Marcar(TVornDMLctoCtb* dm, qint64 chave)
    {
        ASSERT_TRUE(dm->nClientDataSet->Locate(QStringLiteral("CHAVELCTOCTB"), chave));
        dm->nClientDataSet->Delete();
    }
    // Returns one key per row, sorted. Duplicates are kept, so comparing with a list of distinct
    // keys also proves that each entry has exactly one row in the table.
    static std::vector<qint64> Chaves(const char* tabela)
    {
        std::vector<qint64> r;
        for (const QVariantList& l :
             Nutilproduto::PegarLinhas(QStringLiteral("select CHAVELCTOCTB from %1 order by CHAVELCTOCTB").arg(tabela)))
            r.push_back(l[0].toLongLong());
        return r;
    }
    // Counts of every table a delete touches.
    static std::vector<int> Contagens()
    {
        // The order of the figures matters to the test that compares them with a literal list. The
        // tenth one counts statement lines still flagged as reconciled, not rows of the table.
        std::vector<int> r;
        for (const char* t : {"LCTOCTB", "LCTOGER", "LCTOCTBRELACLCDPR", "LCTOCTBEXCLUIDO", "LCTOGEREXCLUIDO",
                              "CONCBANCLCTOBANC", "LCTOATIVDIFERENC", "LCTOATIVDIFERENCEXCL", "LCTOCTBQ100"})
            r.push_back(Contar(QStringLiteral("select count(*) from %1").arg(t)));
        r.push_back(Contar("select count(*) from CONCBANCLCTO where CONCILLCTOCTB <> '0'"));
        return r;
    }
    static const QString kPergunta;
};

// Compared in full with the recorded question, line break included.
const QString LctoCtbExclusao::kPergunta = QStringLiteral(
    "Esse Lançamento Contábil esta relacionado o Livro Caixa do Produtor Rural.\n"
    "Confirma a exclusão de todos os Lançamentos Contábeis e Q100 relacionados a esse Lançamento?");

// One deletion and what must be left of the scene. The targets are pointers to members because the
// parameters are built before any test has created its entries.
struct CasoGrupo
{
    const char* nome;
    Membro alvo;
    std::vector<Membro> excluidos;
    int relacoesRestantes;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CasoGrupo; it
// makes failures show the case name instead of raw bytes.
void PrintTo(const CasoGrupo& c, std::ostream* os) { *os << c.nome; }

class LctoCtbExclusaoGrupo : public LctoCtbExclusao, public ::testing::WithParamInterface<CasoGrupo>
{
};

TEST_P(LctoCtbExclusaoGrupo, LevaOGrupoComRateiosArquivoEConciliacao)
{
    const CasoGrupo& c = GetParam();
    // Set before the register is created, since the register caches the user's limits.
    Usuario(7, {QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoControlaLancamentoExcluido")});
    TVornDMLctoCtb* dm = Registro();
    const Grupos g = Criar(dm);
    // An entry outside every group is deleted without a question, so an answer is queued just for
    // the others. A question without an answer would be counted as a failure and reported in
    // TearDown.
    const bool emGrupo = c.alvo != &Grupos::x;
    if (emGrupo)
        Dialogos().Responder(QStringLiteral("Sim"));
    Marcar(dm, g.*c.alvo);
    ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();

    std::vector<qint64> excluidos, restantes;
    // Splits the six keys into those that must go and those that must stay, keeping the order of
    // kTodos.
    for (Membro k : kTodos)
        (std::find(c.excluidos.begin(), c.excluidos.end(), k) != c.excluidos.end() ? excluidos : restantes).push_back(g.*k);
    std::sort(excluidos.begin(), excluidos.end());
    EXPECT_EQ(Chaves("LCTOCTB"), restantes);
    // Two cost-centre rows per entry. Deleting m leaves three entries and so 6 live rows, with
    // another 6 in the archive.
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), int(2 * restantes.size()));
    EXPECT_EQ(Chaves("LCTOATIVDIFERENC"), restantes);
    EXPECT_EQ(Chaves("LCTOCTBQ100"), restantes);
    EXPECT_EQ(Contar("select count(*) from LCTOCTBRELACLCDPR"), c.relacoesRestantes);
    // every deleted entry archived with its split, the reconciled one unlinked
    EXPECT_EQ(Chaves("LCTOCTBEXCLUIDO"), excluidos);
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), int(2 * excluidos.size()));
    EXPECT_EQ(Contar("select count(*) from LCTOATIVDIFERENCEXCL"), int(excluidos.size()));
    // Only a deletion that reaches d2 may undo the reconciliation; in the other cases the link and
    // the flagged statement line must still be there.
    const bool d2 = std::find(excluidos.begin(), excluidos.end(), g.d2) != excluidos.end();
    EXPECT_EQ(Contar("select count(*) from CONCBANCLCTOBANC"), d2 ? 0 : 1);
    EXPECT_EQ(Contar("select count(*) from CONCBANCLCTO where CONCILLCTOCTB <> '0'"), d2 ? 0 : 1);
    // the register holds what the database holds
    EXPECT_EQ(dm->nClientDataSet->RecordCount(), int(restantes.size()));
    EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 0);
    if (emGrupo) {
        ASSERT_FALSE(Dialogos().Transcricao().empty());
        EXPECT_EQ(Dialogos().Transcricao().back().texto, kPergunta);
    }
}

// Deleting a detail takes its main entry and its siblings along, so "detalhe" ends like
// "principal" with one link left, n to e. Deleting e takes n and leaves the two links of m;
// deleting x leaves all three. The case names become part of the test names and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rural, LctoCtbExclusaoGrupo,
    ::testing::Values(CasoGrupo{"principal", &Grupos::m, {&Grupos::m, &Grupos::d1, &Grupos::d2}, 1},
                      CasoGrupo{"detalhe", &Grupos::d1, {&Grupos::m, &Grupos::d1, &Grupos::d2}, 1},
                      CasoGrupo{"unico_detalhe", &Grupos::e, {&Grupos::n, &Grupos::e}, 2},
                      CasoGrupo{"fora_de_grupo", &Grupos::x, {&Grupos::x}, 3}),
    [](const ::testing::TestParamInfo<CasoGrupo>& i) { return std::string(i.param.nome); });

// "Não", and a headless run whose dialogs take the default answer, delete nothing.
TEST_F(LctoCtbExclusao, NaoNaPerguntaRuralNaoExcluiNada)
{
    TVornDMLctoCtb* dm = Registro();
    const Grupos g = Criar(dm);
    const std::vector<int> antes = Contagens();
    // The scripted "Não" goes first, because the change of policy in the second pass stays in
    // force.
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "padrão" : "Não");
        if (lote)
            Dialogos().SetPolitica(TnDialogosRoteirizados::Politica::Padrao);
        else
            Dialogos().Responder(QStringLiteral("Não"));
        // The refusal comes at the Delete itself, before any apply: the abort leaves all six rows
        // in the register and nothing pending, so the apply that follows has nothing to do.
        EXPECT_EQ(Recusa([&] { Marcar(dm, g.d1); }), "<abort>");
        EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 0);
        EXPECT_EQ(dm->nClientDataSet->RecordCount(), 6);
        EXPECT_EQ(dm->ApplyUpdates(0), 0);
        EXPECT_EQ(Contagens(), antes);
    }
}

TEST_F(LctoCtbExclusao, PrincipalEDetalheNaMesmaAplicacao)
{
    TVornDMLctoCtb* dm = Registro();
    const Grupos g = Criar(dm);
    // One answer for each of the two deletions, as each puts its own question.
    Dialogos().Responder(QStringLiteral("Sim"));
    Dialogos().Responder(QStringLiteral("Sim"));
    // Both marked rows belong to the group of m. Whichever is applied first takes the whole group,
    // so the apply must accept that the other is already gone.
    Marcar(dm, g.d2);
    Marcar(dm, g.m);
    ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();
    EXPECT_EQ(Chaves("LCTOCTB"), (std::vector<qint64>{g.n, g.e, g.x}));
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 6);
    EXPECT_EQ(dm->nClientDataSet->RecordCount(), 3);
}

TEST_F(LctoCtbExclusao, FalhaEmQualquerComandoDoGrupoNaoMudaNada)
{
    Usuario(7, {QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoControlaLancamentoExcluido")});
    TVornDMLctoCtb* dm = Registro();
    const Grupos g = Criar(dm);
    const std::vector<int> antes = Contagens();
    // Six entries with two cost-centre rows each, three links, empty archives and one reconciled
    // line. Checking the figures first makes sure that "unchanged" is not a comparison of empty
    // tables.
    ASSERT_EQ(antes, (std::vector<int>{6, 12, 3, 0, 0, 1, 6, 0, 6, 1}));
    struct Caso { const char* tabela; const char* operacao; qint64 chave; };
    // The faults hit the main entry, its details and each kind of dependent row, so some strike
    // after other commands of the group have already run. Key 0 makes the fault hit any row of the
    // table.
    const Caso casos[] = {
        {"LCTOCTB", "delete", g.m},           {"LCTOCTB", "delete", g.d1},        {"LCTOCTB", "delete", g.d2},
        {"LCTOGER", "delete", g.d2},          {"LCTOCTBEXCLUIDO", "insert", g.d2}, {"LCTOCTBRELACLCDPR", "delete", 0},
        {"CONCBANCLCTOBANC", "delete", g.d2}, {"LCTOATIVDIFERENC", "delete", g.d1}, {"LCTOCTBQ100", "delete", g.d2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.operacao + " " + std::to_string(c.chave));
        // The trigger lasts for one pass; its destructor removes it before the next case creates
        // its own.
        FalhaInjetada falha(c.tabela, c.operacao, c.chave);
        Dialogos().Responder(QStringLiteral("Sim"));
        Marcar(dm, g.m);
        EXPECT_TRUE(AplicacaoFalha(dm));
        EXPECT_EQ(Contagens(), antes);
        // 6 - 1: only m was marked, and the failed apply must not remove d1 and d2 from the
        // register.
        EXPECT_EQ(dm->nClientDataSet->RecordCount(), 5);   // the row stays marked for deletion
        // Brings m back, so that the next pass can locate and delete it again.
        dm->nClientDataSet->CancelUpdates();
    }
    // and with the fault gone the group goes
    Dialogos().Responder(QStringLiteral("Sim"));
    Marcar(dm, g.m);
    ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();
    EXPECT_EQ(Chaves("LCTOCTB"), (std::vector<qint64>{g.n, g.e, g.x}));
}

TEST_F(LctoCtbExclusao, RecusasAntesDeExcluir)
{
    // The window is the one SetUp stores for company 1, 1 to 31 March 2026.
    const QString foraDaJanela =
        Format(Woconsts::VornSDataLctoForaDoLimiteUsu(), {QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026")});
    const QStringList outroModulo{QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoAlterarLctoOutroModulo")};
    // An empty mensagem means that the deletion must succeed; tela picks a register with a form,
    // and respostas are queued in order.
    struct Caso
    {
        const char* nome;
        bool tela;
        QStringList direitos;
        Pares pares;
        std::vector<const char*> respostas;
        QString mensagem;
    };
    // Entries take the date 15/01/2026 unless a case sets another. That lies outside the March
    // window, yet the cases holding DireitoLctoCtb are not stopped by it; the two without rights
    // are judged by the window alone. An entry of another module needs the second right, a form to
    // ask on, and "Sim" twice.
    const Caso casos[] = {
        {"outro módulo sem direito", false, {QStringLiteral("DireitoLctoCtb")}, {{"CHAVEORIGEM", "FPA202601"}}, {},
         QStringLiteral("Usuário não autorizado a alterar lançamentos oriundos de outros módulos!")},
        {"outro módulo sem tela", false, outroModulo, {{"CHAVEORIGEM", "FPA202601"}}, {}, QStringLiteral("Exclusão cancelada!")},
        {"outro módulo, Não", true, outroModulo, {{"CHAVEORIGEM", "FPA202601"}, {"CODIGOORIGLCTOCTB", "FP"}}, {"Não"},
         QStringLiteral("Exclusão cancelada!")},
        {"outro módulo, Sim", true, outroModulo, {{"CHAVEORIGEM", "FPA202601"}, {"CODIGOORIGLCTOCTB", "FP"}}, {"Sim", "Sim"},
         QString()},
        {"lote fechado", false, {QStringLiteral("DireitoLctoCtb")}, {{"CODIGOLOTECTB", "11"}, {"DATALCTOCTB", "15/02/2026"}},
         {}, Woconsts::VornSLoteFechadoNaoPermiteAlteracao()},
        {"fora da janela do usuário", false, {}, {}, {}, foraDaJanela},
        {"dentro da janela do usuário", false, {}, {{"DATALCTOCTB", "15/03/2026"}}, {}, QString()},
    };
    int usuario = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The entry is made by a user holding the right, so that what gets refused is the deletion
        // and not the entry.
        Usuario(9, {QStringLiteral("DireitoLctoCtb")});
        TVornDMLctoCtb* imp = Importador();
        Lancar(imp, c.pares);
        const qint64 chave = imp->Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
        Usuario(++usuario, c.direitos);   // a user of its own: the register caches the user's limits
        TVornDMLctoCtb* dm = imp;
        if (c.tela) {
            // The form register starts empty of this entry and loads just that row; without a
            // form, the import register that made the entry deletes it.
            dm = Tela(false);
            dm->nClientDataSet->FetchRegistros(QStringLiteral("CHAVELCTOCTB = %1").arg(chave));
        }
        for (const char* r : c.respostas)
            Dialogos().Responder(QString::fromUtf8(r));
        // Covers both steps, so a refusal at the Delete or at the apply gives its message. An
        // apply that merely returns errors fails the inner ASSERT.
        EXPECT_EQ(Recusa([&] {
                      Marcar(dm, chave);
                      ASSERT_EQ(dm->ApplyUpdates(0), 0);
                  }),
                  c.mensagem);
        EXPECT_EQ(Contar("select count(*) from LCTOCTB where CHAVELCTOCTB = ?", {chave}), c.mensagem.isEmpty() ? 0 : 1);
    }
    // the question names the module the entry came from
    ASSERT_FALSE(Dialogos().Transcricao().empty());
    // The first question recorded belongs to "outro módulo, Não", the first case with a form; the
    // two before it have no answers queued and must ask nothing.
    EXPECT_TRUE(Dialogos().Transcricao().front().texto.contains(QStringLiteral("pertence ao módulo Folha de Pagamento. ")))
        << Dialogos().Transcricao().front().texto.toStdString();
}

TEST_F(LctoCtbExclusao, RateioDaImportacaoQueFalhaDeixaOsLancamentosPendentes)
{
    TVornDMLctoCtb* dm = Registro();
    Lancar(dm, {{"VALORLCTOCTB", "100,50"}}, false);
    Lancar(dm, {{"VALORLCTOCTB", "100,50"}, {"DATALCTOCTB", "16/01/2026"}}, false);
    // the split waits for the entry rows
    ASSERT_EQ(Contar("select count(*) from LCTOGER"), 0);
    {
        // With the entry rows refused, no cost-centre row may be written and both entries must
        // stay pending. The braces end the fault before the next stage.
        FalhaInjetada falha("LCTOCTB", "insert");
        EXPECT_TRUE(AplicacaoFalha(dm));
        EXPECT_EQ(Contar("select count(*) from LCTOGER"), 0);
        EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 2);
    }
    {
        // Here the entry rows go in first and the cost-centre rows fail after them. Zero entries
        // in the table therefore proves a rollback, and both entries must still be pending for
        // another try.
        FalhaInjetada falha("LCTOGER", "insert");
        EXPECT_NE(Recusa([&] { dm->ApplyUpdates(0); }), "");
        EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 0);
        EXPECT_EQ(Contar("select count(*) from LCTOGER"), 0);
        EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 2);
        // A transaction left open here would take in the next apply.
        EXPECT_FALSE(ConexaoHost().EmTransacao());
    }
    // The same two pending entries now go through without being typed again: two entries, with two
    // cost-centre rows each.
    ASSERT_EQ(dm->ApplyUpdates(0), 0) << dm->nDataSetProvider.LastError().toStdString();
    EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 2);
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 4);
    EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 0);
}

} // namespace
} // namespace LctoTeste
