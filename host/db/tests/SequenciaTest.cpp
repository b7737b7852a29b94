// Generators: no duplicates across connections, restart points, entry keys and transactions.
#include "host/core/Excecoes.h"
#include "host/db/Nutilsequence_U.h"
#include "host/testkit/BancoTeste.h"

#include <QSet>
#include <limits>
#include <thread>

using VornTestKit::BancoTesteFixture;

namespace {

using SequenciaTest = BancoTesteFixture;

// Two threads draw 10000 numbers each from one generator at the same time. 20000 distinct numbers
// with 1 as the lowest and 20000 as the highest leave room for neither a repeat nor a gap.
TEST_F(SequenciaTest, DuasConexoesNaoRepetemNumeros)
{
    constexpr int Quantidade = 10000;
    QList<qint64> numeros[2];
    // An exception that escaped a std::thread would end the whole process, so each thread keeps
    // its error text in its own slot, read only after both joins.
    std::string erros[2];
    auto sortear = [&](int i) {
        try {
            // Each thread opens and uses its own connection, so the two meet only in the database.
            auto con = Banco().NovaConexao();
            numeros[i].reserve(Quantidade);
            for (int n = 0; n < Quantidade; ++n)
                numeros[i] << Nutilsequence::PegarProximaSequence(*con, QStringLiteral("GEN_TESTE"));
        } catch (const std::exception& e) {
            erros[i] = e.what();
        }
    };
    std::thread a(sortear, 0), b(sortear, 1);
    a.join();
    b.join();
    ASSERT_EQ(erros[0], "");
    ASSERT_EQ(erros[1], "");
    QSet<qint64> todos;
    for (const auto& lista : numeros) {
        for (qint64 n : lista)
            todos.insert(n);
    }
    EXPECT_EQ(todos.size(), 2 * Quantidade);
    EXPECT_EQ(*std::min_element(todos.begin(), todos.end()), 1);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 2 * Quantidade);
}

TEST_F(SequenciaTest, AtualizarFazOProximoSerNMaisUm)
{
    EXPECT_EQ(Nutilsequence::PegarProximaSequence(QStringLiteral("GEN_X")), 1);
    // The value given counts as already used: after 500 comes 501.
    Nutilsequence::AtualizarSequence(QStringLiteral("GEN_X"), 500);
    EXPECT_EQ(Nutilsequence::PegarProximaSequence(QStringLiteral("GEN_X")), 501);
    // The generator need not exist beforehand, and 0 makes its first number 1.
    Nutilsequence::AtualizarSequence(QStringLiteral("GEN_NOVA"), 0);
    EXPECT_EQ(Nutilsequence::PegarProximaSequence(QStringLiteral("GEN_NOVA")), 1);
}

TEST_F(SequenciaTest, ChaveEhTransacaoComecamDepoisDoMaiorExistente)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE LCTOCTB (CODIGOEMPRESA INTEGER NOT NULL, CHAVELCTOCTB BIGINT NOT "
                                       "NULL, TRANSCTB BIGINT, PRIMARY KEY (CODIGOEMPRESA, CHAVELCTOCTB))"));
    // For company 7 the highest key is 41 and the highest transaction is 12, found in different
    // rows, so the next ones are 42 and 13. The 99 of company 8 must not count.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO LCTOCTB VALUES (7, 41, 9), (7, 40, 12), (8, 99, 99)"));
    EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(7), 42);
    // The table still ends at 41, so 43 shows that the second key comes from the generator and not
    // from the highest row again.
    EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(7), 43);
    EXPECT_EQ(Vornsfuncoes_u::PegarProximaTransacao(7, -1, -1), 13);
    // A company with no entries starts at 1.
    EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(5), 1);
}

TEST_F(SequenciaTest, BlocoDeValoresSegueOGerador)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE LCTOCTB (CODIGOEMPRESA INTEGER NOT NULL, CHAVELCTOCTB BIGINT NOT "
                                       "NULL, TRANSCTB BIGINT, PRIMARY KEY (CODIGOEMPRESA, CHAVELCTOCTB))"));
    Con().ExecuteDirect(QStringLiteral("INSERT INTO LCTOCTB VALUES (7, 41, 9)"));
    // A block and single keys share one generator: 42 to 44, then 45, then 46 and 47.
    EXPECT_EQ(Nutilsequence::ProximasChavesLctoCtb(Con(), 7, 3), (QList<qint64>{42, 43, 44}));
    EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(7), 45);
    EXPECT_EQ(Nutilsequence::ProximasChavesLctoCtb(Con(), 7, 2), (QList<qint64>{46, 47}));
    // Asking for zero values takes nothing, since the next request still starts at 1.
    EXPECT_TRUE(Nutilsequence::PegarProximasSequences(Con(), QStringLiteral("GEN_B"), 0).isEmpty());
    EXPECT_EQ(Nutilsequence::PegarProximasSequences(Con(), QStringLiteral("GEN_B"), 2), (QList<qint64>{1, 2}));
    EXPECT_EQ(Nutilsequence::PegarProximaSequence(QStringLiteral("GEN_B")), 3);
}

