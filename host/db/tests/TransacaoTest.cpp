// Nesting of transaction 1: join, outermost commit, rollback at any depth ends everything.
#include "host/db/Nutildb_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

class TransacaoTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecuteDirect(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
    }
    void Inserir(int id)
    {
        Con().ExecuteDirect(QStringLiteral("INSERT INTO T (ID) VALUES (:id)"), {{QStringLiteral("id"), id}});
    }
    int Linhas() { return Nutildb::PegarValorCampo(QStringLiteral("T"), QStringLiteral("COUNT(*)"), QString()).toInt(); }
};

// Each step: S start, R start read-only, C commit, B rollback, I insert a row.
struct Roteiro
{
    const char* passos;
    int linhasNoFim;
    bool abertaNoFim;
};

TEST_F(TransacaoTest, AninhamentoSegueAsRegras)
{
    const Roteiro casos[] = {
        {"SICC", 1, false},       // inner commit keeps it open; outer commits
        {"SSICI", 0, true},       // still open after the inner commit
        {"SSIBC", 0, false},      // rollback at depth 2 ends all; outer commit is a no-op
        {"SSIBBC", 0, false},     // later rollbacks and commits do nothing
        {"SIBSIC", 1, false},     // a new transaction after the rollback works
        {"RSICC", 1, false},      // a write start joins a read-only one
        {"CB", 0, false},         // commit/rollback without a transaction do nothing
    };
    for (const Roteiro& r : casos) {
        SCOPED_TRACE(r.passos);
        Con().ExecuteDirect(QStringLiteral("DELETE FROM T"));
        int id = 0;
        for (const char* p = r.passos; *p; ++p) {
            switch (*p) {
            case 'S': Con().StartTransaction(1); break;
            case 'R': Con().StartTransactionRO(1); break;
            case 'C': Con().Commit(1); break;
            case 'B': Con().RollBack(1); break;
            case 'I': Inserir(++id); break;
            }
        }
        EXPECT_EQ(Con().InTransaction(1), r.abertaNoFim);
        if (Con().InTransaction(1))
            Con().RollBack(1);
        EXPECT_EQ(Linhas(), r.linhasNoFim);
    }
}

TEST_F(TransacaoTest, GuardaDesfazSemCommit)
{
    {
        GuardaTransacao t(Con());
        Inserir(1);
    }
    EXPECT_FALSE(Con().EmTransacao());
    EXPECT_EQ(Linhas(), 0);
    {
        GuardaTransacao t(Con());
        Inserir(2);
        t.Commit();
    }
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(TransacaoTest, ComandoQueFalhaNaoInutilizaATransacao)
{
    // A refused insert (the caller retries with another key) leaves the transaction usable on both engines.
    Con().StartTransaction(1);
    Inserir(1);
    EXPECT_THROW(Inserir(1), EDatabaseError);
    Inserir(2);
    Con().Commit(1);
    EXPECT_EQ(Linhas(), 2);
}

// When the engine itself ended the transaction (SQLite rolls back on some failures), the
// caller's rollback keeps the original error instead of failing on "no transaction".
TEST_F(TransacaoTest, RollbackDepoisDeOBancoDesfazerNaoFalha)
{
    if (EhPG())
        GTEST_SKIP() << "PostgreSQL keeps the transaction open after a refused command";
    Con().StartTransaction(1);
    Inserir(1);
    EXPECT_THROW(Con().ExecuteDirect(QStringLiteral("INSERT OR ROLLBACK INTO T (ID) VALUES (1)")), EDatabaseError);
    EXPECT_NO_THROW(Con().RollBack(1));
    EXPECT_FALSE(Con().InTransaction(1));
    EXPECT_EQ(Linhas(), 0);
    // and the connection goes on
    Con().StartTransaction(1);
    Inserir(3);
    Con().Commit(1);
    EXPECT_EQ(Linhas(), 1);
}

// After a refused read inside a transaction, a commit that reports success has kept the rows
// written before it (PostgreSQL ends the work of the transaction at the first refused statement).
TEST_F(TransacaoTest, CommitSoDizQueGravouOQueFicou)
{
    Con().StartTransaction(1);
    Inserir(1);
    EXPECT_THROW(Con().ExecuteQuery(QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE")), EDatabaseError);
    bool gravou = true;
    try {
        Con().Commit(1);
    } catch (const EDatabaseError&) {
        gravou = false;
    }
    EXPECT_FALSE(Con().InTransaction(1));
    EXPECT_EQ(Linhas(), gravou ? 1 : 0) << "commit reported " << (gravou ? "success" : "failure");
}

// A statement inside a longer transaction journals every page it changes (to undo just that
// statement on failure): several megabytes of them must not fail the statement.
TEST_F(TransacaoTest, DeclaracaoGrandeDentroDaTransacao)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE G (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(100) NOT NULL UNIQUE)"));
    GuardaTransacao t(Con());
    Con().ExecuteDirect(QStringLiteral("WITH RECURSIVE S(V) AS (SELECT 1 UNION ALL SELECT V + 1 FROM S WHERE V < 60000) "
                                       "INSERT INTO G (ID, TEXTO) SELECT V, 'linha ' || V FROM S"));
    EXPECT_NO_THROW(Con().ExecuteDirect(QStringLiteral("UPDATE G SET TEXTO = TEXTO || ' alterada, com um texto mais longo'")));
    t.Commit();
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("G"), QStringLiteral("COUNT(*)"),
                                       QStringLiteral("TEXTO LIKE '%alterada%'")).toInt(), 60000);
}
} // namespace

