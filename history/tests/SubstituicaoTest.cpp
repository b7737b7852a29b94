// Replacement of a description code everywhere: the checks before anything is written,
// the one transaction, the total, and the rollback that names the refusing table.
#include "HistoricoComum.h"

#include "history/VornDPAtualizarHistoricoCtb_U.h"
#include "host/core/Excecoes.h"

namespace {

// Sets up one code with five uses and several candidates to replace it, then runs the process
// without a screen, with its question answered by a script.
class SubstituicaoTest : public HistoricoFixture
{
protected:
    void SetUp() override
    {
        HistoricoFixture::SetUp();
        // Code 7 has both variables of code 5, in another order and with one more, so 5 can become
        // 7 but 7 cannot become 5. Code 8 has no variables, and 9 differs from 5 only in letter
        // case.
        Historico(5, "Pagto [DICDATA] de [DICTEXTOCONTADEB]");
        Historico(7, "Pagamento [DICTEXTOCONTADEB] em [DICDATA] [DICVALOR]");
        Historico(8, "Sem variáveis");
        Historico(9, "Minúsculas [dicdata] de [DICTEXTOCONTADEB]");
        Historico(10, "Inativo [DICDATA] [DICTEXTOCONTADEB]", 1);
        Con().ExecuteDirect("create table TESTEHISTSEMFK (ID INTEGER NOT NULL PRIMARY KEY, CODIGOHISTCTB SMALLINT)");
        // Three entries here and two rows in the test table below make five uses of code 5, the
        // total that the tests expect. Entry 4 uses code 8 and must stay as it is.
        for (int chave : {1, 2, 3})
            Lancamento(chave, 5);
        Lancamento(4, 8);
        ProdutoTeste::Exec("insert into TESTEHISTSEMFK (ID, CODIGOHISTCTB) values (1, 5)");
        ProdutoTeste::Exec("insert into TESTEHISTSEMFK (ID, CODIGOHISTCTB) values (2, 5)");
    }
    // Runs the process with these codes and the scripted answer (index) to its question.
    TVornDPAtualizarHistoricoCtb* Rodar(const QString& atual, const QString& novo, int resposta = -1)
    {
        // Each run gets a new process, held by the fixture and not by the caller, so a test can
        // still read its tree and error state after the run has thrown.
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPAtualizarHistoricoCtb>("TVornDPAtualizarHistoricoCtb"));
        m_dp->ConfigurarSemTela();
        m_dp->npqPowerParam.Param("pCodigoHistCtbAtual").SetValue(atual);
        m_dp->npqPowerParam.Param("pCodigoHistCtbNovo").SetValue(novo);
        // The answer must be queued before the run, because the question is asked during it. With
        // -1 none is queued, for runs that should fail before asking.
        if (resposta >= 0)
            m_dialogos->Responder(resposta);
        // Validation comes first, and if it throws, Executar is never reached.
        m_dp->ValidarDado();
        m_dp->Executar();
        return m_dp.get();
    }
    // Adds up the uses in both tables, one of which has no foreign key, so a replacement that
    // missed either would show in the count.
    int ComCodigo(int codigo)
    {
        return Contar("select count(*) from LCTOCTB where CODIGOHISTCTB = ?", {codigo})
            + Contar("select count(*) from TESTEHISTSEMFK where CODIGOHISTCTB = ?", {codigo});
    }
    std::unique_ptr<TVornDPAtualizarHistoricoCtb> m_dp;
};

// The total counts changed rows over all tables: 3 entries plus 2 rows of the test table give 5.
// The process asks once and leaves no transaction open.
TEST_F(SubstituicaoTest, SubstituiEmTodasAsTabelasEInformaOTotal)
{
    auto* dp = Rodar("5", "7", 0);
    EXPECT_EQ(dp->TotalAlterados(), 5);
    EXPECT_EQ(ComCodigo(5), 0);
    EXPECT_EQ(ComCodigo(7), 5);
    EXPECT_EQ(Contar("select count(*) from LCTOCTB where CODIGOHISTCTB = 8"), 1);
    EXPECT_FALSE(dp->TeveErro());
    ASSERT_EQ(dp->Tree().Nos().size(), 1u);
    EXPECT_EQ(dp->Tree().Nos()[0].tipo, ntmSucesso);
    EXPECT_EQ(dp->Tree().Nos()[0].texto, "Total Registros Alterados: 5");
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto,
              "Deseja atualizar os históricos contábeis em todos os cadastros e configurações?");
    EXPECT_FALSE(Con().EmTransacao());
}

// Nothing to change is not an error: the run still reports a total, and it must close its
// transaction.
TEST_F(SubstituicaoTest, CodigoSemUsoConfirmaTransacaoVaziaComTotalZero)
{
    Historico(11, "Sem uso [DICDATA]");
    auto* dp = Rodar("11", "7", 0);
    EXPECT_EQ(dp->Tree().Nos().back().texto, "Total Registros Alterados: 0");
    EXPECT_EQ(ComCodigo(7), 0);
    EXPECT_FALSE(Con().EmTransacao());
}