// Inside a block scope the keys go on in order per company while the generator is asked in
// blocks; another connection draws past every block, and after the scope no key comes twice.
TEST_F(SequenciaTest, EscopoDeBlocosDaChavesSemRepetir)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE LCTOCTB (CODIGOEMPRESA INTEGER NOT NULL, CHAVELCTOCTB BIGINT NOT "
                                       "NULL, TRANSCTB BIGINT, PRIMARY KEY (CODIGOEMPRESA, CHAVELCTOCTB))"));
    Con().ExecuteDirect(QStringLiteral("INSERT INTO LCTOCTB VALUES (7, 41, 9)"));
    auto outra = Banco().NovaConexao();
    QList<qint64> sete, oito;
    qint64 daOutra = 0;
    {
        // The scope is tied to Con(); the inner braces end it before the checks below, which draw
        // again without blocks.
        const Nutilsequence::TnEscopoBlocoChavesLctoCtb escopo(Con());
        for (int i = 0; i < 10; ++i) {
            // Drawing for two companies in turn shows that each has its own block. The call
            // without a connection and the one with Con() both draw from the scope.
            sete << Nutilsequence::ProximaChaveLctoCtb(7);
            oito << Nutilsequence::ProximaChaveLctoCtb(Con(), 8);
        }
        // blocks of 1, 2, 4 and 8: fifteen keys taken from the generator for ten given
        daOutra = Nutilsequence::ProximaChaveLctoCtb(*outra, 7);
    }
    const QList<qint64> esperadas{42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
    EXPECT_EQ(sete, esperadas);
    EXPECT_EQ(oito, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The fifteen keys taken for company 7 are 42 to 56, of which ten were given out, so the other
    // connection gets 57.
    EXPECT_EQ(daOutra, 57);
    // Keys 52 to 56 are skipped, not given out later. Company 8 had taken 1 to 15 in the same way,
    // so its next key is 16.
    EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(7), 58);
    EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(8), 16);
}

TEST(SequenciaNome, ExpandeOModeloComOsValoresDaLinha)
{
    // One field name is in mixed case on purpose: the names in the template match without regard
    // to case.
    const QVariantMap linha{{QStringLiteral("CodigoEmpresa"), 12}, {QStringLiteral("CODIGOESTAB"), 3}};
    EXPECT_EQ(Nutilsequence::ExpandirNomeSequence(QStringLiteral("DYN_GENCHAVELCTOCTB(CODIGOEMPRESA)"), linha),
              QStringLiteral("DYN_GENCHAVELCTOCTB_12"));
    // The values follow the order in the parentheses, each after an underscore; a name without
    // parentheses stays as it is.
    EXPECT_EQ(Nutilsequence::ExpandirNomeSequence(QStringLiteral("GEN_A(CODIGOEMPRESA, CODIGOESTAB)"), linha),
              QStringLiteral("GEN_A_12_3"));
    EXPECT_EQ(Nutilsequence::ExpandirNomeSequence(QStringLiteral("GEN_IDLCTOCTBEXCL"), linha),
              QStringLiteral("GEN_IDLCTOCTBEXCL"));
    // A field missing from the row is an error. Leaving it out would quietly send the caller to a
    // different generator.
    EXPECT_THROW(Nutilsequence::ExpandirNomeSequence(QStringLiteral("GEN(FALTA)"), linha), Exception);
}

TEST_F(SequenciaTest, NomeInvalidoEhRecusado)
{
    // The name is refused when it is not a plain identifier, here because of the quote.
    EXPECT_THROW(Nutilsequence::PegarProximaSequence(QStringLiteral("X'); drop table T; --")), Exception);
}

// The last 64-bit number is given once; after it the generator refuses, on both engines.
TEST_F(SequenciaTest, DepoisDoUltimoNumeroRecusa)
{
    const QString nome = QStringLiteral("GEN_TESTE_FIM");
    const qint64 ultimo = std::numeric_limits<qint64>::max();
    // Starting one below the limit reaches the last number with a single draw.
    Nutilsequence::AtualizarSequence(nome, ultimo - 1);
    EXPECT_EQ(Nutilsequence::PegarProximaSequence(nome), ultimo);
    // The next number would overflow 64 bits, so the draw has to throw rather than wrap round to a
    // negative one.
    EXPECT_THROW(Nutilsequence::PegarProximaSequence(nome), Exception);
    // The refusal must not leave a transaction open on the connection.
    EXPECT_FALSE(Con().InTransaction(1));
    // set to the last number itself: nothing follows it
    Nutilsequence::AtualizarSequence(QStringLiteral("GEN_TESTE_FIM2"), ultimo);
    // Here the limit was set directly and not reached by drawing, and the first draw is already
    // refused.
    EXPECT_THROW(Nutilsequence::PegarProximaSequence(QStringLiteral("GEN_TESTE_FIM2")), Exception);
}

} // namespace