// Savepoints: a rollback under one returns to it and keeps the outer transaction usable.
TEST_F(TransacaoTest, SavepointDevolveARolagemAoPonto)
{
    // Each step as above, plus P open the savepoint, L release it, D undo it.
    const Roteiro casos[] = {
        {"SIPISBLIC", 2, false},   // the inner rollback undoes only the savepoint's row; later rows commit
        {"SIPISBCCLIC", 2, false}, // commits of the unwinding inner level do nothing
        {"SIPIDIC", 2, false},     // undone savepoint, outer row and the later one kept
        {"SIPILIC", 3, false},     // released savepoint: its row commits
        {"SIPPIDILC", 2, false},   // nested: only the inner one is undone
        {"SIPISBDB", 0, false},    // a rollback outside the savepoint ends everything
    };
    for (const Roteiro& r : casos) {
        SCOPED_TRACE(r.passos);
        Con().ExecuteDirect(QStringLiteral("DELETE FROM T"));
        int id = 0;
        int nivel = 0;
        for (const char* p = r.passos; *p; ++p) {
            switch (*p) {
            case 'S': Con().StartTransaction(1); break;
            case 'C': Con().Commit(1); break;
            case 'B': Con().RollBack(1); break;
            case 'I': Inserir(++id); break;
            case 'P': Con().CriarSavepoint(QStringLiteral("sp%1").arg(++nivel)); break;
            case 'L':
                try {
                    Con().LiberarSavepoint(QStringLiteral("sp%1").arg(nivel--));
                } catch (const Exception&) {
                }
                break;
            case 'D': Con().DesfazerSavepoint(QStringLiteral("sp%1").arg(nivel--)); break;
            }
        }
        EXPECT_EQ(Con().InTransaction(1), r.abertaNoFim);
        if (Con().InTransaction(1))
            Con().RollBack(1);
        EXPECT_EQ(Linhas(), r.linhasNoFim);
    }
}

TEST_F(TransacaoTest, SavepointDesfeitoNaoSeLiberaComoSucesso)
{
    GuardaTransacao t(Con());
    Inserir(1);
    {
        GuardaSavepoint sp(Con(), QStringLiteral("passo"));
        Inserir(2);
        Con().StartTransaction(1);
        // a refused statement inside the savepoint: the level that saw it rolls back
        EXPECT_THROW(Inserir(2), EDatabaseError);
        Con().RollBack(1);
        EXPECT_TRUE(Con().SavepointDesfeito());
        EXPECT_THROW(sp.Liberar(), EDatabaseError);
    }
    Inserir(3);
    t.Commit();
    EXPECT_EQ(Linhas(), 2);
    EXPECT_FALSE(Con().InTransaction(1));
    EXPECT_THROW(Con().CriarSavepoint(QStringLiteral("fora")), Exception);
    Con().StartTransaction(1);
    EXPECT_THROW(Con().CriarSavepoint(QStringLiteral("x; drop table T")), Exception);
    Con().RollBack(1);
}