// Answer 1 is "Não". The process then ends without an exception, and its tree stays empty instead
// of showing a total of zero.
TEST_F(SubstituicaoTest, RespostaNaoNadaGrava)
{
    auto* dp = Rodar("5", "7", 1);
    EXPECT_EQ(dp->TotalAlterados(), 0);
    EXPECT_EQ(dp->Tree().Count(), 0);
    EXPECT_EQ(ComCodigo(5), 5);
}

TEST_F(SubstituicaoTest, VerificacoesAntesDeGravar)
{
    const QString dicionario = "Não foi possível realizar a alteração, o Histórico Novo possui dicionário diferente do "
                               "Histórico Atual. Por gentileza revisar o dicionário do Histórico.";
    // Refusals of a parameter come before the question, so they queue no answer. The dictionary
    // cases queue one and carry an empty parameter name, because their exception names none.
    const struct { const char* atual; const char* novo; int resposta; QString erro; const char* parametro; } casos[] = {
        {"99", "7", -1, "Valor inválido para o campo Histórico Atual", "pCodigoHistCtbAtual"},
        {"5", "99", -1, "Valor inválido para o campo Histórico Novo", "pCodigoHistCtbNovo"},
        {"abc", "7", -1, "", "pCodigoHistCtbAtual"},                 // not a number
        {"5", "5", -1, "O Histórico Novo deve ser diferente do Histórico Atual.", "pCodigoHistCtbNovo"},
        {"7", "5", 0, dicionario, ""},     // [DICVALOR] missing in the new one
        {"7", "5", 1, dicionario, ""},     // "Não" still reports it
        {"5", "9", 0, dicionario, ""},     // letters compared with case
        {"5", "8", 0, dicionario, ""},
    };
    for (const auto& c : casos) {
        try {
            Rodar(c.atual, c.novo, c.resposta);
            ADD_FAILURE() << c.atual << " -> " << c.novo;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), c.parametro) << c.atual << " -> " << c.novo;
            if (!c.erro.isEmpty())
                EXPECT_EQ(e.Message(), c.erro);
        } catch (const Exception& e) {
            // Reached by refusals that name no parameter; the comparison fails if the case
            // expected one.
            EXPECT_EQ(QString(), c.parametro) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), c.erro);
        }
        // Code 5 must keep its five uses after each case, including those in which the question
        // was answered with yes.
        EXPECT_EQ(ComCodigo(5), 5);
        // No answer may be left over, which shows that the question really was asked before the
        // dictionary refusal.
        EXPECT_EQ(m_dialogos->RespostasPendentes(), 0) << c.atual << " -> " << c.novo;
        EXPECT_EQ(m_dialogos->Falhas(), 0);
    }
    // a current description without variables always passes; an inactive one is not a new one's
    EXPECT_EQ(Rodar("8", "5", 0)->TotalAlterados(), 1);
}

// A database refusal in one table must undo the changes in all of them, and the message has to
// name the table concerned.
TEST_F(SubstituicaoTest, ViolacaoDeChaveDesfazTudoENomeiaATabela)
{
    // The code is part of the primary key here. Changing (5, 1) to 7 would give a second (7, 1),
    // which the key forbids.
    Con().ExecuteDirect("create table TESTEHISTCHAVE (CODIGOHISTCTB SMALLINT NOT NULL, CODIGOEMPRESA SMALLINT NOT NULL, "
                        "PRIMARY KEY (CODIGOHISTCTB, CODIGOEMPRESA))");
    ProdutoTeste::Exec("insert into TESTEHISTCHAVE (CODIGOHISTCTB, CODIGOEMPRESA) values (5, 1)");
    ProdutoTeste::Exec("insert into TESTEHISTCHAVE (CODIGOHISTCTB, CODIGOEMPRESA) values (7, 1)");
    // The run ends in EAbort, and the details are read afterwards from the process that the
    // fixture still holds.
    EXPECT_THROW(Rodar("5", "7", 0), EAbort);
    EXPECT_EQ(ComCodigo(5), 5);
    EXPECT_EQ(ComCodigo(7), 0);
    EXPECT_EQ(Contar("select count(*) from TESTEHISTCHAVE where CODIGOHISTCTB = 5"), 1);
    EXPECT_FALSE(Con().EmTransacao());
    ASSERT_TRUE(m_dp->TeveErro());
    // The total goes back to zero as well, so it never reports rows whose change was undone.
    EXPECT_EQ(m_dp->TotalAlterados(), 0);
    ASSERT_EQ(m_dp->Tree().Nos().size(), 1u);
    EXPECT_EQ(m_dp->Tree().Nos()[0].texto, "Operação cancelada. Identificado que já existe um registro cadastrado com o "
                                           "código do Histórico Novo. Tabela \"TESTEHISTCHAVE\"");
}

} // namespace
