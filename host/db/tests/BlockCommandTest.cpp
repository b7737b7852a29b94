// Command batches (order, auto flush, one transaction) and the upsert builder on both engines.
#include "host/db/BlockCommand_U.h"
#include "host/db/Nutildb_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

// Queues inserts and updates against a small table B, runs them and reads the table back to see
// what was left. SetUp creates B before each test; its primary key on ID is what makes a repeated
// insert fail and an upsert update.
class BlockCommandTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecuteDirect(QStringLiteral("CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10), N INTEGER)"));
    }
    int Linhas() { return Nutildb::PegarValorCampo(QStringLiteral("B"), QStringLiteral("COUNT(*)"), QString()).toInt(); }
};

TEST_F(BlockCommandTest, RodaNaOrdemEEsvazia)
{
    TBlockCommand bloco(&Con());
    bloco.Adicionar(QStringLiteral("INSERT INTO B (ID, V) VALUES (:id, 'a')"), {{QStringLiteral("id"), 1}});
    bloco.Adicionar(QStringLiteral("UPDATE B SET V = 'b' WHERE ID = 1"));
    EXPECT_EQ(bloco.Quantidade(), 2);
    EXPECT_EQ(bloco.ExecutarComTransacao(), 2);
    EXPECT_EQ(bloco.Quantidade(), 0);
    // V is 'b' only if the update ran after the insert; run first, it would match no row and leave
    // 'a'.
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("B"), QStringLiteral("V"), QStringLiteral("ID = 1")).toString(),
              QStringLiteral("b"));
}

TEST_F(BlockCommandTest, FalhaNaTransacaoDesfazOBloco)
{
    TBlockCommand bloco(&Con());
    bloco.Adicionar(QStringLiteral("INSERT INTO B (ID) VALUES (1)"));
    bloco.Adicionar(QStringLiteral("INSERT INTO B (ID) VALUES (1)"));
    EXPECT_THROW(bloco.ExecutarComTransacao(), EDatabaseError);
    // The second insert repeats ID 1 and is refused; zero rows show the first was undone too.
    EXPECT_EQ(Linhas(), 0);
    bloco.Limpar();
}

TEST_F(BlockCommandTest, AutoExecutaPorTamanhoDeBloco)
{
    TAutoExecBlockCommand bloco(&Con(), 3);
    for (int i = 1; i <= 7; ++i)
        bloco.Adicionar(QStringLiteral("INSERT INTO B (ID) VALUES (:id)"), {{QStringLiteral("id"), i}});
    // With a limit of 3, the third and sixth additions run the queue, so one of the seven commands
    // still waits for Executar.
    EXPECT_EQ(Linhas(), 6);
    EXPECT_EQ(bloco.Quantidade(), 1);
    bloco.Executar();
    EXPECT_EQ(Linhas(), 7);
}

TEST_F(BlockCommandTest, UpsertInsereDepoisAtualiza)
{
    // The second pass meets the key the first inserted, so V changes and the count stays 1.
    for (const char* v : {"novo", "mudou"}) {
        TMergeUpsert m(QStringLiteral("B"), {QStringLiteral("ID")});
        m.Campo(QStringLiteral("ID"), 5).Campo(QStringLiteral("V"), QString::fromLatin1(v)).Campo(QStringLiteral("N"), 2);
        m.Executar(Con());
    }
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("B"), QStringLiteral("V"), QStringLiteral("ID = 5")).toString(),
              QStringLiteral("mudou"));
    TMergeUpsert semChave(QStringLiteral("B"), {QStringLiteral("ID")});
    semChave.Campo(QStringLiteral("V"), QStringLiteral("x"));
    EXPECT_THROW(semChave.SQL(), Exception);
}

} // namespace
